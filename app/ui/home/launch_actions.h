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
#include "ui/home/home_controller.h"

namespace velmor::app {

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
// the way of the host's capture requests, any other the way of links. A
// shared text is settled (leaves the queue) once its sheet has closed; until
// then its sheet keeps what the user types with it (KeptShare), and a start
// after a quit or a kill opens that sheet again with that text, unless the
// text was stored or kept as the draft meanwhile. Every other request is done
// with as it arrives (the link source drops it while no home screen listens).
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
  QCoro::Task<void> handleDeepLink(QString link);
  QCoro::Task<void> handleNativeCaptureAction(NativeCaptureAction action);
  QCoro::Task<void> handleKeptRequest(QString name, QString request);

 private:
  std::int64_t now() const;
  // Opens the capture sheet for `request`, or, while one is open, drops a
  // new dot and lets shared text wait for it. `done` runs once the sheet
  // has closed (not when the screen went away meanwhile).
  QCoro::Task<void> openCaptureFor(NativeCaptureKind kind, CaptureRequest request, std::function<void()> done = {});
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
