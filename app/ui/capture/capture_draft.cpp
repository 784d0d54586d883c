#include "ui/capture/capture_draft.h"

#include "base/unicode_text.h"
#include "kit/guard.h"
#include "state/settings_provider.h"

namespace velmor::app {

namespace {

// White space is never a surrogate, so each UTF-16 unit can be asked alone.
bool blankUnit(QChar unit) { return isUnicodeSpace(unit.unicode()); }

QString withoutTrailingBlanks(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && blankUnit(text[end - 1])) --end;
  return text.left(end);
}

QString withoutLeadingBlanks(const QString& text) {
  qsizetype begin = 0;
  while (begin < text.size() && blankUnit(text[begin])) ++begin;
  return text.mid(begin);
}

// The draft that holds `draft` and `text`, or none when `draft` holds
// `text` already (or `text` is blank).
std::optional<QString> draftWith(const QString& draft, const QString& text) {
  const QString later = withoutLeadingBlanks(text);
  const QString words = withoutTrailingBlanks(later);
  if (words.isEmpty()) return std::nullopt;
  const QString earlier = withoutTrailingBlanks(draft);
  // No draft, or only white space: the text as the sheet had it.
  if (earlier.isEmpty()) return text;
  // Kept before (the same text kept twice, or a keep done again after a
  // kill): the draft stays as it is.
  if (withoutLeadingBlanks(earlier) == words || earlier.endsWith(QStringLiteral("\n\n") + words)) {
    return std::nullopt;
  }
  return earlier + QStringLiteral("\n\n") + later;
}

}  // namespace

QString CaptureDraft::read() const {
  return kit::guardedOr<QString>("CaptureSheet", "readDraft", QString(),
                                 [&] { return settingsProvider().readDraft(); });
}

void CaptureDraft::textChanged(const QString& text) {
  if (!touches_ && !keeper_) return;
  pending_ = text;
  timer_.start(kDraftDelayMs, [this] { storePending(); });
}

void CaptureDraft::cancelPending() {
  timer_.cancel();
  pending_.reset();
}

void CaptureDraft::storePending() {
  timer_.cancel();
  if (auto text = std::exchange(pending_, std::nullopt)) store(*text);
}

void CaptureDraft::store(const QString& text) {
  if (keeper_) {
    keeper_->keep(text);
  } else if (touches_) {
    kit::guarded("CaptureSheet", "saveDraft", [&] { settingsProvider().saveDraft(text); });
  }
}

void CaptureDraft::saving(const QString& text, const std::string& id) {
  if (!keeper_) return;
  cancelPending();
  keeper_->saving(text, id);
}

void CaptureDraft::clear() {
  cancelPending();
  if (touches_) kit::guarded("CaptureSheet", "clearDraft", [&] { settingsProvider().clearDraft(); });
}

void CaptureDraft::resolve(bool keep, const QString& text) {
  cancelPending();
  if (touches_) {
    SettingsNotifier& settings = settingsProvider();
    if (keep) {
      settings.saveDraft(text);
    } else {
      settings.clearDraft();
    }
    return;
  }
  if (!keep) return;
  if (keeper_) keeper_->drafting(text);
  keepOpenerText(text);
}

void CaptureDraft::keepOpenerText(const QString& text) {
  SettingsNotifier& settings = settingsProvider();
  if (auto draft = draftWith(settings.readDraft(), text)) settings.saveDraft(*draft);
  // The opener's request may end next: the draft is on disk before it does.
  settings.waitForKept();
}

}  // namespace velmor::app
