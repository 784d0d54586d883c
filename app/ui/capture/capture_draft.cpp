#include "ui/capture/capture_draft.h"

#include "kit/guard.h"
#include "state/settings_provider.h"

namespace velmor::app {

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
  if (settings.readDraft().isEmpty()) settings.saveDraft(text);
}

}  // namespace velmor::app
