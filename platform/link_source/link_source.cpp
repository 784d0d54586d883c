#include "link_source/link_source.h"

#include <QDebug>

#include "link_source/hand_over_queue.h"
#include "log/log.h"

namespace velmor::platform {

LinkSource::LinkSource(std::optional<QString> initialLink, HandOverQueue* queue, QObject* parent)
    : QObject(parent), initialLink_(std::move(initialLink)), queue_(queue) {}

void LinkSource::receive(const QString& url) { emit linkReceived(url); }

void LinkSource::listen() {
  listening_ = true;
  handOut();
}

void LinkSource::taken(const QString&) {
  if (listening_) handOut();
}

void LinkSource::handOut() {
  if (!queue_) return;
  try {
    for (const auto& entry : queue_->taken()) {
      if (handedOut_.contains(entry.name)) continue;
      handedOut_.insert(entry.name);
      emit requestKept(entry.name, entry.request);
    }
  } catch (const std::exception& e) {
    qCWarning(velmor::log::category("HandOver")).noquote() << "kept requests not read:" << e.what();
  }
}

void LinkSource::settle(const QString& name) {
  if (!queue_ || !settling_) return;
  try {
    queue_->remove(name);
  } catch (const std::exception& e) {
    qCWarning(velmor::log::category("HandOver")).noquote() << "a request done with stays kept:" << e.what();
  }
}

}  // namespace velmor::platform
