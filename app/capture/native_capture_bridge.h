#pragma once

#include <QObject>
#include <QVariant>

#include <optional>

#include "capture/native_capture_action.h"
#include "channels/method_channel.h"
#include "kit/timer_service.h"

namespace velmor {
class MemoStore;
}

namespace velmor::app {

// The app's end of the capture channel to the host program: asks for the
// capture request of the launch, the clipboard's change count and widget
// reloads, and passes on the capture requests the host pushes while the app
// runs. Calls to the host never fail their caller: a host without a handler
// gives none silently, any other failure prints
// "<method> failed: <error>" (category "velmor.nativecapturebridge") and gives none.
class NativeCaptureBridge : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kChannel = "brisvander.velmor/capture";
  static constexpr int kReloadDelayMs = 1000;

  // The container's bridge, made on first use (a test's own container gets
  // a bridge of its own).
  static NativeCaptureBridge& instance();

  // A bridge on its own messenger (tests); the process uses instance().
  explicit NativeCaptureBridge(platform::BinaryMessenger& messenger = platform::BinaryMessenger::instance(),
                               QObject* parent = nullptr);
  ~NativeCaptureBridge() override;

  // Installs the handler of host calls and reloads the widgets after store
  // changes (none when `store` is null). Only the first call acts. The store
  // must outlive the bridge, or stopWidgetRefreshSync() must run first.
  void init(MemoStore* store);
  bool isInitialized() const { return initialized_; }
  void stopWidgetRefreshSync();

  // The capture request the app was launched with, or none.
  std::optional<NativeCaptureAction> consumeInitialAction();
  // The clipboard's change count, or none (read as: it may hold something new).
  std::optional<qint64> pasteboardChangeCount();
  // A widget reload 1 s after the last of a burst of calls.
  void scheduleWidgetReload();
  bool isReloadPending() const { return reloadTimer_.isActive(); }
  // A widget reload now.
  void reloadWidgets();

 signals:
  // Requests pushed by the host, each delivered after the current step of
  // the event loop. A request nobody listens to is lost.
  void actions(const velmor::app::NativeCaptureAction& action);

 private:
  QVariant handleNativeCall(const platform::MethodCall& call);
  void startWidgetRefreshSync(MemoStore* store);
  // Calls the host; none after a failure (printed unless the host has no
  // handler or method). `read` turns the reply into the result and raises
  // for a reply of the wrong type.
  template <typename T, typename Read>
  std::optional<T> callHost(const QString& method, Read read);

  platform::BinaryMessenger& messenger_;
  platform::MethodChannel channel_;
  bool initialized_ = false;
  MemoStore* store_ = nullptr;
  int changesSubscription_ = 0;
  OneShotTimer reloadTimer_;  // on the container's TimerService
};

}  // namespace velmor::app
