// The host program: the Qt application, single instance, the launch screen,
// the native end of the capture channel, and the App library it runs.
#include <QDebug>
#include <QGuiApplication>
#include <QLocale>
#include <QPointer>
#include <QWindow>

#include <optional>

#include "app_group/app_group.h"
#include "base/broken_pipes.h"
#include "capture_host.h"
#include "channels/plugin_registrar.h"
#include "clipboard/qt_clipboard.h"
#include "ds/components/ds_toast.h"
#include "launch_screen/splash_launch_screen.h"
#include "link_source/link_source.h"
#include "link_source/single_instance.h"
#include "log/log.h"
#include "main/app_main.h"
#include "portwick/portwick_plugin.h"
#include "quick_window/display_end.h"
#include "quick_window/emoji_font.h"
#include "quick_window/renderer_choice.h"
#include "quit_signals.h"
#include "standard_dirs/standard_dirs.h"
#include "state/store_providers.h"
#include "system_settings/system_settings.h"
#include "widget_center/widget_center.h"

namespace {

// The one request on the command line: "--new-dot", a URL, or nothing.
QString requestOf(const QStringList& arguments) {
  for (int i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    if (a == velmor::platform::SingleInstance::kNewDotRequest || a.contains(QLatin1String(":"))) return a;
  }
  return {};
}

// A link that is not a capture request is for the app's link source.
std::optional<QString> launchLink(const QString& request) {
  if (request.isEmpty() || velmor::host::CaptureHost::captureRequestFrom({QString(), request})) {
    return std::nullopt;
  }
  return request;
}

// Keeps the start's own request in the queue (as if handed over); false
// when it cannot, and it stays the launch request.
bool keptInQueue(velmor::platform::HandOverQueue& queue, const QString& request) {
  try {
    return queue.take(queue.put(request));
  } catch (const std::exception& e) {
    qCWarning(velmor::log::category("Host")).noquote() << "the shared text is not kept:" << e.what();
    return false;
  }
}

void bringForward() {
  if (auto* window = qobject_cast<QWindow*>(velmor::app::currentWindow())) {
    window->show();
    window->raise();
    window->requestActivate();
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A write that nobody reads any more (standard error of a terminal that
  // closed, a peer that went) fails; the app runs on.
  velmor::posix::outliveBrokenPipes();
  // A logout's SIGTERM, or Ctrl+C, quits as closing the window does, also
  // one that comes while the program starts: it waits until it can be
  // taken, and the quit runs once the event loop does.
  velmor::host::QuitSignals::holdUntilTaken();
  velmor::platform::chooseRendererForThisMachine();
  QGuiApplication app(argc, argv);
  velmor::host::QuitSignals quitSignals([] { QCoreApplication::quit(); });
  // The display ending under the app (its X server gone) ends it wherever
  // it stands: the quit runs first, as the event loop's end would run it.
  velmor::platform::quitWhenDisplayEnds(&velmor::app::tearDown);
  QGuiApplication::setApplicationName(QStringLiteral("velmor"));
  QGuiApplication::setApplicationDisplayName(QStringLiteral("velmor"));
  QGuiApplication::setDesktopFileName(QStringLiteral("velmor"));

  QStringList arguments = QGuiApplication::arguments();
  QString request = requestOf(arguments);

  velmor::platform::LinuxStandardDirs dirs;
  std::optional<velmor::platform::SingleInstance> instance;
  try {
    // One app per store, however each start was made.
    const auto store = velmor::platform::LinuxAppGroup().containerPath(velmor::platform::kVelmorAppGroupId);
    instance.emplace(velmor::platform::SingleInstance::defaultSocketPath(dirs, store.value_or(QString())),
                     velmor::platform::SingleInstance::defaultQueueFolder(dirs), store.value_or(QString()));
    const auto role = [&] {
      const velmor::host::QuitSignals::EndAtOnce handingOver;
      return instance->start(request);
    }();
    switch (role) {
      case velmor::platform::SingleInstance::Role::Secondary:
        return 0;
      case velmor::platform::SingleInstance::Role::Busy:  // told; a second app on the same store is worse
        return 1;
      case velmor::platform::SingleInstance::Role::Primary:
        break;
    }
  } catch (const std::exception& e) {
    qCCritical(velmor::log::category("Host")).noquote() << "cannot start:" << e.what();
    return 1;
  }
  // A shared text waits in the queue until its sheet is done, as those of
  // later starts do: taken there by the process before this one (which then
  // ended), or put there now. Any other request is this start's own.
  if (velmor::host::CaptureHost::holdsUserText(request) &&
      (instance->launchRequestKept() || keptInQueue(instance->queue(), request))) {
    arguments = QStringList{arguments.value(0)};
    request.clear();
  }

  velmor::platform::preferColourEmoji();

  velmor::platform::QtClipboard clipboard;
  velmor::host::CaptureHost capture(clipboard);
  capture.setInitialCapture(velmor::host::CaptureHost::captureRequestFrom(arguments));
  capture.setReloadWidgets([] {
    try {
      const auto group = velmor::platform::LinuxAppGroup().containerPath(velmor::platform::kVelmorAppGroupId);
      if (group) velmor::platform::FileWidgetCenter(*group).reloadAllTimelines();
    } catch (const std::exception& e) {
      qCDebug(velmor::log::category("Host")).noquote() << "reloadWidgets failed:" << e.what();
    }
  });

  // The host's plug-ins, registered once for the life of the process.
  velmor::platform::DesktopSystemSettings systemSettings;
  velmor::platform::PluginRegistrar plugins;
  // Settings that do not open are told in the app's toast.
  velmor::portwick::PortwickPlugin::registerWith(plugins, systemSettings,
                                                 [](const QString& message) { velmor::app::DSToast::show(message); });

  // Requests of later starts wait in the queue until the home screen is
  // done with them.
  velmor::platform::LinkSource links(launchLink(request), &instance->queue(),
                                     &velmor::host::CaptureHost::holdsUserText);
  QObject::connect(&*instance, &velmor::platform::SingleInstance::requestReceived, &app, [&](const QString& name) {
    if (!name.isEmpty()) links.taken(name);
    bringForward();
  });

  // An ending process takes no more requests: a start from now on shows its
  // own window instead of handing its request to this one. What it had not
  // done with stays in the queue for the next start.
  QObject::connect(&app, &QCoreApplication::aboutToQuit, &*instance, &velmor::platform::SingleInstance::stop);
  QObject::connect(&app, &QCoreApplication::aboutToQuit, &links, &velmor::platform::LinkSource::stopSettling);
  // The display's end never gets back here, so the notes that the quit
  // kept on the requests are written out by the quit itself.
  velmor::platform::quitWhenDisplayEnds([links = QPointer<velmor::platform::LinkSource>(&links)] {
    velmor::app::tearDown();
    if (links) links->flushWrites();
  });

  // Closing the launch screen quits as closing the window does, also a
  // close that the start's held event loop sees only after the removal.
  velmor::platform::SplashLaunchScreen splash([] { QCoreApplication::quit(); });
  splash.hold();

  velmor::app::HostServices services;
  services.launchScreen = &splash;
  services.linkSource = &links;
  const QLocale system = QLocale::system();
  services.systemLanguage = QLocale::languageToCode(system.language());
  services.preferredLocales = system.uiLanguages();

  // A store change re-reads the list on a worker: the window keeps drawing.
  velmor::app::StoreQueryProvider::setReadsOffUiThread(true);
  if (const int rc = velmor::app::appMain(services); rc != 0) return rc;
  return QGuiApplication::exec();
}
