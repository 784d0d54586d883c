/*
 * Holds one capture sheet's editor text and selection and runs its opening, saving and closing.
 * The constructor picks the starting text from the edited dot, the opener's text or the stored
 * draft, and startup, after the first frame, starts dictation and the automatic paste before
 * focusing the editor. Every edit goes through valueChanged, which updates the tag query and the
 * draft timer. Save and close first wait for dictation to stop, through stopThen callbacks guarded
 * by QPointer. Every ending passes through finish or sheetGone, which check and lower shown_, so
 * the closing work runs once.
 */
#include "ui/capture/capture_sheet_controller.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>

#include <algorithm>
#include <exception>

#include "base/inbox_file.h"
#include "base/uuid.h"
#include "cloud/cloud_backup.h"
#include "connect/text16.h"
#include "data/app_data.h"
#include "ds/components/ds_confirm_dialog.h"
#include "ds/components/ds_toast.h"
#include "ds/ds_haptics.h"
#include "ds/tokens.h"
#include "kit/guard.h"
#include "kit/provider_scope.h"
#include "kit/qt_text.h"
#include "l10n/l10n.h"
#include "log/log.h"
#include "speech/speech_recognizer.h"
#include "state/memo_variant.h"
#include "state/settings_provider.h"
#include "ui/views/screen_popups.h"
#include "util/date_format.h"
#include "util/date_format_qml.h"
#include "velmor_data/memo_store.h"

namespace velmor::app {

using kit::qstr;
using kit::utf8;

namespace {

// Trims over the UTF-16 text, so a text of only blanks counts as empty for canSave, save and
// close.
QString trimmed(const QString& text) { return qstr(connect::trim16(kit::view16(text))); }

// Joins the language, script and country codes with hyphens and skips an absent or empty part:
// language "zh", script "Hant" and country "TW" give "zh-Hant-TW"; with no script the result is
// "zh-TW".
QString bcp47(const Locale& locale) {
  QString tag = qstr(locale.languageCode);
  if (locale.scriptCode && !locale.scriptCode->empty()) tag += QLatin1Char('-') + qstr(*locale.scriptCode);
  if (locale.countryCode && !locale.countryCode->empty()) tag += QLatin1Char('-') + qstr(*locale.countryCode);
  return tag;
}

std::int64_t now() {
  // A Clock provided to the current scope is used only when it holds a callable; otherwise the
  // system clock is read.
  if (const Clock* clock = ProviderScope::current().provided<Clock>(); clock && *clock) return (*clock)();
  return systemClock()();
}

bool touchesDraft(const CaptureSheetArgs& args) {
  // An opener text that is an empty string still touches the draft, which matches the
  // constructor's own branches.
  return !args.memo && !(args.initialText && !args.initialText->isEmpty());
}

}  // namespace

// ---- controller ------------------------------------------------------------

CaptureSheetController::CaptureSheetController(CaptureSheetArgs args, QObject* parent)
    : QObject(parent),
      args_(std::move(args)),
      timers_(ProviderScope::current().get<TimerService>()),
      draft_(touchesDraft(args_), args_.keeper, timers_),
      autoPaste_(*this, timers_),
      dictation_(*this, localeTag_),
      focusRetry1_(timers_),
      focusRetry2_(timers_) {
  // A failure here is caught and printed, and it leaves headerDate_ and localeTag_ empty. The
  // header shows the dot's creation time, or now when there is no dot or no creation time.
  kit::guarded("CaptureSheet", "header", [&] {
    const auto& format = ProviderScope::current().get<DateFormat>();
    std::optional<DateTime> when;
    if (args_.memo) when = args_.memo->createdAt();
    if (!when) when = DateTime::local(now());
    headerDate_ = qstr(DSDateFormat::captureHeader(format.locale(), *when));
    localeTag_ = bcp47(format.locale());
  });

  pinned_ = args_.memo ? args_.memo->pinned() : false;
  if (args_.memo) {
    text_ = qstr(args_.memo->content());
  } else if (args_.initialText && !args_.initialText->isEmpty()) {
    // The opener's text; the stored draft is neither read nor cleared.
    text_ = *args_.initialText;
  } else {
    // The stored draft is read only for a new dot without opener text; draftRestored_ drives the
    // banner that dismissDraftBanner hides.
    const QString stored = draft_.read();
    if (!stored.isEmpty()) {
      text_ = stored;
      draftRestored_ = true;
    }
    // Only this branch turns the automatic paste on, even when a draft was restored; a settings
    // failure leaves it off.
    kit::guarded("CaptureSheet", "autoPaste", [&] { autoPasteOnOpen_ = settingsProvider().autoPaste(); });
  }
  // The caret starts at the end of the starting text.
  selectionStart_ = selectionEnd_ = static_cast<int>(text_.size());
  // A quit keeps what was typed last, as the delay would have.
  if (auto* app = QCoreApplication::instance()) {
    // With this as the context object, the connection ends when the controller is destroyed.
    connect(app, &QCoreApplication::aboutToQuit, this,
            [this] { kit::guarded("CaptureSheet", "keepOnQuit", [&] { draft_.storePending(); }); });
  }
}

// Makes sure a controller that is deleted without finishing still drops its pending draft change,
// timers and dictation; it does nothing when the controller already finished.
CaptureSheetController::~CaptureSheetController() { sheetGone(); }

MemoStore& CaptureSheetController::store() { return AppData::store(); }

connect::EditorValue CaptureSheetController::editorValue() const {
  return {text_.toStdU16String(), selectionStart_, selectionEnd_, -1, -1};
}

// A new dot needs only a text that is not blank. An edited dot also needs a change after trimming,
// or a changed pin: adding trailing spaces to "milk" does not enable saving.
bool CaptureSheetController::canSave() const {
  const QString t = trimmed(text_);
  if (t.isEmpty()) return false;
  if (!args_.memo) return true;
  return t != trimmed(qstr(args_.memo->content())) || pinned_ != args_.memo->pinned();
}

QString CaptureSheetController::sourceForNewDot() const {
  if (args_.source) return *args_.source;
  // An explicit source wins; otherwise a sheet opened into dictation is "voice", and any other is
  // "app".
  return args_.startVoiceOnOpen ? QStringLiteral("voice") : QStringLiteral("app");
}

// Editor ----------------------------------------------------------------------

void CaptureSheetController::editorEdited(const QString& text, int selectionStart, int selectionEnd) {
  kit::guarded("CaptureSheet", "editorEdited", [&] {
    // Returns early when neither the text nor the selection moved, so the draft timer is not
    // restarted and the tag query is not recomputed. A backwards selection is stored with start <=
    // end.
    const bool textChanged = text != text_;
    if (!textChanged && selectionStart == selectionStart_ && selectionEnd == selectionEnd_) return;
    text_ = text;
    selectionStart_ = std::min(selectionStart, selectionEnd);
    selectionEnd_ = std::max(selectionStart, selectionEnd);
    valueChanged();
  });
}

// Emits editorReplaced so QML pulls the new text and caret. editorEdited does not emit it, because
// QML already shows that text.
void CaptureSheetController::setEditorValue(const QString& text, int caret) {
  text_ = text;
  selectionStart_ = selectionEnd_ = caret;
  emit editorReplaced();
  valueChanged();
}

void CaptureSheetController::valueChanged() {
  // Every text change, including replacements made by the controller, restarts the draft's 250 ms
  // delay.
  tagQuery_ = connect::TagInput::activeQuery(editorValue());
  draft_.textChanged(text_);
  emit stateChanged();
}

void CaptureSheetController::togglePin() {
  pinned_ = !pinned_;
  emit stateChanged();
}

void CaptureSheetController::dismissDraftBanner() {
  draftRestored_ = false;
  emit stateChanged();
}

void CaptureSheetController::clearText() {
  kit::guarded("CaptureSheet", "clear", [&] {
    // The automatic paste's record is forgotten before the text is emptied.
    autoPaste_.forget();
    setEditorValue(QString(), 0);
  });
}

void CaptureSheetController::insertTagSign() {
  kit::guarded("CaptureSheet", "insertTag", [&] {
    // An invalid selection falls back to the end of the text. A selection is replaced by the sign,
    // and a space comes first after a character that is not blank: "buy milk" with the caret at 8
    // gives "buy milk #" with the caret at 10.
    const int len = static_cast<int>(text_.size());
    int start = selectionStart_, end = selectionEnd_;
    if (start < 0 || end < start || end > len) start = end = len;
    const bool afterNonBlank = start > 0 && !trimmed(QString(text_.at(start - 1))).isEmpty();
    const QString sign = afterNonBlank ? QStringLiteral(" #") : QStringLiteral("#");
    const QString next = text_.left(start) + sign + text_.mid(end);
    setEditorValue(next, start + static_cast<int>(sign.size()));
    emit focusRequested();
  });
}

bool CaptureSheetController::refusePaste(int selectionStart, int selectionEnd, bool fromSelection) {
  // Any failure answers false, so the editor pastes. A middle click on a system without selection
  // support is also allowed.
  return kit::guardedOr<bool>("CaptureSheet", "paste", false, [&] {
    QString pasted;
    if (fromSelection) {
      const QClipboard* board = QGuiApplication::clipboard();
      if (!board || !board->supportsSelection()) return false;
      pasted = board->text(QClipboard::Selection);
    } else {
      pasted = screenPopups().clipboard().text();
    }
    const QStringView text(text_);
    // The selection is clamped into the text before the resulting size is computed in UTF-8, where
    // "é" counts 2 bytes. The paste is refused only above kMaxDotTextBytes.
    const qsizetype from = std::clamp<qsizetype>(std::min(selectionStart, selectionEnd), 0, text.size());
    const qsizetype to = std::clamp<qsizetype>(std::max(selectionStart, selectionEnd), from, text.size());
    const std::int64_t bytes = kit::utf8Size(text.left(from)) + kit::utf8Size(pasted) + kit::utf8Size(text.mid(to));
    if (bytes <= kMaxDotTextBytes) return false;
    DSHaptics::light();
    DSToastOptions options;
    options.accentColor = DSContext::current().danger;
    screenPopups().toast(qstr(S().capture_too_large()), std::move(options));
    return true;
  });
}

// Start-up ----------------------------------------------------------------------

void CaptureSheetController::startup() {
  kit::guarded("CaptureSheet", "startup", [&] {
    // Runs at most once and only while the sheet is shown. Dictation starts before the paste; the
    // paste waits for sheetSettled, which the popup's opening animation reports.
    if (!shown_ || started_) return;
    started_ = true;
    if (args_.startVoiceOnOpen) toggleVoice();
    if (autoPasteOnOpen_ && autoPaste_.clipboardMayHaveNewText()) {
      autoPaste_.waitSheetSettled([this] {
        autoPaste_.paste(args_.memo.has_value());
        afterAutoPaste();
      });
    } else {
      afterAutoPaste();
    }
  });
}

void CaptureSheetController::afterAutoPaste() {
  // A sheet opened into dictation does not request the editor's focus.
  if (!shown_ || args_.startVoiceOnOpen) return;
  focusAndShowKeyboard();
}

void CaptureSheetController::focusAndShowKeyboard() {
  emit focusRequested();
  // Two delayed retries, at 350 and 900 ms, re-emit the focus request only while the sheet is
  // still shown; continueClose and sheetGone cancel them.
  auto retry = [this] {
    if (shown_) emit focusRetry();
  };
  focusRetry1_.start(kFocusRetry1Ms, retry);
  focusRetry2_.start(kFocusRetry2Ms, retry);
}

void CaptureSheetController::sheetSettled() { autoPaste_.sheetSettled(); }

void CaptureSheetController::undoAutoPaste() { autoPaste_.undo(); }

// Dictation -------------------------------------------------------------------------

void CaptureSheetController::toggleVoice() {
  kit::guarded("CaptureSheet", "toggleVoice", [&] { dictation_.toggle(); });
}

void CaptureSheetController::stopVoice() {
  // Stops dictation with no follow-up action.
  kit::guarded("CaptureSheet", "stopVoice", [&] { dictation_.stopThen(nullptr); });
}

// Save ------------------------------------------------------------------------------

void CaptureSheetController::save() {
  kit::guarded("CaptureSheet", "save", [&] {
    // Ignores a save of blank text, a second save while one runs or is queued, and a save during a
    // close or after the sheet is gone.
    if (trimmed(text_).isEmpty() || saving_ || saveQueued_ || closing_ || !shown_) return;
    if (dictation_.listening()) {
      // Raised before the wait, so a second tap meanwhile does nothing.
      saveQueued_ = true;
      emit stateChanged();
      // The callback may run after the controller was deleted; QPointer turns it into a no-op.
      QPointer<CaptureSheetController> self(this);
      dictation_.stopThen([self] {
        if (!self) return;
        self->saveQueued_ = false;
        self->performSave();
      });
      return;
    }
    performSave();
  });
}

void CaptureSheetController::performSave() {
  // Read after dictation stopped: a final result that came with the stop is saved too.
  const QString text = trimmed(text_);
  // Checked again because the sheet may have gone while dictation stopped.
  if (text.isEmpty() || saving_ || !shown_) {
    emit stateChanged();
    return;
  }
  // On success saving_ stays raised because the sheet finishes; only a failure lowers it again.
  saving_ = true;
  emit stateChanged();
  try {
    MemoStore& memos = store();
    Memo result;
    if (!args_.memo) {
      // stored_ is set only after add succeeds, so a retry after a failure that came later never
      // adds a second dot.
      if (!stored_) {
        // Whoever keeps the text learns the dot's id before it is stored.
        const std::string id = newTimeUuid();
        draft_.saving(text, id);
        stored_ = memos.add(utf8(text), utf8(sourceForNewDot()), id);
      } else if (utf8(text) != stored_->content()) {
        // A retry after a failed pin: the text was edited meanwhile.
        draft_.saving(text, stored_->id());
        memos.updateContent(stored_->id(), utf8(text));
        stored_ = stored_->copyWith(stored_->pinned(), utf8(text));
      }
      // The dot holds the text: the draft goes now, even if pinning fails
      // below (and again on a retry, which typing meanwhile kept).
      draft_.clear();
      result = *stored_;
      // The pin is written separately, and the row is read back; when it is missing, a copy with
      // the new pin stands in.
      if (pinned_ != stored_->pinned()) {
        memos.setPinned(stored_->id(), pinned_);
        const auto row = memos.byId(stored_->id());
        result = row ? *row : stored_->copyWith(pinned_);
        stored_ = result;
      }
    } else {
      const Memo& memo = *args_.memo;
      const std::string edited = utf8(text_);
      if (edited != memo.content()) memos.updateContent(memo.id(), edited);
      if (pinned_ != memo.pinned()) memos.setPinned(memo.id(), pinned_);
      const auto row = memos.byId(memo.id());
      result = row ? *row : memo.copyWith(pinned_, edited);
    }
    // Optional background work: never fails the save.
    kit::guarded("CaptureSheet", "autoBackup", [&] { cloudBackupProvider().autoBackupIfDue(); });
    DSHaptics::medium();
    if (shown_) finish(result);
  } catch (const std::exception& e) {
    qCDebug(velmor::log::category("CaptureSheet")).noquote() << "save failed:" << e.what();
    if (!shown_) return;
    DSHaptics::light();
    DSToastOptions options;
    options.accentColor = DSContext::current().danger;
    screenPopups().toast(QString::fromUtf8(e.what()), std::move(options));
    saving_ = false;
    emit stateChanged();
  }
}

// Close -----------------------------------------------------------------------------

void CaptureSheetController::requestClose() {
  kit::guarded("CaptureSheet", "close", [&] {
    // Ignored while the sheet is gone, a close already waits for dictation, or the question is
    // open. closing_ also blocks save during that wait.
    if (!shown_ || closing_ || awaitingKeepDraft_) return;
    if (dictation_.listening()) {
      closing_ = true;
      QPointer<CaptureSheetController> self(this);
      dictation_.stopThen([self] {
        if (!self) return;
        self->closing_ = false;
        kit::guarded("CaptureSheet", "close", [&] { self->continueClose(); });
      });
      return;
    }
    continueClose();
  });
}

void CaptureSheetController::continueClose() {
  if (!shown_) return;
  // Closing an edited dot saves nothing and asks nothing.
  if (args_.memo) {
    finish(std::nullopt);
    return;
  }
  // A blank new text needs no question: the draft is cleared and the sheet closes.
  if (trimmed(text_).isEmpty()) {
    draft_.clear();
    finish(std::nullopt);
    return;
  }
  // What was typed last is kept now, not after the delay: a quit or a kill
  // while the question is open loses none of it.
  draft_.storePending();
  // The question takes the keys: a focus retry of the opening still to come
  // would hand them back to the editor under it, and Escape with them.
  focusRetry1_.cancel();
  focusRetry2_.cancel();
  awaitingKeepDraft_ = true;
  emit askKeepDraft();
  // Without a dialog context the question is only signalled. With one, the returned task is not
  // awaited: the coroutine answers by itself through the calls below.
  if (dialogContext_) auto asking = askKeepDraftInDialog();
}

QCoro::Task<void> CaptureSheetController::askKeepDraftInDialog() {
  QPointer<CaptureSheetController> self(this);
  const S s;
  DSConfirmOptions options;
  options.cancelLabel = qstr(s.capture_discard_draft());
  // Only the two buttons answer: the question closed any other way (or not
  // shown at all) leaves the sheet with its text, so that no stray Escape or
  // click drops what was typed.
  auto asked =
      screenPopups().askConfirm(dialogContext_, qstr(s.capture_discard_title()), qstr(s.capture_discard_body()),
                                qstr(s.capture_keep_draft()), std::move(options));
  const DSConfirmAnswer answer = co_await std::move(asked);
  // The controller may have been deleted while the question was open.
  if (!self) co_return;
  // Escape or a click beside the question reopens nothing and drops nothing; confirmed keeps the
  // draft, and the cancel button ("Discard") drops it.
  if (answer == DSConfirmAnswer::dismissed) {
    self->keepDraftDismissed();
  } else {
    self->resolveKeepDraft(answer == DSConfirmAnswer::confirmed);
  }
}

void CaptureSheetController::resolveKeepDraft(bool keep) {
  kit::guarded("CaptureSheet", "keepDraft", [&] {
    // Only the first answer to a question counts. The flag is lowered even when the sheet has gone
    // meanwhile.
    if (!awaitingKeepDraft_) return;
    awaitingKeepDraft_ = false;
    if (!shown_) return;
    draft_.resolve(keep, text_);
    finish(std::nullopt);
  });
}

// The sheet stays as it was; a later requestClose asks the question again.
void CaptureSheetController::keepDraftDismissed() { awaitingKeepDraft_ = false; }

void CaptureSheetController::finish(std::optional<Memo> result) {
  if (!shown_) return;
  // sheetGone runs first, so shown_ is already false while closed and onClosed run, and any call
  // they make back into the controller does nothing.
  sheetGone();
  // QML gets the dot as a map, or an invalid QVariant when none was saved.
  emit closed(result ? QVariant(memoToVariant(*result)) : QVariant());
  if (onClosed) onClosed(std::move(result));
}

void CaptureSheetController::sheetGone() {
  if (!shown_) return;
  // Lowered first, so the steps below and any later call run only once.
  shown_ = false;
  // A change not yet stored as draft is not stored.
  draft_.cancelPending();
  focusRetry1_.cancel();
  focusRetry2_.cancel();
  autoPaste_.stop();
  dictation_.abandon();
}

}  // namespace velmor::app
