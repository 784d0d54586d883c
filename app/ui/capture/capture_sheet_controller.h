#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariant>

#include <QCoro/QCoroTask>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "connect/tag_input.h"
#include "kit/timer_service.h"
#include "ui/capture/capture_auto_paste.h"
#include "ui/capture/capture_dictation.h"
#include "ui/capture/capture_draft.h"
#include "ui/capture/capture_editor_host.h"
#include "ui/capture/capture_text_keeper.h"
#include "velmor_data/memo.h"

namespace velmor {
class MemoStore;
}  // namespace velmor

namespace velmor::app {

// What the opener hands over.
struct CaptureSheetArgs {
  std::optional<Memo> memo{};            // the root dot to edit, or none for a new dot
  std::optional<QString> initialText{};  // text of a new dot given by the opener
  std::optional<QString> source{};       // stored with a new dot
  bool startVoiceOnOpen = false;
  // Where the text of a new dot's sheet is kept instead of the draft (a
  // shared text kept with its request), or none.
  std::shared_ptr<CaptureTextKeeper> keeper{};
};

// The state and flow of one open capture sheet; CaptureSheet.qml draws it.
// The editor's value lives here: QML reports every edit (editorEdited) and
// puts the controller's text back when the controller replaces it
// (editorReplaced). Dictation, automatic paste and draft keeping are parts
// of their own. Every entry point catches and prints its failures.
class CaptureSheetController : public QObject, private CaptureEditorHost {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("opened by showCaptureSheet")
  Q_PROPERTY(QString text READ text NOTIFY editorReplaced)
  Q_PROPERTY(int cursorPosition READ cursorPosition NOTIFY editorReplaced)
  Q_PROPERTY(QString headerDate READ headerDate CONSTANT)
  Q_PROPERTY(bool editing READ editing CONSTANT)
  Q_PROPERTY(bool pinned READ pinned NOTIFY stateChanged)
  Q_PROPERTY(bool saving READ saving NOTIFY stateChanged)
  Q_PROPERTY(bool canSave READ canSave NOTIFY stateChanged)
  Q_PROPERTY(bool hasText READ hasText NOTIFY stateChanged)
  Q_PROPERTY(bool draftRestored READ draftRestored NOTIFY stateChanged)
  Q_PROPERTY(bool pasteBannerShown READ pasteBannerShown NOTIFY stateChanged)
  Q_PROPERTY(bool listening READ listening NOTIFY stateChanged)

 public:
  static constexpr int kFocusRetry1Ms = 350;
  static constexpr int kFocusRetry2Ms = 900;

  // Its services come from the container: the store of AppData, the popups'
  // clipboard and toast, the host's pasteboard change count, the process's
  // recogniser, the settings, the cloud backup and the clock provided to the
  // container (else the system's); the recogniser listens in the app's locale.
  explicit CaptureSheetController(CaptureSheetArgs args, QObject* parent = nullptr);
  ~CaptureSheetController() override;

  // The sheet closed itself: with the saved dot, or none.
  std::function<void(std::optional<Memo>)> onClosed;

  const QString& text() const { return text_; }
  int cursorPosition() const { return selectionEnd_; }
  connect::EditorValue editorValue() const;
  const QString& headerDate() const { return headerDate_; }
  bool editing() const { return args_.memo.has_value(); }
  bool pinned() const { return pinned_; }
  bool saving() const { return saving_ || saveQueued_; }
  bool canSave() const;
  bool hasText() const { return !text_.isEmpty(); }
  bool draftRestored() const { return draftRestored_; }
  bool pasteBannerShown() const { return autoPaste_.pastedText().has_value(); }
  const std::optional<QString>& pastedText() const { return autoPaste_.pastedText(); }
  bool listening() const { return dictation_.listening(); }
  bool speechAvailable() const { return dictation_.available(); }
  const std::optional<connect::TagQuery>& tagQuery() const { return tagQuery_; }
  bool shown() const { return shown_; }
  bool awaitingKeepDraft() const { return awaitingKeepDraft_; }

  // The source a new dot is stored with.
  QString sourceForNewDot() const;

  // From the view.
  Q_INVOKABLE void startup();  // after the first frame
  Q_INVOKABLE void editorEdited(const QString& text, int selectionStart, int selectionEnd);
  Q_INVOKABLE void togglePin();
  Q_INVOKABLE void save();
  Q_INVOKABLE void requestClose();
  Q_INVOKABLE void resolveKeepDraft(bool keep);  // "Keep Draft" (true) or "Discard" (false)
  // The question closed without an answer (Escape, a click beside it): the
  // sheet stays open with its text, nothing kept and nothing dropped.
  Q_INVOKABLE void keepDraftDismissed();
  Q_INVOKABLE void undoAutoPaste();
  Q_INVOKABLE void clearText();
  Q_INVOKABLE void dismissDraftBanner();
  Q_INVOKABLE void toggleVoice();
  Q_INVOKABLE void stopVoice();
  Q_INVOKABLE void insertTagSign();
  // A paste in place of [selectionStart, selectionEnd) of the editor: of the
  // clipboard (the paste keys), or of the X11 selection (a middle click).
  // True when it is refused, told in a toast, since the text would then be
  // longer than a dot holds (kMaxDotTextBytes in UTF-8): the editor keeps
  // its text. False: the editor pastes it.
  Q_INVOKABLE bool refusePaste(int selectionStart, int selectionEnd, bool fromSelection = false);

  // Where the "Keep Draft" question opens (the opener sets it); without one
  // the question is only signalled (askKeepDraft) and answered through
  // resolveKeepDraft.
  void setDialogContext(QQuickItem* context) { dialogContext_ = context; }

 public slots:
  void sheetSettled();  // the opening animation completed
  // The sheet went away without closing itself (window closed, popup gone).
  void sheetGone();

 signals:
  void editorReplaced();
  void stateChanged();
  void focusRequested();
  // A keyboard-focus retry: refocus when needed and ask for the keyboard,
  // unless the keyboard is already up.
  void focusRetry();
  // "Keep Draft" / "Discard" is asked now; the answer comes through
  // resolveKeepDraft, or keepDraftDismissed (the confirm dialog's, when
  // there is a dialog context).
  void askKeepDraft();
  // The sheet closes with the saved dot as a map (memoToVariant), or an invalid value.
  void closed(const QVariant& result);

 private:
  // CaptureEditorHost
  const QString& editorText() const override { return text_; }
  void replaceEditorText(const QString& text, int caret) override { setEditorValue(text, caret); }
  bool sheetShown() const override { return shown_; }
  void focusEditor() override { focusAndShowKeyboard(); }
  void partChanged() override { emit stateChanged(); }

  MemoStore& store();
  void setEditorValue(const QString& text, int caret);
  void valueChanged();
  void finish(std::optional<Memo> result);
  void focusAndShowKeyboard();
  void afterAutoPaste();
  void performSave();
  void continueClose();
  QCoro::Task<void> askKeepDraftInDialog();

  CaptureSheetArgs args_;
  QString localeTag_;  // BCP 47, for dictation
  TimerService& timers_;
  CaptureDraft draft_;
  CaptureAutoPaste autoPaste_;
  CaptureDictation dictation_;
  OneShotTimer focusRetry1_;
  OneShotTimer focusRetry2_;
  QPointer<QQuickItem> dialogContext_;

  QString text_;
  int selectionStart_ = 0;
  int selectionEnd_ = 0;
  QString headerDate_;
  bool pinned_ = false;
  bool saving_ = false;
  bool saveQueued_ = false;  // a save waits for dictation to stop
  bool closing_ = false;
  bool draftRestored_ = false;
  bool autoPasteOnOpen_ = false;
  std::optional<connect::TagQuery> tagQuery_;
  bool shown_ = true;
  bool awaitingKeepDraft_ = false;
  bool started_ = false;
  // The new dot once `add` succeeded: a retry works on it and never adds again.
  std::optional<Memo> stored_;
};

}  // namespace velmor::app
