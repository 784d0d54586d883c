/*
 * Connects the app to the host over a method channel. A host call to onCaptureAction becomes a
 * queued actions signal, and the app in turn asks the host for the initial capture, the pasteboard
 * change count and widget reloads. init() installs the handler and subscribes to the memo store,
 * and each store change then schedules a widget reload through the reload timer. The destructor
 * removes the subscription and, if init() ran, the handler. Calls to the host go through callHost,
 * which gives none for a host without the channel.
 */
#include "capture/native_capture_bridge.h"

#include <QDebug>
#include <QMetaObject>

#include <limits>
#include <stdexcept>

#include "kit/guard.h"
#include "log/log.h"
#include "velmor_data/memo_store.h"

namespace velmor::app {

namespace {

// A reply the method does not allow ("type 'QString' is not a map").
std::runtime_error wrongReply(const QVariant& reply, const char* expected) {
  return std::runtime_error(QStringLiteral("type '%1' is not %2")
                                .arg(QString::fromLatin1(reply.metaType().name()), QLatin1String(expected))
                                .toStdString());
}

// An absent or null reply; both mean the host answered with nothing.
bool isNone(const QVariant& reply) { return !reply.isValid() || reply.isNull(); }

}  // namespace

// The bridge is the one held by the current provider scope.
NativeCaptureBridge& NativeCaptureBridge::instance() { return ProviderScope::current().get<NativeCaptureBridge>(); }

NativeCaptureBridge::NativeCaptureBridge(platform::BinaryMessenger& messenger, QObject* parent)
    : QObject(parent),
      messenger_(messenger),
      channel_(QString::fromLatin1(kChannel), messenger),
      reloadTimer_(ProviderScope::current().get<TimerService>()) {}

NativeCaptureBridge::~NativeCaptureBridge() {
  stopWidgetRefreshSync();
  // The handler captures this, so it is cleared, but only when init() installed it.
  if (initialized_) channel_.setMethodCallHandler(nullptr);
}

void NativeCaptureBridge::init(MemoStore* store) {
  // A second init() does nothing, so a store passed to it is ignored.
  if (initialized_) return;
  initialized_ = true;
  channel_.setMethodCallHandler([this](const platform::MethodCall& call) { return handleNativeCall(call); });
  startWidgetRefreshSync(store);
}

void NativeCaptureBridge::startWidgetRefreshSync(MemoStore* store) {
  // A null store leaves any earlier subscription in place.
  if (!store) return;
  // The earlier subscription is dropped first, so the bridge never holds two.
  stopWidgetRefreshSync();
  store_ = store;
  changesSubscription_ = store->changes().subscribe([this] {
    // Events come queued on the event loop; a store without a poster may
    // deliver them on another thread, where the timer cannot be started.
    QMetaObject::invokeMethod(this, &NativeCaptureBridge::scheduleWidgetReload, Qt::AutoConnection);
  });
}

void NativeCaptureBridge::stopWidgetRefreshSync() {
  if (store_) store_->changes().unsubscribe(changesSubscription_);
  store_ = nullptr;
  // Zero marks that no subscription is held.
  changesSubscription_ = 0;
}

QVariant NativeCaptureBridge::handleNativeCall(const platform::MethodCall& call) {
  // Every host call gets an empty success, known method or not.
  try {
    if (call.method != QLatin1String("onCaptureAction")) return {};
    const int type = call.arguments.typeId();
    // Arguments that are not a map or hash are ignored.
    if (type != QMetaType::QVariantMap && type != QMetaType::QVariantHash) return {};
    const auto action = NativeCaptureAction::fromMap(call.arguments.toMap());
    if (!action) return {};
    // The signal is emitted from the event loop after the host call has returned, carrying a copy
    // of the action.
    QMetaObject::invokeMethod(
        this, [this, action = *action] { emit actions(action); }, Qt::QueuedConnection);
  } catch (const std::exception& e) {
    // A failure is only logged at debug level; the host still gets the empty success below.
    qCDebug(velmor::log::category("NativeCaptureBridge")).noquote()
        << QStringLiteral("%1 failed: %2").arg(call.method, QString::fromUtf8(e.what()));
  }
  return {};
}

template <typename T, typename Read>
std::optional<T> NativeCaptureBridge::callHost(const QString& method, Read read) {
  // A host without the channel answers nothing; any other failure is printed.
  const QByteArray what = method.toUtf8();
  return kit::guardedOr<std::optional<T>>("NativeCaptureBridge", what.constData(), std::nullopt,
                                          [&]() -> std::optional<T> {
                                            try {
                                              return read(channel_.invokeMethod(method));
                                            } catch (const platform::MissingPluginException&) {
                                              return std::nullopt;
                                            }
                                          });
}

std::optional<NativeCaptureAction> NativeCaptureBridge::consumeInitialAction() {
  std::optional<NativeCaptureAction> action;
  // The bool result only marks success. The request leaves through action, which stays none on a
  // null reply, a refused map or a failure.
  callHost<bool>(QStringLiteral("getInitialCapture"), [&action](const QVariant& reply) {
    if (isNone(reply)) return true;
    const int type = reply.typeId();
    // A reply of any other type throws, callHost handles it, and action stays none.
    if (type != QMetaType::QVariantMap && type != QMetaType::QVariantHash) throw wrongReply(reply, "a map");
    action = NativeCaptureAction::fromMap(reply.toMap());
    return true;
  });
  return action;
}

std::optional<qint64> NativeCaptureBridge::pasteboardChangeCount() {
  return callHost<qint64>(QStringLiteral("pasteboardChangeCount"), [](const QVariant& reply) -> std::optional<qint64> {
    if (isNone(reply)) return std::nullopt;
    switch (reply.typeId()) {
      // Signed integers and the smaller unsigned ones always fit in qint64.
      case QMetaType::Int:
      case QMetaType::Long:
      case QMetaType::LongLong:
      case QMetaType::Short:
      case QMetaType::UInt:
      case QMetaType::UShort:
        return reply.toLongLong();
      case QMetaType::ULong:
      case QMetaType::ULongLong:
        // An unsigned 64-bit value above the qint64 maximum is refused like a non-integer.
        if (reply.toULongLong() <= static_cast<qulonglong>(std::numeric_limits<qint64>::max())) {
          return reply.toLongLong();
        }
        break;
      default:
        break;
    }
    // Any other type, floating point included, is refused.
    throw wrongReply(reply, "an integer");
  });
}

void NativeCaptureBridge::scheduleWidgetReload() {
  // The reload runs kReloadDelayMs after the change, through the timer service taken from the
  // provider scope.
  reloadTimer_.start(kReloadDelayMs, [this] { reloadWidgets(); });
}

void NativeCaptureBridge::reloadWidgets() {
  // The host's reply is ignored; only the call itself matters.
  callHost<bool>(QStringLiteral("reloadWidgets"), [](const QVariant&) { return true; });
}

}  // namespace velmor::app
