// The host's end of the capture channel, talking to the app's end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "capture/native_capture_bridge.h"
#include "capture_host.h"
#include "clipboard/fake_clipboard.h"
#include "printed_lines.h"
#include "qt_wait.h"

// Defined in Qt's namespace so that gtest finds it by argument-dependent lookup and prints a
// failing QString as quoted text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace velmor::host {
namespace {

using app::NativeCaptureAction;
using app::NativeCaptureBridge;
using app::NativeCaptureKind;
using platform::BinaryMessenger;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The channel name as a QString, for the direct messenger.invokeHost calls below.
const QString kChannel = QString::fromLatin1(CaptureHost::kChannel);

using velmor::testing::PrintedLines;

TEST(CaptureHost, FindsTheCaptureRequestOfACommandLine) {
  const QVariantMap newDot{{"type", "new"}};
  // Each command line is paired with the request it should yield, or nullopt when it holds none.
  // The cases show that the scheme matches in any case and with one or two slashes, that "+" and
  // "%20" decode to spaces, that the text is trimmed, and that the source falls back to "share"
  // when none is given.
  const std::pair<QStringList, std::optional<QVariantMap>> cases[] = {
      {{"velmor", "--new-dot"}, newDot},
      {{"velmor", "velmor://new"}, newDot},
      {{"velmor", "VELMOR:/new"}, newDot},
      {{"velmor", "velmor://share?text=a+b&source=clip"},
       QVariantMap{{"type", "share"}, {"text", "a b"}, {"source", "clip"}}},
      {{"velmor", "velmor://share?text=%20x"}, QVariantMap{{"type", "share"}, {"text", "x"}, {"source", "share"}}},
      // The first request wins.
      {{"velmor", "velmor://share?text=y", "--new-dot"},
       QVariantMap{{"type", "share"}, {"text", "y"}, {"source", "share"}}},
      // Not capture requests: the widget link, an empty share, other options.
      {{"velmor", "dovirizidi://id=abc"}, std::nullopt},
      {{"velmor", "velmor://share?text=+"}, std::nullopt},
      {{"velmor", "--new"}, std::nullopt},
      {{"velmor"}, std::nullopt},
      {{}, std::nullopt},
  };
  // SCOPED_TRACE names the joined command line, so a failing case can be told apart.
  for (const auto& [arguments, want] : cases) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    EXPECT_EQ(CaptureHost::captureRequestFrom(arguments), want);
  }
}

// Only a shared text holds words of the user's: the requests kept across
// starts until their sheet is done.
TEST(CaptureHost, TellsASharedTextFromTheOtherRequests) {
  for (const char* request :
       {"velmor://share?text=a", "VELMOR://share?text=%20b&source=clip", "velmor:/share?text=c"}) {
    EXPECT_TRUE(CaptureHost::holdsUserText(QString::fromUtf8(request))) << request;
  }
  // A share with blank or missing text, a deeper path than share, and other schemes or links hold
  // no user text.
  for (const char* request : {"--new-dot", "velmor://new", "velmor://share?text=+", "velmor://share",
                              "velmor://share/new?text=x", "dovirizidi://id=abc", "https://example.org/?text=x", ""}) {
    EXPECT_FALSE(CaptureHost::holdsUserText(QString::fromUtf8(request))) << request;
  }
}

// Each test builds its host and bridge on the same messenger and fake clipboard, so the two ends
// talk over one channel.
class CaptureHostTest : public ::testing::Test {
 protected:
  BinaryMessenger messenger;
  platform::FakeClipboard clipboard;
};

TEST_F(CaptureHostTest, AnswersTheLaunchRequestOnce) {
  CaptureHost host(clipboard, messenger);
  // The launch request is handed to the host before the bridge asks for it. The first consume
  // returns it and the second returns nullopt.
  host.setInitialCapture(CaptureHost::captureRequestFrom({"velmor", "velmor://share?text=hello&source=clip"}));
  NativeCaptureBridge bridge(messenger);

  const auto first = bridge.consumeInitialAction();
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(*first, NativeCaptureAction::shareText("hello", "clip"));
  EXPECT_EQ(bridge.consumeInitialAction(), std::nullopt);

  // Started without one: none from the start.
  CaptureHost plain(clipboard, messenger);
  EXPECT_EQ(bridge.consumeInitialAction(), std::nullopt);
}

TEST_F(CaptureHostTest, AnswersTheClipboardCountAndReloads) {
  CaptureHost host(clipboard, messenger);
  NativeCaptureBridge bridge(messenger);
  PrintedLines printed;

  // The bridge reads the clipboard's own count through the channel: 41 once it is set, then 42
  // after setText bumps it.
  clipboard.setChangeCount(41);
  EXPECT_EQ(bridge.pasteboardChangeCount(), 41);
  clipboard.setText("x");
  EXPECT_EQ(bridge.pasteboardChangeCount(), 42);

  bridge.reloadWidgets();  // nothing connected yet: nothing happens
  int reloads = 0;
  host.setReloadWidgets([&reloads] { ++reloads; });
  bridge.reloadWidgets();
  bridge.reloadWidgets();
  EXPECT_EQ(reloads, 2);
  // No failure is printed for any reload call, including the one made before a handler was set.
  EXPECT_THAT(printed.lines, IsEmpty());
}

TEST_F(CaptureHostTest, RaisesMissingPluginForOtherMethodsAndLeavesWhenGone) {
  {
    CaptureHost host(clipboard, messenger);
    // While the host lives, an unknown method raises MissingPluginException and reloadWidgets
    // answers with an invalid QVariant.
    EXPECT_THROW(messenger.invokeHost(kChannel, {"somethingElse", {}}), platform::MissingPluginException);
    EXPECT_FALSE(messenger.invokeHost(kChannel, {"reloadWidgets", {}}).isValid());
  }
  // The host was destroyed at the end of the block, so even reloadWidgets now raises.
  EXPECT_THROW(messenger.invokeHost(kChannel, {"reloadWidgets", {}}), platform::MissingPluginException);
}

TEST_F(CaptureHostTest, PushesRequestsToTheRunningApp) {
  CaptureHost host(clipboard, messenger);
  NativeCaptureBridge bridge(messenger);
  std::vector<NativeCaptureAction> seen;
  QObject::connect(&bridge, &NativeCaptureBridge::actions,
                   [&seen](const NativeCaptureAction& action) { seen.push_back(action); });
  PrintedLines printed;

  // Before the app's end is installed the request is lost, silently.
  host.pushCaptureAction({{"type", "new"}});
  // Installs the app's end. The two later pushes arrive in order, but only once the event loop
  // runs.
  bridge.init(nullptr);
  host.pushCaptureAction({{"type", "share"}, {"text", "from second"}});
  host.pushCaptureAction({{"type", "new"}});
  EXPECT_THAT(seen, IsEmpty());  // delivered after the host's call

  // Waits for two actions, then spin(20) lets any late third one land, so the count check proves
  // the first push stayed lost.
  ASSERT_TRUE(testing::waitUntil([&] { return seen.size() >= 2; }));
  testing::spin(20);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], NativeCaptureAction::shareText("from second", "share"));
  EXPECT_EQ(seen[1], NativeCaptureAction::newDot());
  EXPECT_THAT(printed.lines, IsEmpty());
}

TEST_F(CaptureHostTest, PrintsAFailingAppHandler) {
  CaptureHost host(clipboard, messenger);
  // An app handler that throws PlatformException makes the push fail. The host prints one line
  // naming onCaptureAction along with the exception's code and message.
  messenger.setAppHandler(
      kChannel, [](const platform::MethodCall&) -> QVariant { throw platform::PlatformException("E", "no"); });
  PrintedLines printed;
  host.pushCaptureAction({{"type", "new"}});
  EXPECT_THAT(printed.lines, ElementsAre("velmor.capturehost: onCaptureAction failed: PlatformException(E, no)"));
}

}  // namespace
}  // namespace velmor::host
