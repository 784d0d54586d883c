/*
 * Serves the host end of the capture method channel. The constructor installs handle on the
 * messenger under the channel name and the destructor removes it. handle answers three methods and
 * throws MissingPluginException for any other, while pushCaptureAction sends the other way, to the
 * app. The static helpers read command-line arguments through NativeCaptureAction.
 */
#include "capture_host.h"

#include <QDebug>

#include "capture/native_capture_action.h"
#include "log/log.h"

namespace velmor::host {

namespace {

// Built once, so every install, removal and call uses the same name.
const QString kChannelName = QString::fromLatin1(CaptureHost::kChannel);

}  // namespace

CaptureHost::CaptureHost(platform::Clipboard& clipboard, platform::BinaryMessenger& messenger)
    : clipboard_(clipboard), messenger_(messenger) {
  messenger_.setHostHandler(kChannelName, [this](const platform::MethodCall& call) { return handle(call); });
}

CaptureHost::~CaptureHost() { messenger_.setHostHandler(kChannelName, nullptr); }

std::optional<QVariantMap> CaptureHost::captureRequestFrom(const QStringList& arguments) {
  for (const QString& argument : arguments) {
    // Arguments are checked in order and the first match returns; "--new-dot" is tested before any
    // link parsing.
    if (argument == QLatin1String("--new-dot")) return app::NativeCaptureAction::newDot().toMap();
    // The app's own reading of its links decides what is a capture request.
    if (const auto action = app::NativeCaptureAction::fromUri(argument)) return action->toMap();
  }
  return std::nullopt;
}

bool CaptureHost::holdsUserText(const QString& request) {
  const auto action = app::NativeCaptureAction::fromUri(request);
  return action && action->kind() == app::NativeCaptureKind::shareText;
}

QVariant CaptureHost::handle(const platform::MethodCall& call) {
  if (call.method == QLatin1String("getInitialCapture")) {
    // Exchanging clears initial_, so a second getInitialCapture gets an invalid QVariant.
    auto request = std::exchange(initial_, std::nullopt);
    return request ? QVariant(*request) : QVariant();
  }
  if (call.method == QLatin1String("pasteboardChangeCount")) return QVariant(clipboard_.changeCount());
  if (call.method == QLatin1String("reloadWidgets")) {
    // With no callback set it still answers with an empty value instead of throwing.
    if (reloadWidgets_) reloadWidgets_();
    return {};
  }
  throw platform::MissingPluginException(
      QStringLiteral("No implementation found for method %1 on channel %2").arg(call.method, kChannelName));
}

void CaptureHost::pushCaptureAction(const QVariantMap& request) {
  try {
    messenger_.invokeApp(kChannelName, {QStringLiteral("onCaptureAction"), request});
  } catch (const platform::MissingPluginException&) {
    // Nobody listens yet: the request is lost, as it would be on the phone.
  } catch (const std::exception& e) {
    // Other failures are logged at debug level and swallowed, so callers never see an exception.
    qCDebug(velmor::log::category("CaptureHost")).noquote()
        << QStringLiteral("onCaptureAction failed: ") + QString::fromUtf8(e.what());
  }
}

}  // namespace velmor::host
