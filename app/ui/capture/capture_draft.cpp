#include "ui/capture/capture_draft.h"

#include "kit/guard.h"
#include "state/settings_provider.h"

namespace velmor::app {

QString CaptureDraft::read() const {
  return kit::guardedOr<QString>("CaptureSheet", "readDraft", QString(),
                                 [&] { return settingsProvider().readDraft(); });
}

void CaptureDraft::textChanged(const QString& text) {
  if (!touches_) return;
  timer_.start(kDraftDelayMs, [this, text] {
    kit::guarded("CaptureSheet", "saveDraft", [&] { settingsProvider().saveDraft(text); });
  });
}

void CaptureDraft::clear() {
  timer_.cancel();
  if (touches_) kit::guarded("CaptureSheet", "clearDraft", [&] { settingsProvider().clearDraft(); });
}

void CaptureDraft::resolve(bool keep, const QString& text) {
  timer_.cancel();
  SettingsNotifier& settings = settingsProvider();
  if (touches_) {
    if (keep) {
      settings.saveDraft(text);
    } else {
      settings.clearDraft();
    }
  } else if (keep && settings.readDraft().isEmpty()) {
    settings.saveDraft(text);
  }
}

}  // namespace velmor::app
