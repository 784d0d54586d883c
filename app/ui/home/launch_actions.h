#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

#include <QCoro/QCoroTask>

#include "base/date_time.h"
#include "capture/native_capture_action.h"
#include "kit/timer_service.h"

namespace velmor::app {

class HomeController;

// The widget link "dovirizidi://id=<id>": whether a link's printed form is
// one, and the id it names (none without "id=" or with nothing after it).
bool isWidgetLink(const QString& printed);
std::optional<QString> widgetLinkId(const QString& printed);
// A link as the app prints it: scheme and host lower-cased, the rest as written.
QString printedLink(const QString& link);

// The home screen's receiving side of everything that asks the app from
// outside: the launch sequence after the first frame (a pending capture
// request, else the launch link, else the capture sheet 120 ms later when
// "open_create_record" is on), links and capture requests while the app runs
// (the same link again within 2 s is ignored), and the daily backup check
// once per process. While a capture sheet is open, a widget link and shared
// text wait for it to close, in the order they came; a request for a new dot
// is dropped. Lives as long as its home screen.
//
// Requests that later starts handed over come from the link source's queue,
// those kept before this home screen listened first: a capture request goes
// the way of the host's capture requests, any other the way of links. Each
// is settled (leaves the queue) once done with: shared text once its sheet
// has closed, a link once routed, a request that does nothing at once.
//
// The link source is the container's platform::LinkSource (none: no links);
// the clock is the container's Clock when one is provided, else the system's.
class LaunchActions : public QObject {
  Q_OBJECT

 public:
  static constexpr int kOpenCreateDelayMs = 120;
  static constexpr std::int64_t kSameLinkWindowMicros = 2'000'000;

  explicit LaunchActions(HomeController& home);

  // Starts the daily backup check unless a home screen of this process did.
  static void autoBackupOnce();

  // The launch sequence; runs once.
  QCoro::Task<void> initDeepLinksAndLaunch();
  bool launchDone() const { return launchDone_; }
  // `done` runs once the request is done with (not when the screen went
  // away meanwhile).
  QCoro::Task<void> handleDeepLink(QString link, std::function<void()> done = {});
  QCoro::Task<void> handleNativeCaptureAction(NativeCaptureAction action, std::function<void()> done = {});
  QCoro::Task<void> handleKeptRequest(QString name, QString request);

 private:
  std::int64_t now() const;
  // Runs `work` now when no capture sheet is open, else once the open one
  // has closed, after the work that waited before it.
  void afterCapture(std::function<void()> work);
  void runWaiting();

  HomeController& home_;
  bool launchDone_ = false;
  std::optional<QString> lastLink_;
  std::optional<std::int64_t> lastLinkAt_;
  OneShotTimer openTimer_;
  std::deque<std::function<void()>> waiting_;
};

}  // namespace velmor::app
