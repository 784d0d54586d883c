#pragma once

#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

#include "channels/method_channel.h"
#include "clipboard/clipboard.h"

namespace velmor::host {

// The host's end of the capture channel "brisvander.velmor/capture":
// answers the app's "getInitialCapture" (once), "pasteboardChangeCount" and
// "reloadWidgets", and pushes "onCaptureAction" to the app. Installed on the
// messenger while it lives.
class CaptureHost {
 public:
  static constexpr const char* kChannel = "brisvander.velmor/capture";

  explicit CaptureHost(platform::Clipboard& clipboard,
                       platform::BinaryMessenger& messenger = platform::BinaryMessenger::instance());
  ~CaptureHost();
  CaptureHost(const CaptureHost&) = delete;
  CaptureHost& operator=(const CaptureHost&) = delete;

  // The capture request of a command line: "--new-dot", or a "velmor" link
  // that is one ("velmor://new", "velmor://share?text=…"); the first wins.
  // The program's name among the arguments does no harm.
  static std::optional<QVariantMap> captureRequestFrom(const QStringList& arguments);

  // Whether a request of a command line holds text of the user's own: a
  // shared text ("velmor://share?text=…").
  static bool holdsUserText(const QString& request);

  // The request the program was started with; the app gets it once.
  void setInitialCapture(std::optional<QVariantMap> request) { initial_ = std::move(request); }
  // What "reloadWidgets" runs (the widget timelines' reload).
  void setReloadWidgets(std::function<void()> reload) { reloadWidgets_ = std::move(reload); }

  // Sends a capture request to the running app. Lost, silently, while the
  // app has not installed its end yet: requests of later starts go through
  // the hand-over queue instead (platform/link_source/hand_over_queue.h).
  void pushCaptureAction(const QVariantMap& request);

 private:
  QVariant handle(const platform::MethodCall& call);

  platform::Clipboard& clipboard_;
  platform::BinaryMessenger& messenger_;
  std::optional<QVariantMap> initial_;
  std::function<void()> reloadWidgets_;
};

}  // namespace velmor::host
