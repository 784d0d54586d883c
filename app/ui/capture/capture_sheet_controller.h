#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "ds/components/ds_toast.h"
#include "connect/tag_input.h"
#include "base/date_time.h"
#include "velmor_data/memo.h"

namespace velmor {
class MemoStore;
namespace platform {
class Clipboard;
class SpeechRecognizer;
}  // namespace platform
}  // namespace velmor

namespace velmor::app {

class SettingsNotifier;

// One-shot timers the sheet runs (draft, keyboard retries, the paste waits),
// behind an interface so tests advance time by hand.
class SheetTimers {
 public:
  virtual ~SheetTimers() = default;
  // Runs `fn` once after `ms`; the id cancels it.
  virtual int start(int ms, std::function<void()> fn) = 0;
  virtual void cancel(int id) = 0;
};

// QTimer-based timers of the running app.
class QtSheetTimers : public SheetTimers {
 public:
  QtSheetTimers();
  ~QtSheetTimers() override;
  int start(int ms, std::function<void()> fn) override;
  void cancel(int id) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// What the sheet talks to. Unset members take the process's own: the store
// of AppData, the system clipboard, the bridge's change count, the
// process's recogniser, settingsProvider(), the cloud backup check, DSToast,
// QTimers and the system clock.
struct CaptureServices {
  std::function<MemoStore&()> store;
  platform::Clipboard* clipboard = nullptr;
  std::function<std::optional<qint64>()> pasteboardChangeCount;
  platform::SpeechRecognizer* speech = nullptr;
  SettingsNotifier* settings = nullptr;
  std::function<void()> autoBackup;
  std::function<void(const QString&, DSToastOptions)> toast;
  SheetTimers* timers = nullptr;
  Clock clock;
  QString localeTag;  // BCP 47 tag for dictation; the app's locale when empty
};

// What the opener hands over.
struct CaptureSheetArgs {
  std::optional<Memo> memo{};            // the root dot to edit, or none for a new dot
  std::optional<QString> initialText{};  // text of a new dot given by the opener
  std::optional<QString> source{};       // stored with a new dot
  bool startVoiceOnOpen = false;
};

// The state and flow of one open capture sheet; CaptureSheet.qml draws it.
// The editor's value lives here: QML reports every edit (editorEdited) and
// puts the controller's text back when the controller replaces it
// (editorReplaced). Every entry point catches and prints its failures.
class CaptureSheetController : public QObject {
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
  Q_PROPERTY(bool tagQueryActive READ tagQueryActive NOTIFY stateChanged)

 public:
  static constexpr int kDraftDelayMs = 250;
  static constexpr int kFocusRetry1Ms = 350;
  static constexpr int kFocusRetry2Ms = 900;
  static constexpr int kSettleLimitMs = 2000;
  static constexpr int kSettleExtraMs = 150;

  CaptureSheetController(CaptureSheetArgs args, CaptureServices services, QObject* parent = nullptr);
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
  bool pasteBannerShown() const { return pastedText_.has_value(); }
  const std::optional<QString>& pastedText() const { return pastedText_; }
  bool listening() const { return listening_; }
  bool speechAvailable() const { return speechAvailable_; }
  const std::optional<connect::TagQuery>& tagQuery() const { return tagQuery_; }
  bool tagQueryActive() const { return tagQuery_.has_value(); }
  bool shown() const { return shown_; }
  bool awaitingKeepDraft() const { return awaitingKeepDraft_; }

  // The source a new dot is stored with.
  QString sourceForNewDot() const;

  // From the view.
  Q_INVOKABLE void startup();       // after the first frame
  Q_INVOKABLE void editorEdited(const QString& text, int selectionStart, int selectionEnd);
  Q_INVOKABLE void togglePin();
  Q_INVOKABLE void save();
  Q_INVOKABLE void requestClose();
  Q_INVOKABLE void resolveKeepDraft(bool keep);  // the question's answer; false when dismissed
  Q_INVOKABLE void undoAutoPaste();
  Q_INVOKABLE void clearText();
  Q_INVOKABLE void dismissDraftBanner();
  Q_INVOKABLE void toggleVoice();
  Q_INVOKABLE void stopVoice();
  Q_INVOKABLE void insertTagSign();
  Q_INVOKABLE void applyTag(const QString& tag);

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
  // Ask "Keep Draft" / "Discard"; answer through resolveKeepDraft.
  void askKeepDraft();
  // The sheet closes with the saved dot as a map, or an invalid value.
  void closed(const QVariant& result);

 private:
  MemoStore& store();
  SettingsNotifier& settings();
  bool touchesDraft() const;
  void setEditorValue(const QString& text, int caret);
  void valueChanged(bool textChanged);
  void restartDraftTimer();
  void cancelDraftTimer();
  void clearDraftQuietly();
  void finish(std::optional<Memo> result);
  void focusAndShowKeyboard();
  bool clipboardMayHaveNewText();
  void waitSheetSettled(std::function<void()> then);
  void checkAutoPaste();
  void afterAutoPaste();
  void continueVoice();
  void listenOnce(bool onDevice);
  void applyResult(const QString& words, bool final);
  void stopVoiceThen(std::function<void()> then);
  void performSave();
  void continueClose();
  void setListening(bool value);
  void toast(const QString& message, DSToastOptions options);

  CaptureSheetArgs args_;
  CaptureServices services_;
  std::unique_ptr<SheetTimers> ownTimers_;
  SheetTimers* timers_ = nullptr;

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
  std::optional<qint64> pasteboardCount_;
  std::optional<QString> pastedText_;
  std::optional<QString> textBeforePaste_;
  bool speechAvailable_ = false;
  bool listening_ = false;
  QString voiceBase_;
  QString voicePartial_;
  std::optional<connect::TagQuery> tagQuery_;
  std::optional<int> draftTimer_;
  std::vector<int> focusTimers_;
  std::optional<int> settleTimer_;
  std::function<void()> afterSettle_;
  bool settled_ = false;
  bool shown_ = true;
  bool awaitingKeepDraft_ = false;
  bool started_ = false;
  // The new dot once `add` succeeded: a retry works on it and never adds again.
  std::optional<Memo> stored_;
};

// The saved dot as QML sees it, and back.
QVariantMap memoToVariant(const Memo& memo);

struct CaptureSheetOptions {
  std::optional<QString> initialText{};
  std::optional<QString> source{};
  bool startVoiceOnOpen = false;
};

// Opens the capture sheet over `context`'s window (no dismissing by a tap
// outside, no dragging) and yields the saved dot, or none when it closed
// without saving or could not open.
QCoro::Task<std::optional<Memo>> showCaptureSheet(QQuickItem* context, std::optional<Memo> memo,
                                                  CaptureSheetOptions options = {},
                                                  CaptureServices services = {});

// The opener for QML: CaptureSheets.show(contextItem, memoId or "",
// {initialText, source, startVoiceOnOpen}) opens the sheet and gives its
// DSSheetRequest (null when it could not open); the request finishes with
// the saved dot as a map {id, content, pinned, ...}, or none.
class CaptureSheets : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit CaptureSheets(QObject* parent = nullptr) : QObject(parent) {}

  Q_INVOKABLE QObject* show(QQuickItem* context, const QString& memoId, const QVariantMap& options) const;
  // CaptureSheet.qml takes the controller it was opened for.
  Q_INVOKABLE velmor::app::CaptureSheetController* takePending() const;

  // Opens the sheet for `controller` (the sheet owns it from then on).
  static QObject* open(QQuickItem* context, CaptureSheetController* controller);
};

}  // namespace velmor::app
