#include <gtest/gtest.h>

#include <QCoreApplication>

#include <filesystem>

#include <QCoro/QCoroSignal>

#include "app_env.h"
#include "capture/native_capture_bridge.h"
#include "channels/method_channel.h"
#include "data/app_data.h"
#include "fake_screen_popups.h"
#include "fake_timers.h"
#include "kit/provider_scope.h"
#include "link_source/hand_over_queue.h"
#include "link_source/link_source.h"
#include "qt_wait.h"
#include "recording_navigator.h"
#include "state/settings_provider.h"
#include "test_support.h"
#include "ui/home/home_controller.h"
#include "ui/home/launch_actions.h"
#include "ui/navigation/navigator.h"

namespace velmor::app {
namespace {

using velmor::testing::waitUntil;

using velmor::app::testing::RecordingNavigator;

const QString kChannel = QString::fromLatin1(NativeCaptureBridge::kChannel);

// A home screen with a recording capture sheet (held open until
// closeSheet), a recording navigator, fake timers, a settable clock, a link
// source and, when given, the host's pending capture request.
class LaunchTest : public ::testing::Test {
 protected:
  void SetUp() override { data.open(); }
  void TearDown() override { platform::BinaryMessenger::instance().setHostHandler(kChannel, {}); }

  void pendingCapture(std::optional<QVariantMap> request) {
    auto shared = std::make_shared<std::optional<QVariantMap>>(std::move(request));
    platform::BinaryMessenger::instance().setHostHandler(
        kChannel, [shared](const platform::MethodCall& call) -> QVariant {
          if (call.method != QLatin1String("getInitialCapture") || !*shared) return {};
          QVariant out = **shared;
          shared->reset();
          return out;
        });
  }

  std::unique_ptr<HomeController> makeHome(std::optional<QString> launchLink = std::nullopt,
                                           platform::HandOverQueue* queue = nullptr) {
    links = std::make_unique<platform::LinkSource>(launchLink, queue, [](const QString& request) {
      const auto action = NativeCaptureAction::fromUri(request);
      return action && action->kind() == NativeCaptureKind::shareText;
    });
    providers.scope().provide<platform::LinkSource>(links.get());
    providers.scope().provide<Clock>(&clockFn);
    return std::make_unique<HomeController>();
  }

  void closeSheet(HomeController& home) {
    popups.closeCapture();
    ASSERT_TRUE(waitUntil([&] { return !home.captureOpen(); }));
  }

  testing::AppDataEnv data;
  ScopedProviderScope providers;
  RecordingNavigator& navigator = providers.scope().put<Navigator>(std::make_unique<RecordingNavigator>());
  FakeTimers& timers = providers.scope().put<TimerService>(std::make_unique<FakeTimers>());
  std::int64_t nowMicros = 1'700'000'000'000'000;
  Clock clockFn = [this] { return nowMicros; };
  std::unique_ptr<platform::LinkSource> links;
  testing::FakeScreenPopups& popups =
      providers.scope().put<ScreenPopups>(std::make_unique<testing::FakeScreenPopups>());
  std::vector<testing::FakeScreenPopups::Capture>& sheets = popups.captures;
};

TEST_F(LaunchTest, LaunchOrder) {
  struct Case {
    const char* what;
    std::optional<QVariantMap> pending;
    std::optional<QString> launchLink;
    bool openCreate;
    QStringList sheetTexts;  // one entry per sheet opened
    int detailRoutes;
  };
  const QVariantMap shared{{"type", "share"}, {"text", "from the host"}, {"source", "clip"}};
  const std::vector<Case> cases = {
      {"a pending request wins over the launch link",
       shared,
       QString("dovirizidi://id=abc"),
       true,
       {"from the host"},
       0},
      {"a capture link replaces the launch sheet", std::nullopt, QString("velmor://new"), true, {""}, 0},
      {"a widget link opens the detail screen only", std::nullopt, QString("dovirizidi://id=abc"), true, {}, 1},
      {"neither: the sheet after 120 ms", std::nullopt, std::nullopt, true, {""}, 0},
      {"neither, switched off: nothing", std::nullopt, std::nullopt, false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sheets.clear();
    navigator.pushed.clear();
    pendingCapture(c.pending);
    settingsProvider().setOpenCreateOnLaunch(c.openCreate);
    auto home = makeHome(c.launchLink);
    home->firstFrameShown();
    home->firstFrameShown();  // the sequence runs once
    QCoreApplication::processEvents();
    if (!c.pending && !c.launchLink && c.openCreate) {
      EXPECT_TRUE(sheets.empty()) << "not before 120 ms";
      timers.advance(119);
      EXPECT_TRUE(sheets.empty());
    }
    timers.advance(1000);
    QStringList texts;
    for (const auto& s : sheets) texts << s.options.initialText.value_or(QString());
    EXPECT_EQ(texts, c.sheetTexts);
    EXPECT_EQ(static_cast<int>(navigator.pushed.size()), c.detailRoutes);
    if (c.pending) {
      ASSERT_EQ(sheets.size(), 1u);
      EXPECT_EQ(sheets[0].options.source.value_or(QString()), "clip");
    }
    if (home->captureOpen()) closeSheet(*home);
  }
}

TEST_F(LaunchTest, TheSameLinkWithinTwoSecondsIsIgnored) {
  auto home = makeHome();
  home->firstFrameShown();
  QCoreApplication::processEvents();
  auto widgetRoutes = [&] { return static_cast<int>(navigator.pushed.size()); };
  const std::int64_t start = nowMicros;
  links->receive("dovirizidi://id=abc");
  EXPECT_EQ(widgetRoutes(), 1);
  nowMicros = start + 1'900'000;
  links->receive("dovirizidi://id=abc");
  EXPECT_EQ(widgetRoutes(), 1) << "1.9 s: ignored";
  links->receive("dovirizidi://id=other");
  EXPECT_EQ(widgetRoutes(), 2) << "another link is handled";
  nowMicros = start + 2'500'000;
  links->receive("dovirizidi://id=abc");
  EXPECT_EQ(widgetRoutes(), 3) << "2.5 s after the first: ignored copies do not move the window";
  nowMicros = start + 4'500'000;
  links->receive("dovirizidi://id=abc");
  EXPECT_EQ(widgetRoutes(), 4) << "exactly 2 s later: handled";
}

TEST_F(LaunchTest, WidgetLinks) {
  auto home = makeHome();
  home->firstFrameShown();
  QCoreApplication::processEvents();
  struct Case {
    QString link;
    std::optional<QString> opens;
  };
  const std::vector<Case> cases = {
      {"dovirizidi://id=abc", QString("abc")},
      {"dovirizidi://id=abc&x=1", QString("abc")},
      {"DOVIRIZIDI://id=ABC", QString("abc")},
      {"dovirizidi://id=abc/more", QString("abc")},
      {"dovirizidi://open", std::nullopt},
      {"dovirizidi://id=", std::nullopt},
      {"https://example.org/?next=dovirizidi://x&id=abc", QString("abc")},
      {"https://example.org/?id=abc", std::nullopt},
      {"dovirizidi://id=unknown-id", QString("unknown-id")},  // the detail screen shows not-found
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link.toStdString());
    navigator.pushed.clear();
    nowMicros += 3'000'000;
    links->receive(c.link);
    if (c.opens) {
      ASSERT_EQ(navigator.pushed.size(), 1u);
      EXPECT_EQ(navigator.pushed[0], routes::noteDetail(*c.opens));
    } else {
      EXPECT_TRUE(navigator.pushed.empty());
    }
  }
}

TEST_F(LaunchTest, CaptureRequestsWhileRunning) {
  auto home = makeHome();
  settingsProvider().setOpenCreateOnLaunch(false);
  NativeCaptureBridge::instance().init(nullptr);
  home->firstFrameShown();
  QCoreApplication::processEvents();
  links->receive("velmor://share?text=hello");
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0].options.initialText.value_or(QString()), "hello");
  EXPECT_EQ(sheets[0].options.source.value_or(QString()), "share") << "no source in the link";
  // While the sheet is open it is left alone: shared text, pushed by the
  // host or in a link, waits for it to close; a new dot is dropped.
  platform::BinaryMessenger::instance().invokeApp(
      kChannel, {"onCaptureAction", QVariantMap{{"type", "share"}, {"text", "later"}, {"source", "clip"}}});
  QCoreApplication::processEvents();  // the bridge hands it on
  nowMicros += 3'000'000;
  links->receive("velmor://new");
  links->receive("velmor://share?text=and%20this");
  QCoreApplication::processEvents();
  EXPECT_EQ(sheets.size(), 1u);
  // Each waiting text opens its sheet once the one before has closed, in the
  // order they came.
  popups.closeCapture();
  ASSERT_TRUE(waitUntil([&] { return sheets.size() == 2; }));
  EXPECT_EQ(sheets[1].options.initialText.value_or(QString()), "later");
  EXPECT_EQ(sheets[1].options.source.value_or(QString()), "clip");
  QCoreApplication::processEvents();
  EXPECT_EQ(sheets.size(), 2u) << "one sheet at a time";
  popups.closeCapture();
  ASSERT_TRUE(waitUntil([&] { return sheets.size() == 3; }));
  EXPECT_EQ(sheets[2].options.initialText.value_or(QString()), "and this");
  closeSheet(*home);
  QCoreApplication::processEvents();
  EXPECT_EQ(sheets.size(), 3u) << "the new dot asked for meanwhile was dropped";
  // Pushed by the host (a second "velmor --new-dot").
  platform::BinaryMessenger::instance().invokeApp(kChannel, {"onCaptureAction", QVariantMap{{"type", "new"}}});
  ASSERT_TRUE(waitUntil([&] { return sheets.size() == 4; }));
  EXPECT_TRUE(sheets[3].options.initialText.value_or(QString()).isEmpty());
  closeSheet(*home);
}

// The capture sheet is modal: a widget link that comes while it is open
// opens its detail screen once the sheet has closed, never under it; the
// draft in the sheet is left alone.
TEST_F(LaunchTest, AWidgetLinkWhileTheSheetIsOpenOpensTheDetailScreenAfterIt) {
  auto home = makeHome();
  settingsProvider().setOpenCreateOnLaunch(false);
  home->firstFrameShown();
  QCoreApplication::processEvents();
  links->receive("velmor://new");
  ASSERT_TRUE(home->captureOpen());
  links->receive("dovirizidi://id=abc");
  nowMicros += 100'000;
  links->receive("dovirizidi://id=abc");  // the same link again: still filtered
  links->receive("dovirizidi://id=def");
  QCoreApplication::processEvents();
  EXPECT_TRUE(navigator.pushed.empty()) << "no page under the open sheet";
  EXPECT_EQ(sheets.size(), 1u);
  closeSheet(*home);
  ASSERT_TRUE(waitUntil([&] { return navigator.pushed.size() == 2; }));
  EXPECT_EQ(navigator.pushed[0], routes::noteDetail(QString("abc")));
  EXPECT_EQ(navigator.pushed[1], routes::noteDetail(QString("def")));
  QCoreApplication::processEvents();
  EXPECT_EQ(navigator.pushed.size(), 2u);
  EXPECT_FALSE(home->captureOpen()) << "the link opens no sheet";
}

// Shared texts and widget links that come while a sheet is open take their
// turns in the order they came, one sheet at a time.
TEST_F(LaunchTest, WhatWaitsForTheSheetComesInTheOrderItCame) {
  auto home = makeHome();
  settingsProvider().setOpenCreateOnLaunch(false);
  home->firstFrameShown();
  QCoreApplication::processEvents();
  links->receive("velmor://new");
  links->receive("velmor://share?text=first");
  links->receive("dovirizidi://id=abc");
  links->receive("velmor://share?text=second");
  QCoreApplication::processEvents();
  ASSERT_EQ(sheets.size(), 1u);
  popups.closeCapture();
  ASSERT_TRUE(waitUntil([&] { return sheets.size() == 2; }));
  EXPECT_EQ(sheets[1].options.initialText.value_or(QString()), "first");
  EXPECT_TRUE(navigator.pushed.empty()) << "the widget link waits for this sheet too";
  popups.closeCapture();
  ASSERT_TRUE(waitUntil([&] { return sheets.size() == 3; }));
  ASSERT_EQ(navigator.pushed.size(), 1u);
  EXPECT_EQ(navigator.pushed[0], routes::noteDetail(QString("abc")));
  EXPECT_EQ(sheets[2].options.initialText.value_or(QString()), "second");
  closeSheet(*home);
  QCoreApplication::processEvents();
  EXPECT_EQ(sheets.size(), 3u);
  EXPECT_EQ(navigator.pushed.size(), 1u);
}

// What later starts handed over comes in the order it came. A shared text
// waits in the queue for the home screen (through the onboarding, the
// fallback screen, a process that ended) and leaves it only once its sheet
// has closed. A request with nothing of the user's (a new dot, a link to a
// dot) acts only on a home screen that listens as it comes: kept before, it
// is dropped, never acting at a later start; handed out, it is done with at
// once. A process that is ending settles nothing.
TEST_F(LaunchTest, HandedOverRequestsWaitForTheHomeScreenOnlyWithTheUsersText) {
  velmor::testing::TempDir dir;
  platform::HandOverQueue queue(QString::fromStdString(dir.file("handover")));
  auto handOver = [&](const QString& request) {
    const QString name = queue.put(request);
    EXPECT_TRUE(queue.take(name));
    return name;
  };
  auto kept = [&] {
    if (links) links->flushWrites();  // a request settled leaves in its turn
    QStringList requests;
    for (const auto& entry : queue.taken()) requests << entry.request;
    return requests;
  };
  for (const char* request : {"velmor://share?text=first", "--new-dot", "dovirizidi://id=abc",
                              "velmor://share?text=second", "https://example.org/"}) {
    handOver(QString::fromUtf8(request));
  }
  settingsProvider().setOpenCreateOnLaunch(true);
  auto home = makeHome(std::nullopt, &queue);
  EXPECT_EQ(kept(), (QStringList{"velmor://share?text=first", "velmor://share?text=second"}))
      << "what holds nothing of the user's is dropped: no home screen listened when it came";
  home->firstFrameShown();
  QCoreApplication::processEvents();
  timers.advance(1000);
  ASSERT_EQ(sheets.size(), 1u) << "the launch sheet gives way to the kept text";
  EXPECT_EQ(sheets[0].options.initialText.value_or(QString()), "first");
  EXPECT_NE(sheets[0].options.keeper, nullptr) << "its sheet keeps what is typed with it";
  EXPECT_EQ(kept(), (QStringList{"velmor://share?text=first", "velmor://share?text=second"}));

  // Taken while the home screen listens: a widget link and a new dot are done
  // with at once (the link opens its page once the sheet has closed, the new
  // dot is dropped); a shared text waits for the open sheet.
  links->taken(handOver("dovirizidi://id=def"));
  links->taken(handOver("--new-dot"));
  links->taken(handOver("velmor://share?text=third"));
  links->taken(handOver("velmor://share?text=third"));  // a second start with the same text: its own turn
  EXPECT_EQ(kept(), (QStringList{"velmor://share?text=first", "velmor://share?text=second", "velmor://share?text=third",
                                 "velmor://share?text=third"}));
  popups.closeCapture();
  ASSERT_TRUE(waitUntil([&] { return sheets.size() == 2; }));
  EXPECT_EQ(sheets[1].options.initialText.value_or(QString()), "second");
  EXPECT_TRUE(navigator.pushed.empty()) << "the link waits behind the text that came before it";
  EXPECT_EQ(kept(),
            (QStringList{"velmor://share?text=second", "velmor://share?text=third", "velmor://share?text=third"}));
  popups.closeCapture();
  ASSERT_TRUE(waitUntil([&] { return sheets.size() == 3; }));
  EXPECT_EQ(navigator.pushed, std::vector<PageRoute>{routes::noteDetail(QString("def"))});
  popups.closeCapture();
  ASSERT_TRUE(waitUntil([&] { return sheets.size() == 4; }));
  EXPECT_EQ(sheets[3].options.initialText.value_or(QString()), "third");
  EXPECT_EQ(kept(), QStringList{"velmor://share?text=third"});

  // Ending with the sheet open: the text stays for the next start.
  links->stopSettling();
  closeSheet(*home);
  EXPECT_EQ(kept(), QStringList{"velmor://share?text=third"});
}

// Dots the widget and share programs write while the app runs appear when
// the window is activated again.
TEST_F(LaunchTest, ComingBackToTheForegroundTakesInTheInbox) {
  auto home = makeHome();
  home->handleApplicationState(Qt::ApplicationActive);
  std::filesystem::create_directories(AppData::paths().inbox);
  velmor::testing::writeFile(AppData::paths().inbox + "/w.json", R"({"content":"from the widget"})");
  home->handleApplicationState(Qt::ApplicationActive);
  EXPECT_EQ(AppData::store().countAll(), 0) << "no return: nothing taken in";
  home->handleApplicationState(Qt::ApplicationInactive);
  home->handleApplicationState(Qt::ApplicationActive);
  EXPECT_EQ(AppData::store().countAll(), 1);
}

}  // namespace
}  // namespace velmor::app
