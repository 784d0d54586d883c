#include "ui/home/launch_actions.h"

#include <QDebug>
#include <QRegularExpression>

#include "capture/native_capture_bridge.h"
#include "cloud/cloud_backup.h"
#include "data/app_data.h"
#include "kit/guard.h"
#include "kit/provider_scope.h"
#include "kit/qt_text.h"
#include "link_source/link_source.h"
#include "link_source/single_instance.h"
#include "log/log.h"
#include "state/settings_provider.h"
#include "ui/home/home_controller.h"
#include "ui/home/kept_share.h"
#include "ui/navigation/navigator.h"
#include "util/app_url.h"

namespace velmor::app {

QString printedLink(const QString& link) { return kit::qstr(AppUrl::parse(link.toStdString()).toString()); }

bool isWidgetLink(const QString& printed) {
  return AppUrl::parse(printed.toStdString()).scheme() == "dovirizidi" ||
         printed.contains(QLatin1String("dovirizidi://"));
}

std::optional<QString> widgetLinkId(const QString& printed) {
  static const QRegularExpression pattern(QStringLiteral("id=([^&/#?]+)"));
  const QRegularExpressionMatch m = pattern.match(printed);
  if (!m.hasMatch()) return std::nullopt;
  return m.captured(1);
}

namespace {

CaptureRequest captureRequestFor(const NativeCaptureAction& action) {
  CaptureRequest request;
  if (action.kind() == NativeCaptureKind::shareText) {
    request.initialText = action.text().value_or(QString());
    const QString source = action.source().value_or(QString());
    request.source = source.isEmpty() ? QStringLiteral("share") : source;
  }
  return request;
}

}  // namespace

LaunchActions::LaunchActions(HomeController& home) : QObject(&home), home_(home) {
  openTimer_.setService(ProviderScope::current().get<TimerService>());
  // What waits runs once the sheet's own flow has ended.
  connect(&home_, &HomeController::captureOpenChanged, this, [this] {
    if (!home_.captureOpen() && !waiting_.empty()) {
      QMetaObject::invokeMethod(this, &LaunchActions::runWaiting, Qt::QueuedConnection);
    }
  });
}

void LaunchActions::afterCapture(std::function<void()> work) {
  waiting_.push_back(std::move(work));
  if (!home_.captureOpen()) runWaiting();
}

void LaunchActions::runWaiting() {
  // Work that opens a sheet stops the round; the rest waits for that one.
  while (!home_.captureOpen() && !waiting_.empty()) {
    const std::function<void()> work = std::move(waiting_.front());
    waiting_.pop_front();
    kit::guarded("Home", "openWaiting", work);
  }
}

void LaunchActions::autoBackupOnce() {
  static bool started = false;
  if (started) return;
  started = true;
  kit::guarded("Home", "autoBackupIfDue", [] { cloudBackupProvider().autoBackupIfDue(); });
}

std::int64_t LaunchActions::now() const {
  if (const Clock* clock = ProviderScope::current().provided<Clock>()) return (*clock)();
  return systemNowMicros();
}

QCoro::Task<void> LaunchActions::initDeepLinksAndLaunch() {
  if (launchDone_) co_return;
  launchDone_ = true;
  QPointer<LaunchActions> self = this;
  auto* links = ProviderScope::current().provided<platform::LinkSource>();
  if (links) {
    connect(links, &platform::LinkSource::linkReceived, this,
            [this](const QString& link) { auto task = handleDeepLink(link); });
  }
  connect(&NativeCaptureBridge::instance(), &NativeCaptureBridge::actions, this,
          [this](const NativeCaptureAction& action) { auto task = handleNativeCaptureAction(action); });
  if (links) {
    connect(links, &platform::LinkSource::requestKept, this,
            [this](const QString& name, const QString& request) { auto task = handleKeptRequest(name, request); });
  }
  qCDebug(velmor::log::category("Home")).noquote() << "listening for links and capture requests";
  // What later starts handed over before now (during the onboarding, the
  // fallback screen, or a process before this one) comes first.
  if (links) links->listen();
  if (!self) co_return;

  if (auto initial = NativeCaptureBridge::instance().consumeInitialAction()) {
    co_await handleNativeCaptureAction(*initial);
    co_return;
  }
  std::optional<QString> launchLink;
  kit::guarded("Home", "initialLink", [&] {
    if (links) launchLink = links->initialLink();
  });
  if (launchLink && !launchLink->isEmpty()) {
    co_await handleDeepLink(*launchLink);
    co_return;
  }
  if (!self) co_return;
  const bool openCreate =
      kit::guardedOr<bool>("Home", "openCreateOnLaunch", false, [] { return settingsProvider().openCreateOnLaunch(); });
  if (!openCreate) co_return;
  openTimer_.start(kOpenCreateDelayMs, [self] {
    if (self) self->home_.openCapture();
  });
}

QCoro::Task<void> LaunchActions::handleKeptRequest(QString name, QString request) {
  auto* links = ProviderScope::current().provided<platform::LinkSource>();
  if (!links) co_return;  // kept requests come from there
  std::optional<NativeCaptureAction> action;
  if (request == platform::SingleInstance::kNewDotRequest) {
    action = NativeCaptureAction::newDot();
  } else {
    action = NativeCaptureAction::fromUri(request);
  }
  if (!action || action->kind() != NativeCaptureKind::shareText) {
    // Nothing of the user's: done with as it arrives.
    links->settle(name);
    if (action) {
      co_await handleNativeCaptureAction(*action);
    } else {
      co_await handleDeepLink(request);
    }
    co_return;
  }
  // Its sheet comes back with what was typed into it before.
  auto keeper = std::make_shared<KeptShare>(*links, name);
  const std::optional<QString> text = keeper->resume(action->text().value_or(QString()));
  if (!text) {
    links->settle(name);
    co_return;
  }
  CaptureRequest capture = captureRequestFor(*action);
  capture.initialText = *text;
  capture.keeper = std::move(keeper);
  std::function<void()> settle = [links = QPointer(links), name] {
    if (links) links->settle(name);
  };
  auto opened = openCaptureFor(action->kind(), std::move(capture), std::move(settle));
  co_await std::move(opened);
}

QCoro::Task<void> LaunchActions::handleDeepLink(QString link) {
  const QString text = printedLink(link);
  const std::int64_t at = now();
  // Repeats inside the window are ignored and do not extend it.
  if (lastLink_ && *lastLink_ == text && lastLinkAt_ && at - *lastLinkAt_ < kSameLinkWindowMicros) co_return;
  lastLink_ = text;
  lastLinkAt_ = at;
  // The query of a share link is the user's text: it is not printed.
  const qsizetype query = text.indexOf(QLatin1Char('?'));
  qCDebug(velmor::log::category("Home")).noquote()
      << "link received:" << (query < 0 ? text : text.left(query) + QStringLiteral("?…"));
  if (auto request = NativeCaptureAction::fromUri(link)) {
    co_await handleNativeCaptureAction(*request);
    co_return;
  }
  const auto id = isWidgetLink(text) ? widgetLinkId(text) : std::nullopt;
  if (!id) co_return;
  // A capture sheet is modal and pages go under it: the detail screen comes
  // once the sheet has closed, so it is seen and the draft is left alone.
  // It finds the dot (active, annotation or in the Trash) or shows that it is
  // not found.
  afterCapture([id = *id] { Navigator::instance().push(routes::noteDetail(id)); });
}

QCoro::Task<void> LaunchActions::handleNativeCaptureAction(NativeCaptureAction action) {
  auto opened = openCaptureFor(action.kind(), captureRequestFor(action));
  co_await std::move(opened);
}

QCoro::Task<void> LaunchActions::openCaptureFor(NativeCaptureKind kind, CaptureRequest request,
                                                std::function<void()> done) {
  if (home_.captureOpen()) {
    // A new dot is what the open sheet already offers. Shared text is the
    // user's: the open sheet is left alone, and the text's sheet opens once
    // that one has closed.
    if (kind != NativeCaptureKind::shareText) {
      qCDebug(velmor::log::category("Home")).noquote()
          << "capture request" << kindName(kind) << "dropped: a capture sheet is open";
      co_return;
    }
    qCDebug(velmor::log::category("Home")).noquote()
        << "capture request" << kindName(kind) << "waits: a capture sheet is open";
    afterCapture([this, kind, request = std::move(request), done = std::move(done)] {
      auto task = openCaptureFor(kind, request, done);
    });
    co_return;
  }
  qCDebug(velmor::log::category("Home")).noquote()
      << "capture request" << kindName(kind) << "opens the capture sheet"
      << QStringLiteral("(source \"%1\", %2 characters)")
             .arg(request.source, QString::number(request.initialText.size()));
  QPointer<LaunchActions> self = this;
  co_await home_.openCaptureAsync(std::move(request));
  // Kept until its sheet has closed: a process that ends with the sheet
  // open shows the text again at its next start.
  if (self && done) done();
}

}  // namespace velmor::app
