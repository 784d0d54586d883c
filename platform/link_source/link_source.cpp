/*
 * Hands links to the receiver through signals: the launch link is held, and links that arrive
 * while the app runs are emitted. With a hand-over queue, each request taken and not yet done with
 * is emitted once, in the order the queue's taken() lists them. Requests that hold nothing of the
 * user's are dropped when nobody listens, or settled as they are handed out. Notes and settlings
 * go through one OrderedWriter keyed by request name, so a request's removal follows its notes.
 */
#include "link_source/link_source.h"

#include <QDebug>

#include "base/ordered_writer.h"
#include "link_source/hand_over_queue.h"
#include "log/log.h"

namespace velmor::platform {

namespace {

const QLoggingCategory& logs() { return velmor::log::category("HandOver"); }

// A request as printed: a link's query may hold anything, it is left out.
QString printed(const QString& request) {
  const qsizetype query = request.indexOf(QLatin1Char('?'));
  return query < 0 ? request : request.left(query) + QStringLiteral("?…");
}

}  // namespace

LinkSource::LinkSource(std::optional<QString> initialLink, HandOverQueue* queue, HoldsUserText holdsUserText,
                       QObject* parent)
    : QObject(parent), initialLink_(std::move(initialLink)), queue_(queue), holdsUserText_(std::move(holdsUserText)) {
  if (queue_) {
    // Made only with a queue; every use of writes_ below first checks queue_.
    writes_ = std::make_unique<OrderedWriter>([](const std::string& name, const std::exception& e) {
      qCWarning(logs).noquote() << "a request's note or end is not written:" << QString::fromStdString(name) << ":"
                                << e.what();
    });
  }
  // Runs before listen() can ever be called, so requests kept by earlier processes without user
  // text are dropped unseen.
  dropUnheard();
}

LinkSource::~LinkSource() = default;

void LinkSource::receive(const QString& url) { emit linkReceived(url); }

void LinkSource::listen() {
  listening_ = true;
  handOut();
}

void LinkSource::taken(const QString&) {
  if (listening_) {
    handOut();
  } else {
    // Not listening: the request just taken is dropped now if it holds nothing of the user's;
    // every kept entry is scanned, so `name` is not needed.
    dropUnheard();
  }
}

void LinkSource::dropUnheard() {
  if (!queue_ || !holdsUserText_) return;
  try {
    for (const auto& entry : queue_->taken()) {
      if (holdsUserText(entry.request)) continue;
      qCDebug(logs).noquote() << "request dropped, no home screen listens:" << printed(entry.request);
      queue_->remove(entry.name);
    }
  } catch (const std::exception& e) {
    qCWarning(logs).noquote() << "kept requests not read:" << e.what();
  }
}

void LinkSource::handOut() {
  if (!queue_) return;
  try {
    for (const auto& entry : queue_->taken()) {
      // taken() lists every request still in the queue, so each name is emitted once only.
      if (handedOut_.contains(entry.name)) continue;
      handedOut_.insert(entry.name);
      // Nothing of the user's: done with once it reaches the receiver.
      if (!holdsUserText(entry.request)) settle(entry.name);
      emit requestKept(entry.name, entry.request);
    }
  } catch (const std::exception& e) {
    qCWarning(logs).noquote() << "kept requests not read:" << e.what();
  }
}

void LinkSource::settle(const QString& name) {
  // After stopSettling(), nothing is removed, so unfinished requests return at the next start.
  if (!queue_ || !settling_) return;
  // A note on it not yet written is never written now.
  writes_->hand(name.toStdString(), [queue = queue_, name] {
    try {
      queue->remove(name);
    } catch (const std::exception& e) {
      qCWarning(logs).noquote() << "a request done with stays kept:" << e.what();
    }
  });
}

void LinkSource::keepNote(const QString& name, std::function<std::string()> note) {
  if (!queue_) return;
  writes_->hand(name.toStdString(), [queue = queue_, name, note = std::move(note)] { queue->keepNote(name, note()); });
}

std::optional<std::string> LinkSource::note(const QString& name) {
  if (!queue_) return std::nullopt;
  // Writes handed over but not yet done must land first, or an older note would be read.
  flushWrites();
  return queue_->note(name);
}

void LinkSource::flushWrites() {
  if (writes_) writes_->flush();
}

}  // namespace velmor::platform
