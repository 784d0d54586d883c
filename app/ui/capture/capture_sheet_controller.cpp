#include "ui/capture/capture_sheet_controller.h"

#include <QDebug>
#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTimer>

#include <exception>

#include "capture/native_capture_bridge.h"
#include "clipboard/qt_clipboard.h"
#include "cloud/cloud_backup.h"
#include "ds/components/ds_sheet.h"
#include "connect/text16.h"
#include "data/app_data.h"
#include "ds/ds_haptics.h"
#include "ds/tokens.h"
#include "l10n/l10n.h"
#include "velmor_data/memo_store.h"
#include "speech/speech_recognizer.h"
#include "state/provider_scope.h"
#include "state/settings_provider.h"
#include "util/date_format.h"
#include "util/error_text.h"
#include "util/date_format_qml.h"

namespace velmor::app {

namespace {

QString trimmed(const QString& text) {
  const std::u16string t = connect::trim16(std::u16string_view(
      reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
  return QString::fromStdU16String(t);
}

std::string utf8(const QString& text) { return text.toStdString(); }
QString qstr(const std::string& text) { return QString::fromStdString(text); }
QString qstr(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString bcp47(const Locale& locale) {
  QString tag = qstr(locale.languageCode);
  if (locale.scriptCode && !locale.scriptCode->empty()) tag += QLatin1Char('-') + qstr(*locale.scriptCode);
  if (locale.countryCode && !locale.countryCode->empty()) tag += QLatin1Char('-') + qstr(*locale.countryCode);
  return tag;
}

// Runs `body`, printing whatever it throws: nothing may reach the event loop.
template <class F>
void guarded(const char* what, F&& body) {
  try {
    body();
  } catch (const std::exception& e) {
    qDebug().noquote() << "[CaptureSheet]" << what << "failed:" << e.what();
  } catch (...) {
    qDebug().noquote() << "[CaptureSheet]" << what << "failed";
  }
}

}  // namespace

// ---- timers ---------------------------------------------------------------

struct QtSheetTimers::Impl {
  int next = 1;
  std::map<int, QTimer*> timers;
};

QtSheetTimers::QtSheetTimers() : impl_(std::make_unique<Impl>()) {}

QtSheetTimers::~QtSheetTimers() {
  for (auto& [id, timer] : impl_->timers) delete timer;
}

int QtSheetTimers::start(int ms, std::function<void()> fn) {
  const int id = impl_->next++;
  auto* timer = new QTimer;
  timer->setSingleShot(true);
  Impl* impl = impl_.get();
  QObject::connect(timer, &QTimer::timeout, [impl, id, fn = std::move(fn)] {
    auto it = impl->timers.find(id);
    if (it == impl->timers.end()) return;
    it->second->deleteLater();
    impl->timers.erase(it);
    fn();
  });
  impl_->timers.emplace(id, timer);
  timer->start(ms);
  return id;
}

void QtSheetTimers::cancel(int id) {
  auto it = impl_->timers.find(id);
  if (it == impl_->timers.end()) return;
  it->second->stop();
  it->second->deleteLater();
  impl_->timers.erase(it);
}

// ---- controller ------------------------------------------------------------

CaptureSheetController::CaptureSheetController(CaptureSheetArgs args, CaptureServices services,
                                               QObject* parent)
    : QObject(parent), args_(std::move(args)), services_(std::move(services)) {
  if (services_.timers) {
    timers_ = services_.timers;
  } else {
    ownTimers_ = std::make_unique<QtSheetTimers>();
    timers_ = ownTimers_.get();
  }
  if (!services_.clock) services_.clock = systemClock();

  guarded("header", [&] {
    const auto& format = ProviderScope::current().get<DateFormat>();
    std::optional<DateTime> when;
    if (args_.memo) when = args_.memo->createdAt();
    if (!when) when = DateTime::local(services_.clock());
    headerDate_ = qstr(DSDateFormat::captureHeader(format.locale(), *when));
    if (services_.localeTag.isEmpty()) services_.localeTag = bcp47(format.locale());
  });

  pinned_ = args_.memo ? args_.memo->pinned() : false;
  if (args_.memo) {
    text_ = qstr(args_.memo->content());
  } else if (args_.initialText && !args_.initialText->isEmpty()) {
    // The opener's text; the stored draft is neither read nor cleared.
    text_ = *args_.initialText;
  } else {
    guarded("readDraft", [&] {
      const QString draft = settings().readDraft();
      if (!draft.isEmpty()) {
        text_ = draft;
        draftRestored_ = true;
      }
    });
    guarded("autoPaste", [&] { autoPasteOnOpen_ = settings().autoPaste(); });
  }
  selectionStart_ = selectionEnd_ = static_cast<int>(text_.size());
}

CaptureSheetController::~CaptureSheetController() { sheetGone(); }

MemoStore& CaptureSheetController::store() {
  return services_.store ? services_.store() : AppData::store();
}

SettingsNotifier& CaptureSheetController::settings() {
  return services_.settings ? *services_.settings : settingsProvider();
}

bool CaptureSheetController::touchesDraft() const {
  return !args_.memo && !(args_.initialText && !args_.initialText->isEmpty());
}

connect::EditorValue CaptureSheetController::editorValue() const {
  return {text_.toStdU16String(), selectionStart_, selectionEnd_, -1, -1};
}

bool CaptureSheetController::canSave() const {
  const QString t = trimmed(text_);
  if (t.isEmpty()) return false;
  if (!args_.memo) return true;
  return t != trimmed(qstr(args_.memo->content())) || pinned_ != args_.memo->pinned();
}

QString CaptureSheetController::sourceForNewDot() const {
  if (args_.source) return *args_.source;
  return args_.startVoiceOnOpen ? QStringLiteral("voice") : QStringLiteral("app");
}

void CaptureSheetController::toast(const QString& message, DSToastOptions options) {
  if (services_.toast) {
    services_.toast(message, std::move(options));
  } else {
    DSToast::show(message, std::move(options));
  }
}

// Editor ----------------------------------------------------------------------

void CaptureSheetController::editorEdited(const QString& text, int selectionStart, int selectionEnd) {
  guarded("editorEdited", [&] {
    const bool textChanged = text != text_;
    if (!textChanged && selectionStart == selectionStart_ && selectionEnd == selectionEnd_) return;
    text_ = text;
    selectionStart_ = std::min(selectionStart, selectionEnd);
    selectionEnd_ = std::max(selectionStart, selectionEnd);
    valueChanged(textChanged);
  });
}

void CaptureSheetController::setEditorValue(const QString& text, int caret) {
  const bool textChanged = text != text_;
  text_ = text;
  selectionStart_ = selectionEnd_ = caret;
  emit editorReplaced();
  valueChanged(textChanged);
}

void CaptureSheetController::valueChanged(bool /*textChanged*/) {
  tagQuery_ = connect::TagInput::activeQuery(editorValue());
  if (touchesDraft()) restartDraftTimer();
  emit stateChanged();
}

void CaptureSheetController::restartDraftTimer() {
  cancelDraftTimer();
  QPointer<CaptureSheetController> self(this);
  draftTimer_ = timers_->start(kDraftDelayMs, [self] {
    if (!self) return;
    self->draftTimer_.reset();
    guarded("saveDraft", [&] { self->settings().saveDraft(self->text_); });
  });
}

void CaptureSheetController::cancelDraftTimer() {
  if (draftTimer_) timers_->cancel(*draftTimer_);
  draftTimer_.reset();
}

void CaptureSheetController::clearDraftQuietly() {
  cancelDraftTimer();
  if (touchesDraft()) guarded("clearDraft", [&] { settings().clearDraft(); });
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
  guarded("clear", [&] {
    pastedText_.reset();
    textBeforePaste_.reset();
    setEditorValue(QString(), 0);
  });
}

void CaptureSheetController::insertTagSign() {
  guarded("insertTag", [&] {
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

void CaptureSheetController::applyTag(const QString& tag) {
  guarded("applyTag", [&] {
    DSHaptics::selection();
    const auto next = connect::TagInput::applyAtCaret(editorValue(), tag.toStdU16String());
    if (next) setEditorValue(QString::fromStdU16String(next->text), next->selectionEnd);
    emit focusRequested();
  });
}

// Start-up ----------------------------------------------------------------------

void CaptureSheetController::startup() {
  guarded("startup", [&] {
    if (!shown_ || started_) return;
    started_ = true;
    if (args_.startVoiceOnOpen) toggleVoice();
    if (autoPasteOnOpen_ && clipboardMayHaveNewText()) {
      QPointer<CaptureSheetController> self(this);
      waitSheetSettled([self] {
        if (!self) return;
        self->checkAutoPaste();
        self->afterAutoPaste();
      });
    } else {
      afterAutoPaste();
    }
  });
}

void CaptureSheetController::afterAutoPaste() {
  if (!shown_ || args_.startVoiceOnOpen) return;
  focusAndShowKeyboard();
}

void CaptureSheetController::focusAndShowKeyboard() {
  emit focusRequested();
  QPointer<CaptureSheetController> self(this);
  for (int ms : {kFocusRetry1Ms, kFocusRetry2Ms}) {
    focusTimers_.push_back(timers_->start(ms, [self] {
      if (self && self->shown_) emit self->focusRetry();
    }));
  }
}

bool CaptureSheetController::clipboardMayHaveNewText() {
  try {
    platform::Clipboard* clipboard = services_.clipboard;
    std::unique_ptr<platform::QtClipboard> system;
    if (!clipboard) {
      system = std::make_unique<platform::QtClipboard>();
      clipboard = system.get();
    }
    if (!clipboard->hasText()) return false;
    pasteboardCount_ = services_.pasteboardChangeCount ? services_.pasteboardChangeCount()
                                                       : NativeCaptureBridge::instance().pasteboardChangeCount();
    if (!pasteboardCount_) return true;
    const auto stored = settings().readLastPasteboardChange();
    return !stored || *stored != *pasteboardCount_;
  } catch (const std::exception& e) {
    qDebug().noquote() << "[CaptureSheet] clipboard check failed:" << e.what();
    return false;
  }
}

void CaptureSheetController::sheetSettled() {
  settled_ = true;
  if (!settleTimer_) return;
  timers_->cancel(*settleTimer_);
  settleTimer_.reset();
  QPointer<CaptureSheetController> self(this);
  auto then = std::move(afterSettle_);
  afterSettle_ = nullptr;
  timers_->start(kSettleExtraMs, [self, then] {
    if (self && then) then();
  });
}

void CaptureSheetController::waitSheetSettled(std::function<void()> then) {
  QPointer<CaptureSheetController> self(this);
  if (settled_) {
    timers_->start(kSettleExtraMs, [self, then] {
      if (self && then) then();
    });
    return;
  }
  afterSettle_ = std::move(then);
  settleTimer_ = timers_->start(kSettleLimitMs, [self] {
    if (!self) return;
    self->settleTimer_.reset();
    auto next = std::move(self->afterSettle_);
    self->afterSettle_ = nullptr;
    self->timers_->start(kSettleExtraMs, [self, next] {
      if (self && next) next();
    });
  });
}

void CaptureSheetController::checkAutoPaste() {
  guarded("autoPaste", [&] {
    if (!shown_ || args_.memo || !settings().autoPaste()) return;
    platform::Clipboard* clipboard = services_.clipboard;
    std::unique_ptr<platform::QtClipboard> system;
    if (!clipboard) {
      system = std::make_unique<platform::QtClipboard>();
      clipboard = system.get();
    }
    const QString raw = clipboard->text();
    // Stored before any skip rule: a skipped clipboard is not read again
    // until its change count moves.
    if (pasteboardCount_) settings().saveLastPasteboardChange(*pasteboardCount_);
    const QString clip = trimmed(raw);
    if (clip.isEmpty()) return;
    if (clip == trimmed(settings().readLastAutoPasted())) return;
    if (text_.contains(clip)) return;
    settings().saveLastAutoPasted(clip);
    if (!shown_) return;
    textBeforePaste_ = text_;
    pastedText_ = clip;
    const QString next = text_.isEmpty() ? clip : text_ + QLatin1Char('\n') + clip;
    setEditorValue(next, static_cast<int>(next.size()));
  });
}

void CaptureSheetController::undoAutoPaste() {
  guarded("undo", [&] {
    if (!textBeforePaste_) return;
    DSHaptics::light();
    const QString before = *textBeforePaste_;
    textBeforePaste_.reset();
    pastedText_.reset();
    setEditorValue(before, static_cast<int>(before.size()));
  });
}

// Dictation -------------------------------------------------------------------------

void CaptureSheetController::setListening(bool value) {
  if (listening_ == value) return;
  listening_ = value;
  emit stateChanged();
}

void CaptureSheetController::toggleVoice() {
  guarded("toggleVoice", [&] {
    if (listening_) {
      stopVoice();
      return;
    }
    DSHaptics::medium();
    if (speechAvailable_) {
      continueVoice();
      return;
    }
    platform::SpeechRecognizer& speech = services_.speech ? *services_.speech : platform::speechRecognizer();
    QPointer<CaptureSheetController> self(this);
    speech.initialize(
        [self](const platform::SpeechError&) {
          if (self) self->setListening(false);
        },
        [self](const QString& status) {
          if (self && (status == QLatin1String(platform::speech_status::kDone) ||
                       status == QLatin1String(platform::speech_status::kNotListening))) {
            self->setListening(false);
          }
        },
        [self](bool available) {
          if (!self) return;
          self->speechAvailable_ = available;
          guarded("voice", [&] { self->continueVoice(); });
        });
  });
}

void CaptureSheetController::continueVoice() {
  if (!speechAvailable_) {
    DSHaptics::light();
    DSToastOptions options;
    options.icon = QStringLiteral("mic_off");
    options.accentColor = DSContext::current().danger;
    toast(qstr(S{}.capture_voice_unavailable()), std::move(options));
    return;
  }
  if (!shown_) return;
  voiceBase_ = text_;
  voicePartial_.clear();
  setListening(true);
  listenOnce(true);
}

void CaptureSheetController::listenOnce(bool onDevice) {
  platform::SpeechRecognizer& speech = services_.speech ? *services_.speech : platform::speechRecognizer();
  platform::SpeechListenOptions options;
  options.localeId = services_.localeTag;
  options.onDevice = onDevice;
  QPointer<CaptureSheetController> self(this);
  speech.listen(
      options,
      [self](const platform::SpeechResult& result) {
        if (self) guarded("result", [&] { self->applyResult(result.recognizedWords, result.finalResult); });
      },
      [self, onDevice](std::exception_ptr error) {
        if (!self || !error) return;
        qDebug().noquote() << "[CaptureSheet] listen failed:" << qstr(describeError(error));
        if (onDevice) {
          guarded("listen", [&] { self->listenOnce(false); });
        } else {
          self->setListening(false);
        }
      });
}

void CaptureSheetController::applyResult(const QString& words, bool final) {
  if (!shown_) return;
  voicePartial_ = words;
  QString next = voiceBase_;
  if (!voiceBase_.isEmpty() && !voiceBase_.back().isSpace()) next += QLatin1Char(' ');
  next += voicePartial_;
  setEditorValue(next, static_cast<int>(next.size()));
  if (final) {
    voiceBase_ = next;
    voicePartial_.clear();
  }
}

void CaptureSheetController::stopVoice() {
  guarded("stopVoice", [&] { stopVoiceThen(nullptr); });
}

void CaptureSheetController::stopVoiceThen(std::function<void()> then) {
  DSHaptics::light();
  platform::SpeechRecognizer& speech = services_.speech ? *services_.speech : platform::speechRecognizer();
  QPointer<CaptureSheetController> self(this);
  speech.stop([self, then] {
    if (!self) return;
    self->setListening(false);
    if (then) then();
  });
}

// Save ------------------------------------------------------------------------------

void CaptureSheetController::save() {
  guarded("save", [&] {
    if (trimmed(text_).isEmpty() || saving_ || saveQueued_ || closing_ || !shown_) return;
    if (listening_) {
      // Raised before the wait, so a second tap meanwhile does nothing.
      saveQueued_ = true;
      emit stateChanged();
      QPointer<CaptureSheetController> self(this);
      stopVoiceThen([self] {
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
  if (text.isEmpty() || saving_ || !shown_) {
    emit stateChanged();
    return;
  }
  saving_ = true;
  emit stateChanged();
  try {
    MemoStore& memos = store();
    Memo result;
    if (!args_.memo) {
      if (!stored_) {
        stored_ = memos.add(utf8(text), utf8(sourceForNewDot()));
        // The dot is stored: the draft goes now, even if pinning fails below.
        clearDraftQuietly();
      } else if (utf8(text) != stored_->content()) {
        // A retry after a failed pin: the text was edited meanwhile.
        memos.updateContent(stored_->id(), utf8(text));
        stored_ = stored_->copyWith(stored_->pinned(), utf8(text));
      }
      result = *stored_;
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
    guarded("autoBackup", [&] {
      if (services_.autoBackup) {
        services_.autoBackup();
      } else {
        cloudBackupProvider().autoBackupIfDue();
      }
    });
    DSHaptics::medium();
    if (shown_) finish(result);
  } catch (const std::exception& e) {
    qDebug().noquote() << "[CaptureSheet] save failed:" << e.what();
    if (!shown_) return;
    DSHaptics::light();
    DSToastOptions options;
    options.accentColor = DSContext::current().danger;
    toast(QString::fromUtf8(e.what()), std::move(options));
    saving_ = false;
    emit stateChanged();
  }
}

// Close -----------------------------------------------------------------------------

void CaptureSheetController::requestClose() {
  guarded("close", [&] {
    if (!shown_ || closing_ || awaitingKeepDraft_) return;
    if (listening_) {
      closing_ = true;
      QPointer<CaptureSheetController> self(this);
      stopVoiceThen([self] {
        if (!self) return;
        self->closing_ = false;
        guarded("close", [&] { self->continueClose(); });
      });
      return;
    }
    continueClose();
  });
}

void CaptureSheetController::continueClose() {
  if (!shown_) return;
  if (args_.memo) {
    finish(std::nullopt);
    return;
  }
  if (trimmed(text_).isEmpty()) {
    clearDraftQuietly();
    finish(std::nullopt);
    return;
  }
  cancelDraftTimer();
  awaitingKeepDraft_ = true;
  emit askKeepDraft();
}

void CaptureSheetController::resolveKeepDraft(bool keep) {
  guarded("keepDraft", [&] {
    if (!awaitingKeepDraft_) return;
    awaitingKeepDraft_ = false;
    if (!shown_) return;
    cancelDraftTimer();
    if (touchesDraft()) {
      if (keep) {
        settings().saveDraft(text_);
      } else {
        settings().clearDraft();
      }
    } else if (keep && settings().readDraft().isEmpty()) {
      // An opener's text is kept only where it replaces no draft.
      settings().saveDraft(text_);
    }
    finish(std::nullopt);
  });
}

void CaptureSheetController::finish(std::optional<Memo> result) {
  if (!shown_) return;
  sheetGone();
  emit closed(result ? QVariant(memoToVariant(*result)) : QVariant());
  if (onClosed) onClosed(std::move(result));
}

void CaptureSheetController::sheetGone() {
  if (!shown_) return;
  shown_ = false;
  // A change not yet stored as draft is not stored.
  cancelDraftTimer();
  for (int id : focusTimers_) timers_->cancel(id);
  focusTimers_.clear();
  if (settleTimer_) timers_->cancel(*settleTimer_);
  settleTimer_.reset();
  afterSettle_ = nullptr;
  if (listening_) {
    guarded("stop", [&] {
      platform::SpeechRecognizer& speech = services_.speech ? *services_.speech : platform::speechRecognizer();
      speech.stop(nullptr);
    });
    listening_ = false;
  }
}

// ---- opening -----------------------------------------------------------------------

QVariantMap memoToVariant(const Memo& memo) {
  auto opt = [](const OptText& t) { return t ? QVariant(qstr(*t)) : QVariant(); };
  return {{QStringLiteral("id"), qstr(memo.id())},
          {QStringLiteral("content"), qstr(memo.content())},
          {QStringLiteral("createTime"), opt(memo.createTime())},
          {QStringLiteral("updateTime"), opt(memo.updateTime())},
          {QStringLiteral("stickTime"), opt(memo.stickTime())},
          {QStringLiteral("pinned"), memo.pinned()},
          {QStringLiteral("source"), opt(memo.source())},
          {QStringLiteral("parentId"), opt(memo.parentId())}};
}

namespace {
QPointer<CaptureSheetController> pendingController;
}

QObject* CaptureSheets::open(QQuickItem* context, CaptureSheetController* controller) {
  if (!context || !controller) return nullptr;
  QQmlEngine* engine = qmlEngine(context);
  if (!engine) return nullptr;
  auto* component = new QQmlComponent(
      engine, QUrl(QStringLiteral("qrc:/qt/qml/Velmor/ui/capture/CaptureSheet.qml")), controller);
  if (component->isError()) {
    qDebug().noquote() << "[CaptureSheet] cannot load:" << component->errorString();
    delete controller;
    return nullptr;
  }
  QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
  pendingController = controller;
  DSSheetRequest* request =
      DSSheets::showDSSheet(context, component, DSSheetOptions{/*enableDrag*/ false, /*isDismissible*/ false});
  pendingController = nullptr;
  if (!request) {
    delete controller;
    return nullptr;
  }
  // The sheet's request owns the controller; it goes with the popup.
  controller->setParent(request);
  QPointer<DSSheetRequest> guard(request);
  QObject::connect(controller, &CaptureSheetController::closed, request,
                   [guard](const QVariant& result) {
                     if (guard) guard->close(result);
                   });
  QObject::connect(request, &DSSheetRequest::finished, controller, &CaptureSheetController::sheetGone);
  // The popup reports the end of its opening animation; the paste waits for it.
  if (QObject* popup = request->parent()) {
    if (popup->metaObject()->indexOfSignal("opened()") >= 0) {
      QObject::connect(popup, SIGNAL(opened()), controller, SLOT(sheetSettled()));
    }
  }
  return request;
}

CaptureSheetController* CaptureSheets::takePending() const {
  CaptureSheetController* controller = pendingController.data();
  pendingController = nullptr;
  return controller;
}

QObject* CaptureSheets::show(QQuickItem* context, const QString& memoId, const QVariantMap& options) const {
  try {
    CaptureSheetArgs args;
    if (!memoId.isEmpty()) {
      args.memo = AppData::store().byId(memoId.toStdString());
      if (!args.memo) return nullptr;
    }
    const QVariant initial = options.value(QStringLiteral("initialText"));
    if (initial.isValid() && !initial.isNull()) args.initialText = initial.toString();
    const QVariant source = options.value(QStringLiteral("source"));
    if (source.isValid() && !source.isNull() && !source.toString().isEmpty()) args.source = source.toString();
    args.startVoiceOnOpen = options.value(QStringLiteral("startVoiceOnOpen")).toBool();
    return open(context, new CaptureSheetController(std::move(args), {}));
  } catch (const std::exception& e) {
    qDebug().noquote() << "[CaptureSheet] open failed:" << e.what();
    return nullptr;
  }
}

QCoro::Task<std::optional<Memo>> showCaptureSheet(QQuickItem* context, std::optional<Memo> memo,
                                                  CaptureSheetOptions options, CaptureServices services) {
  CaptureSheetArgs args{std::move(memo), std::move(options.initialText), std::move(options.source),
                        options.startVoiceOnOpen};
  auto* controller = new CaptureSheetController(std::move(args), std::move(services));
  auto saved = std::make_shared<std::optional<Memo>>();
  controller->onClosed = [saved](std::optional<Memo> result) { *saved = std::move(result); };
  QPointer<DSSheetRequest> request(qobject_cast<DSSheetRequest*>(CaptureSheets::open(context, controller)));
  if (!request) co_return std::nullopt;
  const QVariant finished = co_await DSSheetRequest::waitFor(request);
  Q_UNUSED(finished);
  co_return *saved;
}

}  // namespace velmor::app
