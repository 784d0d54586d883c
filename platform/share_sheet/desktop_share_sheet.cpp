/*
 * Runs the desktop share flow: share() opens a QML popup through the openSheet hook, then loops
 * taking a row from the panel and running save-a-copy, open-with or copy, either showing a failure
 * line and waiting for another row or closing the sheet and returning the result. ShareSheetChoice
 * is the state the coroutine and the QML share: choose() sets busy until showLine() clears it, and
 * closeAfterDelay() disables the rows. Every system step goes through Hooks, whose systemHooks()
 * defaults try the desktop portal first and fall back to the app's own dialog, a free name or
 * xdg-open.
 */
#include "share_sheet/desktop_share_sheet.h"

#include <QClipboard>
#include <QCoro/QCoroSignal>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QUrl>

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "file_dialog/file_dialog.h"
#include "log/log.h"
#include "strings/platform_strings.h"

namespace velmor::platform {

// Ignored once the sheet has closed, while an earlier tap is still being handled, or once closing
// is scheduled, so a double tap gives a single chosen(); busy_ is cleared only by showLine().
void ShareSheetChoice::choose(int action) {
  if (closed_ || busy_ || closeAfter_ >= 0) return;
  busy_ = true;
  emit changed();
  emit chosen(action);
}

// Runs once, since both the QML onClosed and the sheet's destroyed signal lead here; chosen(0)
// maps to dismissed in actionOf and wakes any waiting nextChoice().
void ShareSheetChoice::closed() {
  if (closed_) return;
  closed_ = true;
  emit chosen(0);
}

void ShareSheetChoice::showLine(const QString& text) {
  line_ = text;
  busy_ = false;
  emit changed();
}

// Negative delays clamp to 0; a non-negative closeAfter_ disables the rows through their binding
// and makes choose() a no-op, while closeRequested starts the QML timer.
void ShareSheetChoice::closeAfterDelay(int delayMs) {
  if (closed_) return;
  closeAfter_ = std::max(0, delayMs);
  emit changed();
  emit closeRequested(closeAfter_);
}

// Tries the suggested name, then numbered names while each exists: with photo.jpg and photo
// (1).jpg taken it returns photo (2).jpg. The base is completeBaseName, so archive.tar.gz becomes
// archive.tar (1).gz.
QString freeNameIn(const QString& folder, const QString& suggestedName) {
  QDir().mkpath(folder);
  const QFileInfo info(suggestedName);
  const QString base = info.completeBaseName();
  const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
  QString path = QDir(folder).filePath(suggestedName);
  for (int n = 1; QFileInfo::exists(path) && n < 10000; ++n) {
    path = QDir(folder).filePath(base + QStringLiteral(" (%1)").arg(n) + suffix);
  }
  return path;
}

namespace {

// Placement: x stays 8 px inside the host, centred over anchorRect when anchored; y sits above the
// anchor when at least 8 px remain, else below it, or 24 px above the bottom when not anchored.
// Example: host 400 wide, anchor at x 350 and 40 wide gives 370 − 110 = 260, clamped to 400 − 220
// − 8 = 172.
constexpr auto kSheetQml = R"QML(
import QtQuick
import QtQuick.Controls.Basic

Popup {
    id: sheet
    objectName: "shareSheet"
    required property Item hostItem
    required property QtObject choice
    required property var labels
    property rect anchorRect
    property bool anchored: false
    parent: hostItem
    modal: true
    dim: true
    // Takes the keys while open, so Escape closes it.
    focus: true
    padding: 6
    width: 220
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // The host goes first when the window closes under the sheet.
    readonly property real hostWidth: hostItem ? hostItem.width : width
    readonly property real hostHeight: hostItem ? hostItem.height : height
    x: Math.max(8, Math.min(hostWidth - width - 8,
                            anchored ? anchorRect.x + anchorRect.width / 2 - width / 2 : (hostWidth - width) / 2))
    y: {
        if (!anchored)
            return hostHeight - height - 24;
        const above = anchorRect.y - height - 8;
        return above >= 8 ? above : Math.min(hostHeight - height - 8, anchorRect.y + anchorRect.height + 8);
    }
    background: Rectangle {
        radius: 14
        color: sheet.palette.window
        border.color: sheet.palette.mid
        border.width: 1
    }
    contentItem: Column {
        objectName: "shareSheetActions"
        spacing: 2
        Repeater {
            model: [ { label: sheet.labels[0], action: 1 }, { label: sheet.labels[1], action: 2 }, { label: sheet.labels[2], action: 3 } ]
            delegate: ItemDelegate {
                required property var modelData
                width: 208
                text: modelData.label
                enabled: !sheet.choice.busy && sheet.choice.closeAfter < 0
                onClicked: sheet.choice.choose(modelData.action)
            }
        }
        // What became of the action: why it failed, or the confirmation of Copy.
        Text {
            objectName: "shareSheetLine"
            visible: text.length > 0
            width: 208
            leftPadding: 12
            rightPadding: 12
            topPadding: 6
            bottomPadding: 8
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            color: sheet.palette.windowText
            text: sheet.choice.line
        }
    }
    Timer {
        id: closing
        onTriggered: sheet.close()
    }
    Connections {
        target: sheet.choice
        function onCloseRequested(delayMs) {
            closing.interval = delayMs;
            closing.start();
        }
    }
    onClosed: choice.closed()
}
)QML";

// Makes `qml` in the engine of the request's item, owned by the caller;
// null when the item is in no window or the component fails (the reason is
// printed).
QObject* createInWindow(const ShareSheetRequest& request, const char* qml, const QVariantMap& properties) {
  QQuickItem* item = request.context.data();
  QQmlEngine* engine = item ? qmlEngine(item) : nullptr;
  if (!item || !item->window() || !engine) {
    qCDebug(velmor::log::category("ShareSheet")) << "no window to show the sheet in";
    return nullptr;
  }
  QQmlComponent component(engine);
  // The URL only names the inline source for error messages and relative URLs; nothing is read
  // from it.
  component.setData(QByteArray(qml), QUrl(QStringLiteral("velmor-share-sheet.qml")));
  QObject* made = component.createWithInitialProperties(properties);
  if (!made) {
    qCDebug(velmor::log::category("ShareSheet")) << "cannot show the sheet:" << component.errorString();
    return nullptr;
  }
  // Marked C++-owned so the QML engine never garbage-collects the popup; QmlShareSheetPanel
  // deletes it.
  QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
  return made;
}

// Rows 1 to 3 are the action numbers the QML Repeater passes to choose(); 0, sent by closed(), and
// any other value mean dismissed.
ShareSheetAction actionOf(int row) {
  switch (row) {
    case 1:
      return ShareSheetAction::savedCopy;
    case 2:
      return ShareSheetAction::opened;
    case 3:
      return ShareSheetAction::copied;
    default:
      return ShareSheetAction::dismissed;
  }
}

// The QML sheet above in the request's window, which goes with the panel.
// The sheet owns its choice, so that its bindings never outlive it.
class QmlShareSheetPanel : public ShareSheetPanel {
 public:
  QmlShareSheetPanel(ShareSheetChoice* choice, QObject* sheet) : choice_(choice), sheet_(sheet) {}

  ~QmlShareSheetPanel() override {
    // The sheet may already have been deleted elsewhere, in which case the QPointer is null.
    if (!sheet_) return;
    QMetaObject::invokeMethod(sheet_, "close");
    // Later: the flow may end inside one of the sheet's own signals.
    sheet_->deleteLater();
  }

  QCoro::Task<ShareSheetAction> nextChoice() override {
    // A closed sheet answers dismissed at once: its chosen(0) has already been emitted and would
    // never come again, so awaiting it would hang.
    if (!choice_ || choice_->isClosed()) co_return ShareSheetAction::dismissed;
    auto chosen = qCoro(choice_.data(), &ShareSheetChoice::chosen);
    const int row = co_await std::move(chosen);
    co_return actionOf(row);
  }

  // Both do nothing once the choice has gone with its sheet.
  void showLine(const QString& text) override {
    if (choice_) choice_->showLine(text);
  }
  void close(int delayMs) override {
    if (choice_) choice_->closeAfterDelay(delayMs);
  }

 private:
  QPointer<ShareSheetChoice> choice_;
  QPointer<QObject> sheet_;
};

QString text(PlatformText key) { return QString::fromUtf8(platformText(key)); }

std::unique_ptr<ShareSheetPanel> openQmlSheet(const ShareSheetRequest& request) {
  // Null, which makes share() return an empty result, when the request has no item or the item no
  // window.
  if (!request.context || !request.context->window()) return nullptr;
  // Made before the sheet because the required `choice` property must be set at creation; it is
  // released only once the sheet exists, so a failed component deletes it.
  auto choice = std::make_unique<ShareSheetChoice>();
  const QStringList labels = {text(PlatformText::shareSaveCopy), text(PlatformText::shareOpenWith),
                              text(PlatformText::shareCopy)};
  // hostItem is the window's contentItem, so the popup is placed against the whole window;
  // anchorRect counts only when anchored is true.
  QVariantMap properties{{QStringLiteral("hostItem"), QVariant::fromValue(request.context->window()->contentItem())},
                         {QStringLiteral("choice"), QVariant::fromValue<QObject*>(choice.get())},
                         {QStringLiteral("labels"), labels},
                         {QStringLiteral("anchored"), request.anchor.has_value()},
                         {QStringLiteral("anchorRect"), request.anchor.value_or(QRectF())}};
  QObject* sheet = createInWindow(request, kSheetQml, properties);
  if (!sheet) return nullptr;
  ShareSheetChoice* owned = choice.release();
  owned->setParent(sheet);
  // The sheet's `destroyed` comes before its children go.
  QObject::connect(sheet, &QObject::destroyed, owned, &ShareSheetChoice::closed);
  QMetaObject::invokeMethod(sheet, "open");
  return std::make_unique<QmlShareSheetPanel>(owned, sheet);
}

// The line of an action that failed; a copy that could not be saved with its
// cause where Qt has words for it in the UI language (its own file errors).
QString failureLine(ShareSheetAction action, int error) {
  // A failed open always says no program was found, and any other non-save action says the copy
  // failed; only a failed save can carry a cause.
  if (action == ShareSheetAction::opened) return text(PlatformText::shareNoProgram);
  if (action != ShareSheetAction::savedCopy) return text(PlatformText::shareCopyFailed);
  // QT_TRANSLATE_NOOP only marks the text; translate() below looks it up in the QIODevice context,
  // so Qt's own translation is used. error is an errno taken from a generic-category
  // std::system_error, else 0: ENOSPC adds a second line, while 0 or EIO gives the bare line.
  const char* cause = error == EACCES   ? QT_TRANSLATE_NOOP("QIODevice", "Permission denied")
                      : error == ENOSPC ? QT_TRANSLATE_NOOP("QIODevice", "No space left on device")
                      : error == ENOENT ? QT_TRANSLATE_NOOP("QIODevice", "No such file or directory")
                                        : nullptr;
  const QString line = text(PlatformText::shareSaveFailed);
  return cause ? line + QLatin1Char('\n') + QCoreApplication::translate("QIODevice", cause) : line;
}

constexpr auto kPortalService = "org.freedesktop.portal.Desktop";

// False when the session bus has no interface, or when the isServiceRegistered call fails and its
// reply holds no value.
bool portalRuns() {
  auto* bus = QDBusConnection::sessionBus().interface();
  return bus && bus->isServiceRegistered(QString::fromLatin1(kPortalService)).value();
}

}  // namespace

QCoro::Task<std::optional<QString>> chooseInQmlSaveDialog(const ShareSheetRequest& request, const QString& startFolder,
                                                          const QString& suggestedName) {
  FileDialogRequest dialog;
  dialog.mode = FileDialogRequest::Mode::save;
  const QString extension = QFileInfo(suggestedName).suffix();
  // A suggested name without a suffix gets no name filter.
  if (!extension.isEmpty()) dialog.nameFilters << nameFilterFor(extension);
  dialog.startFolder = startFolder;
  dialog.suggestedName = suggestedName;
  dialog.context = request.context;
  auto choosing = chooseInWindow(std::move(dialog));
  const std::optional<QString> chosen = co_await std::move(choosing);
  co_return chosen;
}

namespace {

// The portal's save dialog: the chosen path, empty when cancelled; nothing
// when no portal answers the call.
QCoro::Task<std::optional<QString>> chooseInPortal(const ShareSheetRequest& request, const QString& startFolder,
                                                   const QString& suggestedName) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  // Nothing when the session bus is down, so the caller falls back to the app's dialog.
  if (!bus.isConnected()) co_return std::nullopt;
  static int serial = 0;
  // The pid and a counter that only grows make the token unique per call; with the sender's unique
  // bus name it forms the request path the portal answers on. Example: unique name :1.42 becomes
  // 1_42, giving .../request/1_42/velmor_save_<pid>_<n>.
  const QString token = QStringLiteral("velmor_save_%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial);
  const QString sender = bus.baseService().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
  QString handle = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
  auto choice = std::make_unique<FileDialogChoice>();
  const QString service = QString::fromLatin1(kPortalService);
  const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
  // Response carries (uint, a{sv}) and is delivered by name to FileDialogChoice's portalResponse
  // slot, so this string must match that slot's signature.
  const char* slot = SLOT(portalResponse(uint, QVariantMap));
  // Listen before calling, so an answer cannot come before the listener.
  bus.connect(service, handle, requestInterface, QStringLiteral("Response"), choice.get(), slot);

  QString parentWindow;
  QQuickWindow* window = request.context ? request.context->window() : nullptr;
  // Only X11 gets a parent, in the portal's x11 form with the window id in hex: winId 0x3a00007
  // gives x11:3a00007. Other platforms send an empty parent.
  if (window && QGuiApplication::platformName() == QLatin1String("xcb")) {
    parentWindow = QStringLiteral("x11:%1").arg(window->winId(), 0, 16);
  }
  QDBusMessage call =
      QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/portal/desktop"),
                                     QStringLiteral("org.freedesktop.portal.FileChooser"), QStringLiteral("SaveFile"));
  QByteArray folder = QFile::encodeName(startFolder);
  folder.append('\0');  // the portal takes the folder as a NUL-terminated byte string
  call << parentWindow << QCoreApplication::translate("QFileDialog", "Save As")
       << QVariantMap{{QStringLiteral("handle_token"), token},
                      {QStringLiteral("modal"), true},
                      {QStringLiteral("current_name"), suggestedName},
                      {QStringLiteral("current_folder"), folder}};
  // Blocks for at most 10 s; the reply only acknowledges the request, and the user's answer comes
  // later as Response.
  const QDBusMessage reply = bus.call(call, QDBus::Block, 10000);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
    qCDebug(velmor::log::category("ShareSheet")) << "portal SaveFile failed:" << reply.errorMessage();
    bus.disconnect(service, handle, requestInterface, QStringLiteral("Response"), choice.get(), slot);
    co_return std::nullopt;
  }
  // Older portals answer on a path of their own.
  const QString answered = reply.arguments().front().value<QDBusObjectPath>().path();
  // Listening again on the returned path keeps the awaited signal reachable, since the listener on
  // the guessed path would never fire.
  if (!answered.isEmpty() && answered != handle) {
    bus.disconnect(service, handle, requestInterface, QStringLiteral("Response"), choice.get(), slot);
    handle = answered;
    bus.connect(service, handle, requestInterface, QStringLiteral("Response"), choice.get(), slot);
  }
  auto chosen = qCoro(choice.get(), &FileDialogChoice::chosen);
  // The awaited path is returned as it comes, so an empty one (a cancel) is still a value and
  // stops the fallback to the app's dialog.
  const QString path = co_await std::move(chosen);
  bus.disconnect(service, handle, requestInterface, QStringLiteral("Response"), choice.get(), slot);
  co_return path;
}

bool callPortalOpenFile(int fd) {
  QDBusMessage call = QDBusMessage::createMethodCall(
      QString::fromLatin1(kPortalService), QStringLiteral("/org/freedesktop/portal/desktop"),
      QStringLiteral("org.freedesktop.portal.OpenURI"), QStringLiteral("OpenFile"));
  // The empty first argument is the parent window; ask=true asks for the program chooser.
  call << QString() << QVariant::fromValue(QDBusUnixFileDescriptor(fd)) << QVariantMap{{QStringLiteral("ask"), true}};
  const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 10000);
  // Only an error reply counts as failure; a timeout also comes back as an error message.
  if (reply.type() == QDBusMessage::ErrorMessage) {
    qCDebug(velmor::log::category("ShareSheet")) << "portal OpenFile failed:" << reply.errorMessage();
    return false;
  }
  return true;
}

// xdg-open with the path: it ends with a status other than 0 when no program
// takes the file; one still running after a few seconds has handed it on.
QCoro::Task<bool> runDesktopOpener(const QString& path) {
  // Parented to the application: a program that outlives the wait keeps
  // running; the process object goes when it ends.
  QPointer<QProcess> process = new QProcess(QCoreApplication::instance());
  // deleteLater on finished frees the process object on whichever path it ends, including after
  // the coroutine has already returned true.
  QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
  process->setProgram(QStringLiteral("xdg-open"));
  process->setArguments({path});
  process->setStandardInputFile(QProcess::nullDevice());
  process->start();
  // A program that is missing fails inside start() or soon after it.
  while (process && process->state() == QProcess::Starting) {
    // Each wait lasts at most 5 s; a timeout leaves the loop with the state still Starting, which
    // the check below treats as not started.
    auto changing = qCoro(process.data(), &QProcess::stateChanged, std::chrono::seconds(5));
    if (!co_await std::move(changing)) break;
  }
  // The QPointer is null when the process object was deleted meanwhile.
  if (!process || process->state() != QProcess::Running) {
    qCDebug(velmor::log::category("ShareSheet")) << "xdg-open did not start";
    if (process) process->deleteLater();
    co_return false;
  }
  // Example: an opener that exits 0 within 5 s gives true, one that exits with 4 gives false, and
  // one still running at 5 s gives true.
  auto finishing = qCoro(process.data(), &QProcess::finished, std::chrono::seconds(5));
  const auto finished = co_await std::move(finishing);
  if (!finished) co_return true;  // still running: a program has the file
  const auto [exitCode, exitStatus] = *finished;
  const bool ok = exitStatus == QProcess::NormalExit && exitCode == 0;
  if (!ok) qCDebug(velmor::log::category("ShareSheet")) << "xdg-open ended with status" << exitCode;
  co_return ok;
}

}  // namespace

DesktopShareSheet::Hooks DesktopShareSheet::systemHooks() {
  Hooks hooks;
  hooks.openSheet = openQmlSheet;
  hooks.chooseSaveTarget = [](const ShareSheetRequest& request, const QString& startFolder,
                              const QString& suggestedName) -> QCoro::Task<QString> {
    // Made first, so the portal, the app's dialog and freeNameIn all start in an existing folder.
    QDir().mkpath(startFolder);
    if (portalRuns()) {
      auto viaPortal = chooseInPortal(request, startFolder, suggestedName);
      const std::optional<QString> chosen = co_await std::move(viaPortal);
      // A cancel in the portal returns its empty path here without showing the app's dialog; only
      // a portal call that failed falls through.
      if (chosen) co_return *chosen;
    }
    auto viaQml = chooseInQmlSaveDialog(request, startFolder, suggestedName);
    const std::optional<QString> chosen = co_await std::move(viaQml);
    if (chosen) co_return *chosen;
    // No dialog can be shown at all (no window, no portal): the copy goes
    // straight into the start folder under a free name.
    const QString path = freeNameIn(startFolder, suggestedName);
    qCDebug(velmor::log::category("ShareSheet")) << "no save dialog can be shown; saving to" << path;
    co_return path;
  };
  hooks.portalAvailable = portalRuns;
  hooks.portalOpenFile = callPortalOpenFile;
  hooks.openWithProgram = runDesktopOpener;
  hooks.setClipboard = [](QMimeData* data) { QGuiApplication::clipboard()->setMimeData(data); };
  return hooks;
}

DesktopShareSheet::DesktopShareSheet(Hooks hooks) : hooks_(std::move(hooks)) {}

QCoro::Task<ShareSheetResult> DesktopShareSheet::share(ShareSheetRequest request) {
  // The panel is destroyed on every return, which closes and deletes the sheet; the loop repeats
  // only after a failed action.
  std::unique_ptr<ShareSheetPanel> panel = hooks_.openSheet(request);
  if (!panel) co_return ShareSheetResult{};
  // GCC 12 mishandles temporaries inside a co_await expression: every task
  // is started in its own statement and awaited by name.
  for (;;) {
    auto choosing = panel->nextChoice();
    const ShareSheetAction action = co_await std::move(choosing);
    // Dismissed before any action succeeded gives the default result.
    if (action == ShareSheetAction::dismissed) co_return ShareSheetResult{};
    std::optional<ShareSheetResult> result;
    int error = 0;
    try {
      if (action == ShareSheetAction::savedCopy) {
        auto saving = saveCopy(request);
        result = co_await std::move(saving);
      } else if (action == ShareSheetAction::opened) {
        auto opening = openWith(request);
        result = co_await std::move(opening);
      } else {
        // copy() is synchronous, and like the other actions it throws on failure.
        result = copy(request);
      }
    } catch (const std::exception& e) {
      qCDebug(velmor::log::category("ShareSheet")) << "the action failed:" << e.what();
      const auto* system = dynamic_cast<const std::system_error*>(&e);
      // Only generic-category codes are kept for failureLine; any other exception leaves error 0,
      // so the line has no cause.
      if (system && system->code().category() == std::generic_category()) error = system->code().value();
    }
    if (!result) {
      // Said in the sheet, which stays for another choice.
      panel->showLine(failureLine(action, error));
      continue;
    }
    // Copy keeps its confirmation up for kConfirmationMs before closing; every other result closes
    // at once.
    if (result->action == ShareSheetAction::copied) {
      panel->showLine(text(PlatformText::shareCopied));
      panel->close(kConfirmationMs);
    } else {
      panel->close();
    }
    // Resumes once the sheet has gone.
    for (;;) {
      auto closing = panel->nextChoice();
      if (co_await std::move(closing) == ShareSheetAction::dismissed) break;
    }
    co_return *result;
  }
}

QCoro::Task<ShareSheetResult> DesktopShareSheet::saveCopy(const ShareSheetRequest& request) {
  // The start folder depends on the request's MIME type, and the suggested name is the source's
  // own file name.
  const QString startFolder = saveCopyStartFolder(request.mimeType);
  const QString suggestedName = QFileInfo(request.path).fileName();
  auto choosing = hooks_.chooseSaveTarget(request, startFolder, suggestedName);
  const QString target = co_await std::move(choosing);
  // Cancelled in the dialog: the sheet goes too.
  if (target.isEmpty()) co_return ShareSheetResult{};
  // May throw; share() catches it and shows the save failure with its errno cause where there is
  // one.
  hooks_.writeCopy(request.path, target);
  co_return ShareSheetResult{ShareSheetAction::savedCopy, target};
}

QCoro::Task<ShareSheetResult> DesktopShareSheet::openWith(const ShareSheetRequest& request) {
  if (hooks_.portalAvailable()) {
    // The portal refuses file:// addresses from a sandbox's point of view;
    // it takes an open descriptor instead.
    const int fd = ::open(QFile::encodeName(request.path).constData(), O_RDONLY | O_CLOEXEC);
    // Throwing here skips the xdg-open fallback, because the file cannot even be read.
    if (fd < 0) throw std::runtime_error("cannot open the file to share");
    const bool ok = hooks_.portalOpenFile(fd);
    ::close(fd);
    // The descriptor has been closed whether or not the call succeeded; a failed portal call falls
    // back to xdg-open with the path.
    if (ok) co_return ShareSheetResult{ShareSheetAction::opened, {}};
  }
  auto opening = hooks_.openWithProgram(request.path);
  // The exception becomes the no-program line in share().
  if (!co_await std::move(opening)) throw std::runtime_error("no program to open the file with");
  co_return ShareSheetResult{ShareSheetAction::opened, {}};
}

ShareSheetResult DesktopShareSheet::copy(const ShareSheetRequest& request) {
  auto data = std::make_unique<QMimeData>();
  // Image types carry the decoded image as well as the file URL, and a file that does not decode
  // fails the copy; other types carry only the URL.
  if (request.mimeType.startsWith(QLatin1String("image/"))) {
    const QImage image(request.path);
    if (image.isNull()) throw std::runtime_error("cannot read the image to copy");
    data->setImageData(image);
  }
  data->setUrls({QUrl::fromLocalFile(request.path)});
  // Released to the hook, which hands ownership to the clipboard.
  hooks_.setClipboard(data.release());
  return {ShareSheetAction::copied, {}};
}

}  // namespace velmor::platform
