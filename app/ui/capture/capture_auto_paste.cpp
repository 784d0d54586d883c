/*
 * Decides whether and when the clipboard's text is appended to the capture sheet's editor, and
 * keeps what an undo needs. clipboardMayHaveNewText records the pasteboard change count, and paste
 * later stores that count and the pasted text in settings so the same clipboard is skipped next
 * time. waitSheetSettled and sheetSettled share settled_, afterSettle_ and two one-shot timers:
 * the callback runs 150 ms after the reported settle, or 150 ms after the 2 s limit. undo restores
 * textBeforePaste_; forget drops the undo state and stop drops pending timers and callback.
 */
#include "ui/capture/capture_auto_paste.h"

#include "base/inbox_file.h"
#include "capture/native_capture_bridge.h"
#include "connect/text16.h"
#include "ds/ds_haptics.h"
#include "kit/guard.h"
#include "kit/qt_text.h"
#include "state/settings_provider.h"
#include "ui/views/screen_popups.h"

namespace velmor::app {

namespace {
QString trimmed(const QString& text) { return kit::qstr(connect::trim16(kit::view16(text))); }

}  // namespace

CaptureAutoPaste::CaptureAutoPaste(CaptureEditorHost& host, TimerService& timers)
    : host_(host), settleTimer_(timers), extraTimer_(timers) {}

bool CaptureAutoPaste::clipboardMayHaveNewText() {
  return kit::guardedOr<bool>("CaptureSheet", "clipboard check", false, [&] {
    if (!screenPopups().clipboard().hasText()) return false;
    pasteboardCount_ = NativeCaptureBridge::instance().pasteboardChangeCount();
    // No change count from the platform: the text is treated as possibly new.
    if (!pasteboardCount_) return true;
    const auto stored = settingsProvider().readLastPasteboardChange();
    return !stored || *stored != *pasteboardCount_;
  });
}

void CaptureAutoPaste::sheetSettled() {
  settled_ = true;
  // With no limit timer running there is no waiting callback to hand on; settled_ alone makes a
  // later waitSheetSettled take the short path.
  if (!settleTimer_.isActive()) return;
  settleTimer_.cancel();
  // The callback is moved out first, so a later waitSheetSettled can set a new one without being
  // cleared here.
  auto then = std::move(afterSettle_);
  afterSettle_ = nullptr;
  extraTimer_.start(kSettleExtraMs, [then] {
    if (then) then();
  });
}

void CaptureAutoPaste::waitSheetSettled(std::function<void()> then) {
  if (settled_) {
    extraTimer_.start(kSettleExtraMs, std::move(then));
    return;
  }
  afterSettle_ = std::move(then);
  settleTimer_.start(kSettleLimitMs, [this] {
    auto next = std::move(afterSettle_);
    afterSettle_ = nullptr;
    extraTimer_.start(kSettleExtraMs, [next] {
      if (next) next();
    });
  });
}

void CaptureAutoPaste::paste(bool editingMemo) {
  kit::guarded("CaptureSheet", "autoPaste", [&] {
    SettingsNotifier& settings = settingsProvider();
    if (!host_.sheetShown() || editingMemo || !settings.autoPaste()) return;
    const QString raw = screenPopups().clipboard().text();
    // Stored before any skip rule: a skipped clipboard is not read again
    // until its change count moves.
    if (pasteboardCount_) settings.saveLastPasteboardChange(*pasteboardCount_);
    const QString clip = trimmed(raw);
    if (clip.isEmpty()) return;
    // Both sides are trimmed, so the same text with different surrounding blanks still counts as
    // pasted before.
    if (clip == trimmed(settings.readLastAutoPasted())) return;
    const QString& text = host_.editorText();
    if (text.contains(clip)) return;
    // For example, editor "buy milk" and clipboard "  eggs " give "buy milk\neggs".
    const QString next = text.isEmpty() ? clip : text + QLatin1Char('\n') + clip;
    // More than a dot holds: nothing is pasted, as for any failure here.
    if (kit::utf8Size(next) > kMaxDotTextBytes) return;
    settings.saveLastAutoPasted(clip);
    // Checked again after the settings write: if the sheet went, the text counts as pasted but the
    // editor is left alone.
    if (!host_.sheetShown()) return;
    textBeforePaste_ = text;
    pastedText_ = clip;
    host_.replaceEditorText(next, static_cast<int>(next.size()));
  });
}

void CaptureAutoPaste::undo() {
  kit::guarded("CaptureSheet", "undo", [&] {
    if (!textBeforePaste_) return;
    DSHaptics::light();
    const QString before = *textBeforePaste_;
    textBeforePaste_.reset();
    pastedText_.reset();
    host_.replaceEditorText(before, static_cast<int>(before.size()));
  });
}

void CaptureAutoPaste::forget() {
  pastedText_.reset();
  textBeforePaste_.reset();
}

void CaptureAutoPaste::stop() {
  settleTimer_.cancel();
  extraTimer_.cancel();
  afterSettle_ = nullptr;
}

}  // namespace velmor::app
