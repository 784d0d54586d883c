#include "ui/home/kept_share.h"

#include <QDebug>

#include <cstdint>
#include <stdexcept>

#include "connect/text16.h"
#include "data/app_data.h"
#include "kit/guard.h"
#include "kit/qt_text.h"
#include "link_source/hand_over_queue.h"
#include "link_source/link_source.h"
#include "log/log.h"
#include "ui/capture/capture_draft.h"
#include "velmor_data/memo_store.h"

namespace velmor::app {

namespace {

constexpr char kTyped[] = "typed";
constexpr char kSaving[] = "saving ";
constexpr char kDrafted[] = "drafted";

bool blank(const QString& text) { return connect::trim16(kit::view16(text)).empty(); }

}  // namespace

KeptShare::KeptShare(platform::LinkSource& links, QString name) : links_(&links), name_(std::move(name)) {}

std::optional<QString> KeptShare::resume(const QString& shared) {
  std::optional<std::string> note;
  kit::guarded("HandOver", "readNote", [&] {
    if (links_) note = links_->note(name_);
  });
  if (!note) return shared;
  const std::size_t end = note->find('\n');
  if (end == std::string::npos) {
    // Every note this app writes has its text line: this one is damaged.
    qCWarning(velmor::log::category("HandOver")).noquote() << "a note without its text is left out:" << name_;
    return shared;
  }
  const std::string state = note->substr(0, end);
  const QString text = QString::fromUtf8(note->substr(end + 1));
  if (state == kTyped) {
    if (blank(text)) return std::nullopt;
    return text;
  }
  if (state.starts_with(kSaving)) {
    const std::string id = state.substr(std::string(kSaving).size());
    const std::optional<Memo> dot = kit::guardedOr<std::optional<Memo>>("HandOver", "findSavedDot", std::nullopt,
                                                                        [&] { return AppData::store().byId(id); });
    if (blank(text)) return std::nullopt;
    // The copy is made only where that dot holds this text (a dot is stored
    // trimmed); a dot with another text under that id is not this one's.
    if (dot && dot->content() == connect::toUtf8(connect::trim16(kit::view16(text)))) return std::nullopt;
    if (dot) {
      qCWarning(velmor::log::category("HandOver")).noquote()
          << "a note names a dot stored with another text; its sheet opens again:" << name_;
    }
    return text;
  }
  if (state == kDrafted) {
    // The draft is kept as the sheet would have kept it (done twice, the
    // second time changes nothing).
    kit::guarded("HandOver", "keepDraft", [&] { CaptureDraft::keepOpenerText(text); });
    return std::nullopt;
  }
  qCWarning(velmor::log::category("HandOver")).noquote() << "a note of unknown form is left out:" << name_;
  return shared;
}

void KeptShare::keep(const QString& text) { write(savingAs_.empty() ? kTyped : kSaving + savingAs_, text); }

// These two are on disk before the step they announce: a kill between the
// step and the note would leave the text twice at the next start.
void KeptShare::saving(const QString& text, const std::string& id) {
  savingAs_ = id;
  write(kSaving + id, text);
  written();
}

void KeptShare::drafting(const QString& text) {
  write(kDrafted, text);
  written();
}

void KeptShare::written() {
  kit::guarded("HandOver", "keepNote", [&] {
    if (links_) links_->flushWrites();
  });
}

void KeptShare::write(const std::string& state, const QString& text) {
  kit::guarded("HandOver", "keepNote", [&] {
    if (!links_) return;
    // Made where it is written: the text is shared here, not copied.
    links_->keepNote(name_, [state, text] {
      std::string note = state + "\n" + text.toStdString();
      if (std::int64_t(note.size()) > platform::HandOverQueue::kMaxNoteBytes) {
        throw std::length_error("the text is too long to keep with its request");
      }
      return note;
    });
  });
}

}  // namespace velmor::app
