#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

#include "kit/timer_service.h"
#include "ui/capture/capture_editor_host.h"

namespace velmor::app {

// Automatic paste of the capture sheet: on opening a new dot with the switch
// on, once the sheet has settled, the clipboard's text is appended unless it
// is blank, was pasted last time, or is in the text already; the banner
// offers to undo it.
class CaptureAutoPaste : public QObject {
 public:
  static constexpr int kSettleLimitMs = 2000;
  static constexpr int kSettleExtraMs = 150;

  CaptureAutoPaste(CaptureEditorHost& host, TimerService& timers);

  const std::optional<QString>& pastedText() const { return pastedText_; }
  // Whether the clipboard may hold text not seen before (its change count
  // moved, or is unknown). Failures are printed and answer no.
  bool clipboardMayHaveNewText();
  // Runs `then` 150 ms after the sheet's opening animation ended, or 150 ms
  // after 2 s when it does not report its end.
  void waitSheetSettled(std::function<void()> then);
  void sheetSettled();
  // Appends the clipboard's text when the rules allow it.
  void paste(bool editingMemo);
  // Puts back the text before the paste.
  void undo();
  // The text was cleared: nothing to undo any more.
  void forget();
  // The sheet went: nothing more happens.
  void stop();

 private:
  CaptureEditorHost& host_;
  OneShotTimer settleTimer_;
  OneShotTimer extraTimer_;
  std::function<void()> afterSettle_;
  bool settled_ = false;
  std::optional<qint64> pasteboardCount_;
  std::optional<QString> pastedText_;
  std::optional<QString> textBeforePaste_;
};

}  // namespace velmor::app
