#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "base/date_time.h"
#include "ds/components/ds_toast.h"

namespace velmor {
class MemoStore;
namespace platform {
class Clipboard;
class SpeechRecognizer;
}  // namespace platform
}  // namespace velmor

namespace velmor::app {

class SettingsNotifier;

// What the capture sheet talks to. Unset members take the process's own: the
// store of AppData, the system clipboard, the bridge's change count, the
// process's recogniser, settingsProvider(), the cloud backup check, DSToast
// and the system clock. Timers come from the container's TimerService.
struct CaptureServices {
  std::function<MemoStore&()> store;
  platform::Clipboard* clipboard = nullptr;
  std::function<std::optional<qint64>()> pasteboardChangeCount;
  platform::SpeechRecognizer* speech = nullptr;
  SettingsNotifier* settings = nullptr;
  std::function<void()> autoBackup;
  std::function<void(const QString&, DSToastOptions)> toast;
  Clock clock;
  QString localeTag;  // BCP 47 tag for dictation; the app's locale when empty

  SettingsNotifier& settingsOrApp() const;
  platform::SpeechRecognizer& speechOrApp() const;
  void showToast(const QString& message, DSToastOptions options) const;
};

// What the parts of the sheet (dictation, automatic paste, draft keeping)
// see of the sheet: its editor text and whether it is still shown.
class CaptureEditorHost {
 public:
  virtual ~CaptureEditorHost() = default;
  virtual const QString& editorText() const = 0;
  // Puts `text` into the editor with the caret at `caret`.
  virtual void replaceEditorText(const QString& text, int caret) = 0;
  virtual bool sheetShown() const = 0;
  // Gives the editor the keyboard focus.
  virtual void focusEditor() = 0;
  // A part's own state changed (the view redraws).
  virtual void partChanged() = 0;
};

}  // namespace velmor::app
