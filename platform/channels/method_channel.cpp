/*
 * Routes calls between app and host through one process-wide messenger that holds two tables from
 * channel name to handler, one per side; each invoke looks in the callee side's table and runs the
 * handler on the caller's thread.
 */
#include "channels/method_channel.h"

namespace velmor::platform {

namespace {

QVariant dispatch(const QHash<QString, MethodHandler>& handlers, const QString& channel, const MethodCall& call) {
  auto it = handlers.constFind(channel);
  // A channel whose handler was set to null, as the plug-in registrar does on destruction, counts
  // the same as an unregistered one.
  if (it == handlers.constEnd() || !*it) {
    throw MissingPluginException(
        QStringLiteral("No implementation found for method %1 on channel %2").arg(call.method, channel));
  }
  return (*it)(call);
}

}  // namespace

BinaryMessenger& BinaryMessenger::instance() {
  static BinaryMessenger messenger;
  return messenger;
}

void BinaryMessenger::setHostHandler(const QString& channel, MethodHandler handler) {
  host_.insert(channel, std::move(handler));
}

void BinaryMessenger::setAppHandler(const QString& channel, MethodHandler handler) {
  app_.insert(channel, std::move(handler));
}

QVariant BinaryMessenger::invokeHost(const QString& channel, const MethodCall& call) {
  return dispatch(host_, channel, call);
}

QVariant BinaryMessenger::invokeApp(const QString& channel, const MethodCall& call) {
  return dispatch(app_, channel, call);
}

void BinaryMessenger::reset() {
  host_.clear();
  app_.clear();
}

}  // namespace velmor::platform
