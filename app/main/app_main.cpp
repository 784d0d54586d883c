#include "main/app_main.h"

#include <QCoreApplication>
#include <QDebug>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>

#include <memory>

#include "capture/native_capture_bridge.h"
#include "config/app_global.h"
#include "data/app_data.h"
#include "data/data_unavailable_app.h"
#include "data/first_frame.h"
#include "kit/provider_scope.h"
#include "l10n/localized_strings.h"
#include "launch_screen/launch_screen.h"
#include "link_source/link_source.h"
#include "log/log.h"
#include "main/root_controller.h"
#include "quick_window/window_progress.h"
#include "velmor_data/memo_store.h"

namespace velmor::app {

namespace {

// What start-up keeps alive: the engine of the screen on show and, while the
// fallback is up, its controller.
struct Running {
  HostServices* host = nullptr;
  std::unique_ptr<QQmlApplicationEngine> fallbackEngine;
  std::unique_ptr<DataUnavailableApp> fallback;
  std::unique_ptr<QQmlApplicationEngine> rootEngine;
};

Running& running() {
  static Running r;
  return r;
}

void removeLaunchScreen() {
  if (auto* launch = running().host->launchScreen) launch->remove();
}

QObject* firstRoot(QQmlApplicationEngine& engine) {
  const auto roots = engine.rootObjects();
  return roots.isEmpty() ? nullptr : roots.first();
}

void showFallback(const QString& detail);
bool mainSteps();

// The fallback's retry: open the data, then run start-up again, which
// replaces the fallback by the root view. Another DataUnavailable leaves
// everything as it is.
void retry() {
  try {
    AppData::init();
  } catch (const DataUnavailable& e) {
    qCDebug(velmor::log::category("AppData")).noquote() << "still unavailable:" << QString::fromStdString(e.cause());
    return;
  }
  mainSteps();
}

void showFallback(const QString& detail) {
  auto& r = running();
  r.fallback = std::make_unique<DataUnavailableApp>(detail, retry, r.host->systemLanguage);
  r.fallbackEngine = std::make_unique<QQmlApplicationEngine>();
  prepareEngine(*r.fallbackEngine);
  r.fallbackEngine->setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(r.fallback.get())}});
  r.fallbackEngine->load(QUrl(QStringLiteral("qrc:/qt/qml/Velmor/data/DataUnavailableView.qml")));
}

// Opens the data; on DataUnavailable shows the fallback and yields false.
// Other errors pass through.
bool openDataOrShowError() {
  try {
    AppData::init();
    return true;
  } catch (const DataUnavailable& e) {
    removeLaunchScreen();
    showFallback(QString::fromStdString(e.cause()));
    return false;
  }
}

// Steps 4 to 8 of start-up, once the data is open.
bool mainSteps() {
  auto& r = running();
  NativeCaptureBridge::instance().init(&AppData::store());
  // The home screen listens to the host's links.
  ProviderScope::current().provide<platform::LinkSource>(r.host->linkSource);
  // Pointer resampling and edge-to-edge system bars are phone settings; a
  // desktop window has neither.
  // What the providers read after their first screenful waits for the first
  // frame (first_frame.h).
  firstframe::hold();
  r.rootEngine = createRootView(*r.host);
  if (!r.rootEngine || !firstRoot(*r.rootEngine)) {
    firstframe::shown();
    throw std::runtime_error("the root view did not load");
  }
  if (auto* window = qobject_cast<QQuickWindow*>(firstRoot(*r.rootEngine))) {
    platform::reportWindowProgress(*window);
    // Emitted on the render thread: handled on this one.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, QCoreApplication::instance(), [] { firstframe::shown(); },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
  } else {
    firstframe::shown();
  }
  removeLaunchScreen();
  // The fallback (after a successful retry) goes once the root view is up.
  if (r.fallbackEngine) {
    r.fallbackEngine->deleteLater();
    r.fallbackEngine.release();
    r.fallback.release()->deleteLater();
  }
  return true;
}

}  // namespace

void tearDown() {
  auto& r = running();
  r.rootEngine.reset();
  r.fallbackEngine.reset();
  r.fallback.reset();
  AppData::stop();
  // What the sheets kept as the quit began (a draft) is written out.
  if (platform::PreferenceStore* prefs = AppGlobal::prefs()) prefs->flush();
  ProviderScope::current().clear();
}

int appMain(HostServices& host) {
  static const bool cleanupAdded = [] {
    qAddPostRoutine(tearDown);
    return true;
  }();
  Q_UNUSED(cleanupAdded);
  auto& r = running();
  r.host = &host;
  r.rootEngine.reset();
  r.fallbackEngine.reset();
  r.fallback.reset();
  try {
    if (host.launchScreen) host.launchScreen->hold();
    AppGlobal::init();
    if (!openDataOrShowError()) return 0;
    mainSteps();
    return 0;
  } catch (const std::exception& e) {
    qCCritical(velmor::log::category("AppData")).noquote() << "start-up failed:" << QString::fromStdString(e.what());
    return 1;
  }
}

QObject* currentWindow() {
  auto& r = running();
  if (r.rootEngine) return firstRoot(*r.rootEngine);
  if (r.fallbackEngine) return firstRoot(*r.fallbackEngine);
  return nullptr;
}

}  // namespace velmor::app
