// Start-up end to end: the app's entry on a fixture folder, offscreen, and
// the host program as a separate process.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QDir>
#include <QImage>
#include <QSet>

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <functional>

#include "config/app_global.h"
#include "data/app_data.h"
#include "data/data_unavailable_app.h"
#include "ds/components/ds_toast.h"
#include "item_search.h"
#include "kit/provider_scope.h"
#include "launch_screen/launch_screen.h"
#include "link_source/link_source.h"
#include "link_source/single_instance.h"
#include "main/app_main.h"
#include "preferences/memory_preference_store.h"
#include "qt_wait.h"
#include "stepped_animations.h"
#include "test_support.h"
#include "ui/navigation/navigator.h"
#include "window_touch.h"

namespace velmor::app {
namespace {

using velmor::testing::waitUntil;

using testing::colourCount;
using testing::drag;
using testing::findAll;
using testing::findItem;
using testing::tap;

// Saves what the window shows when VELMOR_SCREENSHOT_DIR is set (for a look by eye).
void saveScreenshot(QQuickWindow* window, const QString& name) {
  const QString dir = qEnvironmentVariable("VELMOR_SCREENSHOT_DIR");
  if (dir.isEmpty()) return;
  window->grabWindow().save(dir + "/" + name + ".png");
}

// A start of the app on a folder of its own: data paths there, preferences
// in memory, a launch screen and link source that record what they see.
class StartupEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    useEnvironment(true);
    providers.scope().provide<platform::PreferenceStore>(&prefs);
    host.launchScreen = &launch;
    host.linkSource = &links;
    host.systemLanguage = QStringLiteral("en");
    host.preferredLocales = {QStringLiteral("en-US")};
  }

  void useEnvironment(bool withAppGroup, DatabaseFactory* factory = nullptr) {
    AppData::Environment& env = environment;
    env = {};
    const QString root = dir.path();
    env.appGroup = [root, withAppGroup](const QString& id) -> std::optional<QString> {
      if (!withAppGroup) return std::nullopt;
      return root + "/groups/" + id;
    };
    env.applicationSupport = [root] { return root + "/support"; };
    env.temporary = [root] { return root + "/tmp"; };
    env.factory = factory;
    providers.scope().provide<AppData::Environment>(&env);
  }
  QString group() const { return dir.path() + "/groups/group.brisvander.velmor.past"; }
  // A database of `rows` dots where start-up will look for it.
  void createDatabase(int rows) {
    QDir().mkpath(group());
    velmor::testing::DbFixture::create((group() + "/Velmor.db").toStdString(), 3, 3, rows);
  }

  // Starts the app on 12 dots past onboarding and waits for the home screen
  // with its carousel; null when it does not come.
  QQuickWindow* startReturningUser() {
    createDatabase(12);
    prefs.setBool(QStringLiteral("guide"), false);
    prefs.setBool(QStringLiteral("open_create_record"), false);
    if (appMain(host) != 0) return nullptr;
    auto* window = qobject_cast<QQuickWindow*>(currentWindow());
    if (!window || !waitUntil([&] { return findItem(window->contentItem(), "pastIdeaCarousel") != nullptr; }))
      return nullptr;
    animations.wait(400);
    return window;
  }

  ScopedProviderScope providers;
  AppData::Environment environment;
  QTemporaryDir dir;
  platform::MemoryPreferenceStore prefs;
  platform::FakeLaunchScreen launch;
  platform::LinkSource links;
  HostServices host;
  // Pages, sheets and rows slide through the same frames however busy the
  // machine is; the pauses below count animation time.
  velmor::testing::SteppedAnimations animations;
};

TEST_F(StartupEndToEnd, AFreshInstallOpensTheDataAndShowsOnboardingFirst) {
  ASSERT_EQ(appMain(host), 0);
  auto* window = qobject_cast<QQuickWindow*>(currentWindow());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->width(), 390);
  EXPECT_EQ(window->height(), 844);
  EXPECT_EQ(window->title(), QStringLiteral("velmor"));
  EXPECT_EQ(launch.calls, (QStringList{"hold", "remove"}));
  EXPECT_TRUE(QFile::exists(dir.path() + "/groups/group.brisvander.velmor.past/Velmor.db"));
  EXPECT_TRUE(waitUntil([&] { return findItem(window->contentItem(), "onboardingPage") != nullptr; }));
  animations.wait(300);
  saveScreenshot(window, "first_screen");

  // its button replaces the onboarding route by the home screen
  auto* button = findItem(window->contentItem(), "onboardingButton");
  ASSERT_NE(button, nullptr);
  tap(window, button);
  EXPECT_TRUE(waitUntil([&] { return findItem(window->contentItem(), "homePage") != nullptr; }));
  EXPECT_TRUE(waitUntil([&] { return findItem(window->contentItem(), "onboardingPage") == nullptr; }));
  window->close();
}

TEST_F(StartupEndToEnd, ALockedDatabaseShowsTheFallbackUntilARetrySucceeds) {
  createDatabase(4);
  velmor::testing::ScriptedFactory factory;
  bool locked = true;
  factory.rule = [&locked](const std::string&, OpenMode, int) {
    if (locked) throw SqliteError(5, 5, "database is locked");
  };
  useEnvironment(true, &factory);
  prefs.setBool(QStringLiteral("guide"), false);
  host.systemLanguage = QLocale::languageToCode(QLocale(QStringLiteral("zh_TW")).language());
  host.preferredLocales = {QStringLiteral("zh-TW")};

  ASSERT_EQ(appMain(host), 0);
  auto* fallback = qobject_cast<QQuickWindow*>(currentWindow());
  ASSERT_NE(fallback, nullptr);
  auto* controller = qobject_cast<DataUnavailableApp*>(fallback->property("controller").value<QObject*>());
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->title(), QStringLiteral("暂时读不到你的记录"));
  EXPECT_EQ(controller->detail(), QStringLiteral("SqliteException(5): database is locked"));
  EXPECT_EQ(launch.calls, (QStringList{"hold", "remove"}));
  animations.wait(300);
  saveScreenshot(fallback, "fallback");

  // still locked: nothing changes
  controller->retry();
  EXPECT_EQ(currentWindow(), fallback);
  EXPECT_FALSE(AppData::isOpen());

  locked = false;
  controller->retry();
  EXPECT_TRUE(AppData::isOpen());
  auto* root = qobject_cast<QQuickWindow*>(currentWindow());
  ASSERT_NE(root, nullptr);
  EXPECT_NE(root, fallback);
  EXPECT_TRUE(waitUntil([&] { return findItem(root->contentItem(), "homePage") != nullptr; }));
  root->close();
}

TEST_F(StartupEndToEnd, ASymlinkedInboxShowsTheFallbackWithTheReason) {
  createDatabase(2);
  const QString elsewhere = dir.path() + "/elsewhere";
  QDir().mkpath(elsewhere);
  ASSERT_TRUE(QFile::link(elsewhere, group() + "/inbox"));

  ASSERT_EQ(appMain(host), 0);
  auto* fallback = qobject_cast<QQuickWindow*>(currentWindow());
  ASSERT_NE(fallback, nullptr);
  auto* controller = qobject_cast<DataUnavailableApp*>(fallback->property("controller").value<QObject*>());
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->detail(), "refusing data folder " + group() + "/inbox: it is a symbolic link");
  EXPECT_EQ(launch.calls, (QStringList{"hold", "remove"}));
  EXPECT_FALSE(AppData::isOpen());

  // with a real folder in its place the retry opens the data
  ASSERT_TRUE(QFile::remove(group() + "/inbox"));
  controller->retry();
  EXPECT_TRUE(AppData::isOpen());
  auto* root = qobject_cast<QQuickWindow*>(currentWindow());
  ASSERT_NE(root, nullptr);
  EXPECT_NE(root, fallback);
  EXPECT_TRUE(QDir(elsewhere).isEmpty());
  root->close();
}

TEST_F(StartupEndToEnd, AReturningUserSeesTheHomeListWithTheCarousel) {
  QQuickWindow* window = startReturningUser();
  ASSERT_NE(window, nullptr);
  EXPECT_NE(findItem(window->contentItem(), "homePage"), nullptr);
  // the carousel appears after the list and is still on screen
  auto* carousel = findItem(window->contentItem(), "pastIdeaCarousel");
  ASSERT_NE(carousel, nullptr);
  const QPointF at = carousel->mapToScene(QPointF(0, 0));
  auto* list = findItem(window->contentItem(), "homeList");
  ASSERT_NE(list, nullptr);
  EXPECT_GE(carousel->mapToItem(list, QPointF(0, 0)).y(), 0)
      << "contentY " << list->property("contentY").toDouble() << " originY " << list->property("originY").toDouble();
  EXPECT_LT(at.y() + carousel->height(), window->height());
  saveScreenshot(window, "home");

  // the settings sheet comes up over the home screen
  tap(window, findItem(window->contentItem(), "settingsButton"));
  EXPECT_TRUE(waitUntil([&] { return findItem(window->contentItem(), "settingsPage") != nullptr; }));
  animations.wait(500);
  saveScreenshot(window, "settings_sheet");
  window->close();
}

// The names the visible items under `root` give assistive technology.
QStringList spokenNames(QQuickItem* root) {
  QStringList out;
  std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
    if (!item->isVisible()) return;
    if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(item)) {
      if (!a->state().invisible && !a->text(QAccessible::Name).isEmpty()) out << a->text(QAccessible::Name);
    }
    for (QQuickItem* child : item->childItems()) walk(child);
  };
  walk(root);
  return out;
}

// Waits until the page stack has finished its transition.
bool stackSettles(QQuickWindow* window) {
  auto* stack = findItem(window->contentItem(), "navigator");
  return stack && waitUntil([&] { return !stack->property("busy").toBool(); });
}

// Back from every kind of pushed page draws the home screen again, whether the
// page went by its back button, by Escape, by Alt+Left or by the mouse's back
// button.
TEST_F(StartupEndToEnd, BackFromAPushedPageDrawsTheHomeScreenAgain) {
  QQuickWindow* window = startReturningUser();
  ASSERT_NE(window, nullptr);
  const int homeColours = colourCount(window->grabWindow());
  ASSERT_GT(homeColours, 8);
  const auto tapShown = [&](const char* page, const char* name) {
    for (QQuickItem* item : findAll(findItem(window->contentItem(), page), name))
      if (item->isVisible()) return tap(window, item);
    ADD_FAILURE() << "no " << name << " shown on " << page;
  };
  const auto openInsights = [&] { tap(window, findItem(window->contentItem(), "insightsButton")); };
  const auto openFirstCard = [&] {
    auto* list = findItem(window->contentItem(), "homeList");
    QQuickItem* row = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, 0));
    ASSERT_NE(row, nullptr);
    tap(window, row);
  };
  struct Case {
    std::function<void()> open;
    const char* name;
    std::function<void()> back;
  };
  const std::vector<Case> cases = {
      {openInsights, "insightsPage", [&] { tapShown("insightsPage", "appBarBack"); }},
      {openFirstCard, "noteDetailPage", [&] { tapShown("noteDetailPage", "appBarBack"); }},
      {openInsights, "insightsPage", [&] { QTest::keyClick(window, Qt::Key_Escape); }},
      {openInsights, "insightsPage", [&] { QTest::keyClick(window, Qt::Key_Left, Qt::AltModifier); }},
      {openFirstCard, "noteDetailPage", [&] { QTest::mouseClick(window, Qt::BackButton, {}, QPoint(200, 400)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.open();
    ASSERT_TRUE(waitUntil([&] { return findItem(window->contentItem(), c.name) != nullptr; }));
    ASSERT_TRUE(stackSettles(window));
    window->requestActivate();
    c.back();
    ASSERT_TRUE(waitUntil([&] { return findItem(window->contentItem(), c.name) == nullptr; }));
    ASSERT_TRUE(stackSettles(window));
    waitUntil([] { return false; }, 100);
    const QImage shown = window->grabWindow();
    saveScreenshot(window, QStringLiteral("home_after_back_") + c.name);
    EXPECT_GT(colourCount(shown), homeColours / 2);
  }
  window->close();
}

// The settings sheet over the home screen takes the user's back like a page
// does: back from a page pushed over it returns to the sheet, and the next
// back closes the sheet, by Escape, by Alt+Left or by the mouse's back button.
// The home screen under the sheet takes no taps (a second settings sheet
// would leave two Escape shortcuts, and neither would fire).
TEST_F(StartupEndToEnd, BackFromAPageOverTheSettingsSheetThenClosesTheSheet) {
  QQuickWindow* window = startReturningUser();
  ASSERT_NE(window, nullptr);
  auto* host = findItem(window->contentItem(), "stackedSheetHost");
  ASSERT_NE(host, nullptr);
  const auto tap = [&](QQuickItem* item) { testing::tap(window, item); };
  const auto sheetClosed = [&] {
    return !host->property("sheetShown").toBool() && !findItem(window->contentItem(), "settingsPage");
  };
  const auto settled = [&] {
    animations.wait(400);
    return stackSettles(window);
  };
  struct Back {
    const char* name;
    std::function<void()> press;
  };
  const std::vector<Back> backs = {
      {"Escape", [&] { QTest::keyClick(window, Qt::Key_Escape); }},
      {"Alt+Left", [&] { QTest::keyClick(window, Qt::Key_Left, Qt::AltModifier); }},
      {"mouse back", [&] { QTest::mouseClick(window, Qt::BackButton, {}, QPoint(200, 400)); }},
  };
  const std::vector<std::pair<const char*, const char*>> pages = {
      {"settingsImportExport", "importExportPage"},
      {"settingsTrash", "trashPage"},
      {"settingsSnapshots", "localSnapshotsPage"},
  };
  for (const Back& back : backs) {
    // with nothing pushed over it
    {
      SCOPED_TRACE(back.name);
      window->requestActivate();
      tap(findItem(window->contentItem(), "settingsButton"));
      ASSERT_TRUE(waitUntil([&] { return host->property("sheetShown").toBool(); }));
      ASSERT_TRUE(settled());
      // the home screen's header still shows above the sheet but takes no taps
      tap(findItem(window->contentItem(), "settingsButton"));
      ASSERT_TRUE(settled());
      EXPECT_EQ(findAll(window->contentItem(), "settingsPage").size(), 1);
      back.press();
      ASSERT_TRUE(waitUntil([&] { return sheetClosed(); }));
      ASSERT_TRUE(settled());
    }
    for (const auto& [row, page] : pages) {
      SCOPED_TRACE(std::string(back.name) + " from " + page);
      window->requestActivate();
      tap(findItem(window->contentItem(), "settingsButton"));
      ASSERT_TRUE(waitUntil([&] { return host->property("sheetShown").toBool(); }));
      ASSERT_TRUE(settled());
      auto* rowItem = findItem(window->contentItem(), row);
      ASSERT_NE(rowItem, nullptr);
      tap(rowItem);
      ASSERT_TRUE(waitUntil([&] { return findItem(window->contentItem(), page) != nullptr; }));
      ASSERT_TRUE(settled());
      back.press();
      ASSERT_TRUE(waitUntil([&] { return findItem(window->contentItem(), page) == nullptr; }));
      ASSERT_TRUE(settled());
      EXPECT_TRUE(host->property("sheetShown").toBool());
      back.press();
      ASSERT_TRUE(waitUntil([&] { return sheetClosed(); }));
      ASSERT_TRUE(settled());
    }
  }
  window->close();
}

// On a wide window the cards stand in a centred column of readable width.
// Back from a page pushed over the settings sheet finds the list where the
// user left it, scrolled to its end on a short window.
TEST_F(StartupEndToEnd, BackOverTheSettingsSheetKeepsTheListWhereItWas) {
  QQuickWindow* window = startReturningUser();
  ASSERT_NE(window, nullptr);
  window->resize(390, 600);
  auto* host = findItem(window->contentItem(), "stackedSheetHost");
  ASSERT_NE(host, nullptr);
  const auto settled = [&] {
    animations.wait(400);
    return stackSettles(window);
  };
  window->requestActivate();
  testing::tap(window, findItem(window->contentItem(), "settingsButton"));
  ASSERT_TRUE(waitUntil([&] { return host->property("sheetShown").toBool(); }));
  ASSERT_TRUE(settled());
  auto* list = findItem(window->contentItem(), "settingsList");
  ASSERT_NE(list, nullptr);
  for (int swipe = 0; swipe < 3; ++swipe) {  // a finger pushes the list up to its end
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(195, 520));
    for (int step = 1; step <= 20; ++step) QTest::mouseMove(window, QPoint(195, 520 - step * 18), 16);
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(195, 160), 200);
    animations.wait(1500);
  }
  ASSERT_TRUE(settled());
  const double scrolled = list->property("contentY").toDouble();
  ASSERT_GT(scrolled, 0);
  for (const auto& [row, page] : std::vector<std::pair<const char*, const char*>>{
           {"settingsTrash", "trashPage"}, {"settingsImportExport", "importExportPage"}}) {
    SCOPED_TRACE(page);
    auto* rowItem = findItem(window->contentItem(), row);
    ASSERT_NE(rowItem, nullptr);
    const QPoint at = testing::centreOf(rowItem);
    ASSERT_TRUE(at.y() > 100 && at.y() < window->height()) << "the row shows: " << at.y();
    testing::tap(window, rowItem);
    ASSERT_TRUE(waitUntil([&] { return findItem(window->contentItem(), page) != nullptr; }));
    ASSERT_TRUE(settled());
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return findItem(window->contentItem(), page) == nullptr; }));
    ASSERT_TRUE(settled());
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), scrolled);
  }
  window->close();
}

TEST_F(StartupEndToEnd, OnAWideWindowTheListStandsInACentredReadableColumn) {
  QQuickWindow* window = startReturningUser();
  ASSERT_NE(window, nullptr);
  window->resize(1200, 900);
  auto* list = findItem(window->contentItem(), "homeList");
  ASSERT_NE(list, nullptr);
  QQuickItem* row = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, 0));
    return row && window->width() == 1200;
  }));
  waitUntil([] { return false; }, 100);
  const QRectF card = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
  EXPECT_LE(card.width(), 720);
  EXPECT_GE(card.width(), 560);
  EXPECT_NEAR(card.center().x(), 600, 1);
  saveScreenshot(window, "home_wide");
  window->close();
}

// A new dot saved into a non-empty list takes its own height and no more: the
// next card follows 12 px below it.
TEST_F(StartupEndToEnd, ANewDotInANonEmptyListLeavesNoGapBelowIt) {
  QQuickWindow* window = startReturningUser();
  ASSERT_NE(window, nullptr);
  auto* list = findItem(window->contentItem(), "homeList");
  ASSERT_NE(list, nullptr);
  const int rows = list->property("count").toInt();
  AppData::store().add("a new dot\nover two lines", "app");
  ASSERT_TRUE(waitUntil([&] { return list->property("count").toInt() == rows + 1; }));
  const auto rowAt = [&](int i) {
    QQuickItem* row = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, i));
    return row;
  };
  // settled: the new card fully shown and the rows below at rest
  ASSERT_TRUE(waitUntil([&] {
    QQuickItem* first = rowAt(0);
    QQuickItem* second = rowAt(1);
    return first && second && first->opacity() == 1 && first->scale() == 1 &&
           first->property("memoId").toString() != second->property("memoId").toString() &&
           !list->property("moving").toBool();
  }));
  waitUntil([] { return false; }, 1000);
  QQuickItem* first = rowAt(0);
  QQuickItem* second = rowAt(1);
  ASSERT_TRUE(first && second);
  saveScreenshot(window, "home_after_insert");
  EXPECT_NEAR(second->y(), first->y() + first->height() + 12, 0.5);
  auto* card = findItem(first, "memoText");
  ASSERT_NE(card, nullptr);
  EXPECT_NEAR(first->height(), first->childItems().front()->height(), 0.5);
  window->close();
}

// On a desktop there is no recogniser: a long press on "+" says so and the
// editor takes the keys at once.
TEST_F(StartupEndToEnd, ALongPressOnPlusWithoutARecogniserLeavesTheEditorFocused) {
  QQuickWindow* window = startReturningUser();
  ASSERT_NE(window, nullptr);
  auto* fab = findItem(window->contentItem(), "fab");
  ASSERT_NE(fab, nullptr);
  const QPoint at = fab->mapToScene(QPointF(fab->width() / 2, fab->height() / 2)).toPoint();
  QTest::mousePress(window, Qt::LeftButton, {}, at);
  ASSERT_TRUE(waitUntil([&] { return findItem(window->contentItem(), "editor") != nullptr; }));
  QTest::mouseRelease(window, Qt::LeftButton, {}, at);
  ASSERT_TRUE(waitUntil([&] { return DSToastState::instance().shown(); }));
  ASSERT_TRUE(waitUntil([&] {
    auto* editor = findItem(window->contentItem(), "editor");
    return editor && editor->hasActiveFocus();
  }));
  // Ctrl+Enter saves what was typed
  for (const char c : std::string("spoken by keys")) QTest::keyClick(window, c);
  QTest::keyClick(window, Qt::Key_Return, Qt::ControlModifier);
  ASSERT_TRUE(waitUntil([&] { return findItem(window->contentItem(), "editor") == nullptr; }));
  EXPECT_EQ(AppData::store().listActive().front().content(), "spoken by keys");
  window->close();
}

// The carousel by hand: right drags page on and never end, a left drag opens
// the card's actions (and then no drag pages), pin and delete act on the
// card on screen.
TEST_F(StartupEndToEnd, TheCarouselPagesByRightDragsAndOpensActionsByLeftDrags) {
  QQuickWindow* window = startReturningUser();
  ASSERT_NE(window, nullptr);
  auto* carousel = findItem(window->contentItem(), "pastIdeaCarousel");
  ASSERT_NE(carousel, nullptr);
  auto* model = carousel->property("model").value<QObject*>();
  ASSERT_NE(model, nullptr);
  const int queued = model->property("count").toInt();
  EXPECT_EQ(queued, 12);

  const auto currentId = [&] {
    return carousel->property("current").toMap().value(QStringLiteral("memoId")).toString();
  };
  const QString first = currentId();
  for (int i = 1; i <= 3; ++i) {
    drag(window, carousel, 170);
    ASSERT_TRUE(waitUntil([&] { return model->property("currentPage").toInt() == i; })) << "drag " << i;
    animations.wait(50);
  }
  EXPECT_EQ(model->property("count").toInt(), queued + 3);
  EXPECT_NE(currentId(), first);

  // a left drag opens the actions; a right drag then pages nothing
  const int page = model->property("currentPage").toInt();
  drag(window, carousel, -220);
  ASSERT_TRUE(waitUntil([&] { return model->property("itemOpen").toBool(); }));
  animations.wait(300);
  saveScreenshot(window, "carousel_actions");
  auto* front = findItem(carousel, "carouselCurrent");
  ASSERT_NE(front, nullptr);
  auto* pin = findItem(front, "carousel_pin");
  ASSERT_NE(pin, nullptr);
  EXPECT_TRUE(pin->isVisible());
  drag(window, carousel, 170);
  animations.wait(600);
  EXPECT_EQ(model->property("currentPage").toInt(), page);

  // pin closes the row and pins the dot on screen
  const QString pinned = currentId();
  drag(window, carousel, -220);
  ASSERT_TRUE(waitUntil([&] { return model->property("itemOpen").toBool(); }));
  animations.wait(300);
  QTest::mouseClick(window, Qt::LeftButton, {},
                    pin->mapToScene(QPointF(pin->width() / 2, pin->height() / 2)).toPoint());
  ASSERT_TRUE(waitUntil([&] { return !model->property("itemOpen").toBool(); }));
  ASSERT_TRUE(waitUntil([&] {
    const auto memo = AppData::store().byId(pinned.toStdString());
    return memo && memo->pinned();
  }));

  // delete moves on to the next card and the dot goes to the trash
  drag(window, carousel, -220);
  ASSERT_TRUE(waitUntil([&] { return model->property("itemOpen").toBool(); }));
  animations.wait(300);
  auto* remove = findItem(front, "carousel_delete");
  ASSERT_NE(remove, nullptr);
  const QString deleted = currentId();
  QTest::mouseClick(window, Qt::LeftButton, {},
                    remove->mapToScene(QPointF(remove->width() / 2, remove->height() / 2)).toPoint());
  ASSERT_TRUE(waitUntil([&] { return currentId() != deleted && !currentId().isEmpty(); }));
  ASSERT_TRUE(waitUntil([&] {
    const auto memo = AppData::store().byId(deleted.toStdString());
    return memo && memo->deleteTime().has_value();
  }));
  animations.wait(600);
  for (int i = 0; i < model->property("count").toInt(); ++i) {
    QVariantMap dot;
    QMetaObject::invokeMethod(model, "get", Q_RETURN_ARG(QVariantMap, dot), Q_ARG(int, i));
    EXPECT_NE(dot.value(QStringLiteral("memoId")).toString(), deleted) << "page " << i;
  }
  saveScreenshot(window, "carousel_after_delete");
  window->close();
}

// A home row by hand: a left drag shows its actions, delete moves the dot to
// the Trash with a toast whose Undo brings it back.
TEST_F(StartupEndToEnd, AHomeRowSwipedLeftDeletesAndUndoBringsItBack) {
  QQuickWindow* window = startReturningUser();
  ASSERT_NE(window, nullptr);
  auto* list = findItem(window->contentItem(), "homeList");
  ASSERT_NE(list, nullptr);
  const int rows = list->property("count").toInt();
  QQuickItem* row = nullptr;
  QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, 0));
  ASSERT_NE(row, nullptr);
  const QString id = row->property("memoId").toString();

  drag(window, row, -180);
  QList<QQuickItem*> actions;
  ASSERT_TRUE(waitUntil([&] {
    actions = findAll(row, QStringLiteral("swipeAction"));
    return actions.size() == 4 && actions.last()->isVisible();
  }));
  animations.wait(300);
  saveScreenshot(window, "home_row_actions");
  QQuickItem* remove = actions.last();  // annotate, pin, share, delete
  QTest::mouseClick(window, Qt::LeftButton, {},
                    remove->mapToScene(QPointF(remove->width() / 2, remove->height() / 2)).toPoint());
  ASSERT_TRUE(waitUntil([&] {
    const auto memo = AppData::store().byId(id.toStdString());
    return memo && memo->deleteTime().has_value();
  }));
  ASSERT_TRUE(waitUntil([&] { return list->property("count").toInt() == rows - 1; }));
  // the deleted row leaves the accessibility tree once it has gone
  const QString content = QString::fromStdString(AppData::store().byId(id.toStdString())->content());
  EXPECT_TRUE(waitUntil([&] { return !spokenNames(list).contains(content); }))
      << spokenNames(list).join(" | ").toStdString();
  auto& toast = DSToastState::instance();
  ASSERT_TRUE(waitUntil([&] { return toast.shown(); }));
  EXPECT_EQ(toast.message(), QStringLiteral("Moved to Trash"));
  EXPECT_EQ(toast.actionLabel(), QStringLiteral("Undo"));
  auto* undo = findItem(window->contentItem(), "dsToastAction");
  ASSERT_NE(undo, nullptr);
  ASSERT_TRUE(waitUntil([&] { return undo->isVisible(); }));
  animations.wait(300);
  tap(window, undo);
  ASSERT_TRUE(waitUntil([&] { return list->property("count").toInt() == rows; }));
  EXPECT_FALSE(AppData::store().byId(id.toStdString())->deleteTime().has_value());
  window->close();
}

// Pulling the list down past the mark and letting go opens search; the "+"
// button opens the capture sheet, where a typed dot is saved.
TEST_F(StartupEndToEnd, PullingTheListOpensSearchAndThePlusButtonTheCaptureSheet) {
  QQuickWindow* window = startReturningUser();
  ASSERT_NE(window, nullptr);
  auto* list = findItem(window->contentItem(), "homeList");
  ASSERT_NE(list, nullptr);
  const QPoint from = list->mapToScene(QPointF(list->width() / 2, 60)).toPoint();
  QTest::mousePress(window, Qt::LeftButton, {}, from);
  for (int dy = 10; dy <= 260; dy += 10) QTest::mouseMove(window, from + QPoint(0, dy), 10);
  auto* hint = findItem(window->contentItem(), "pullHint");
  ASSERT_NE(hint, nullptr);
  EXPECT_GT(hint->opacity(), 0.5);
  saveScreenshot(window, "pull_to_search");
  QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, 260), 10);
  ASSERT_TRUE(waitUntil([&] { return findItem(window->contentItem(), "searchPage") != nullptr; }));

  animations.wait(400);
  tap(window, findItem(window->contentItem(), "searchBack"));
  ASSERT_TRUE(waitUntil([&] { return findItem(window->contentItem(), "searchPage") == nullptr; }));
  auto* fab = findItem(window->contentItem(), "fab");
  ASSERT_NE(fab, nullptr);
  QTest::mouseClick(window, Qt::LeftButton, {},
                    fab->mapToScene(QPointF(fab->width() / 2, fab->height() / 2)).toPoint());
  ASSERT_TRUE(waitUntil([&] {
    auto* editor = findItem(window->contentItem(), "editor");
    return editor && editor->hasActiveFocus();
  }));
  animations.wait(400);
  saveScreenshot(window, "capture_sheet");
  // the sheet stands 92 % of the window high, its editor on screen
  auto* editor = findItem(window->contentItem(), "editor");
  const QRectF shown = editor->mapRectToScene(QRectF(0, 0, editor->width(), editor->height()));
  EXPECT_GT(shown.height(), 200);
  EXPECT_GE(shown.top(), window->height() * 0.08);
  EXPECT_LE(shown.bottom(), window->height());

  // typing and Save store the dot, close the sheet and put it on top of the list
  const int rows = list->property("count").toInt();
  for (const char c : std::string("typed by hand #e2e")) QTest::keyClick(window, c);
  auto* save = findItem(window->contentItem(), "saveButton");
  ASSERT_NE(save, nullptr);
  ASSERT_TRUE(waitUntil([&] { return save->isEnabled(); }));
  QTest::mouseClick(window, Qt::LeftButton, {},
                    save->mapToScene(QPointF(save->width() / 2, save->height() / 2)).toPoint());
  ASSERT_TRUE(waitUntil([&] { return findItem(window->contentItem(), "editor") == nullptr; }));
  ASSERT_TRUE(waitUntil([&] { return list->property("count").toInt() == rows + 1; }));
  EXPECT_EQ(AppData::store().listActive().front().content(), "typed by hand #e2e");
  EXPECT_EQ(AppData::store().listActive().front().source(), std::optional<std::string>("app"));
  window->close();
}

// Text shared through a link while a capture sheet is open leaves that
// sheet as it is; once it is saved, the shared text's sheet opens.
TEST_F(StartupEndToEnd, TextSharedWhileTheSheetIsOpenComesInASheetAfterIt) {
  QQuickWindow* window = startReturningUser();
  ASSERT_NE(window, nullptr);
  auto editors = [&] { return findAll(window->contentItem(), "editor"); };
  tap(window, findItem(window->contentItem(), "fab"));
  ASSERT_TRUE(waitUntil([&] { return editors().size() == 1 && editors().front()->hasActiveFocus(); }));
  animations.wait(400);
  for (const char c : std::string("typed first")) QTest::keyClick(window, c);

  links.receive(QStringLiteral("velmor://share?text=shared%20meanwhile"));
  animations.wait(400);
  ASSERT_EQ(editors().size(), 1);
  EXPECT_EQ(editors().front()->property("text").toString(), "typed first");
  EXPECT_TRUE(editors().front()->hasActiveFocus());

  auto tapSave = [&] {
    auto* save = findItem(window->contentItem(), "saveButton");
    if (!waitUntil([&] { return save->isEnabled(); })) return false;
    tap(window, save);
    return true;
  };
  ASSERT_TRUE(tapSave());
  ASSERT_TRUE(waitUntil([&] {
    const auto shown = editors();
    return shown.size() == 1 && shown.front()->property("text").toString() == "shared meanwhile";
  }));
  animations.wait(400);
  saveScreenshot(window, "shared_after_sheet");
  EXPECT_EQ(AppData::store().listActive().front().content(), "typed first");
  ASSERT_TRUE(tapSave());
  ASSERT_TRUE(waitUntil([&] { return editors().isEmpty(); }));
  EXPECT_EQ(AppData::store().listActive().front().content(), "shared meanwhile");
  EXPECT_EQ(AppData::store().listActive().front().source(), std::optional<std::string>("share"));
  window->close();
}

// A database file that is not one is set aside and a fresh one opened; the
// home screen says so and leads to the local snapshots.
TEST_F(StartupEndToEnd, AfterRecoveryFromACorruptFileTheHomeScreenShowsTheBanner) {
  QDir().mkpath(group());
  {
    QFile garbage(group() + "/Velmor.db");
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(8192, 'x'));
  }
  prefs.setBool(QStringLiteral("guide"), false);
  prefs.setBool(QStringLiteral("open_create_record"), false);
  ASSERT_EQ(appMain(host), 0);
  auto* window = qobject_cast<QQuickWindow*>(currentWindow());
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(waitUntil([&] { return findItem(window->contentItem(), "recoveryBanner") != nullptr; }));
  animations.wait(300);
  saveScreenshot(window, "recovery_banner");
  auto* banner = findItem(window->contentItem(), "recoveryBanner");
  EXPECT_TRUE(banner->isVisible());
  EXPECT_TRUE(spokenNames(banner).contains(QStringLiteral("Close"))) << spokenNames(banner).join(" | ").toStdString();
  EXPECT_TRUE(waitUntil([&] {
    return findItem(window->contentItem(), "emptyState") && findItem(window->contentItem(), "emptyState")->isVisible();
  }));
  tap(window, findItem(banner, "bannerRestore"));
  EXPECT_TRUE(waitUntil([&] { return findItem(window->contentItem(), "localSnapshotsPage") != nullptr; }));
  window->close();
}

TEST_F(StartupEndToEnd, WithoutTheAppGroupStartUpFailsAndShowsNoRootView) {
  useEnvironment(false);
  EXPECT_EQ(appMain(host), 1);
  EXPECT_EQ(currentWindow(), nullptr);
  EXPECT_FALSE(AppData::isOpen());
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST(StartupHost, TheProgramRunsAsOneInstance) {
  const QString program = QCoreApplication::applicationDirPath() + "/../../host/velmor";
  ASSERT_TRUE(QFile::exists(program)) << program.toStdString();
  QTemporaryDir dir;
  QDir().mkpath(dir.path() + "/run");
  QFile::setPermissions(dir.path() + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("VELMOR_APP_GROUP_ROOT", dir.path() + "/groups");
  env.insert("XDG_DATA_HOME", dir.path() + "/xdg");
  env.insert("XDG_RUNTIME_DIR", dir.path() + "/run");
  // Past onboarding, and no capture sheet of its own at launch.
  QDir().mkpath(dir.path() + "/xdg/velmor/ApplicationSupport");
  QFile prefs(dir.path() + "/xdg/velmor/ApplicationSupport/preferences.json");
  ASSERT_TRUE(prefs.open(QIODevice::WriteOnly));
  prefs.write(R"({"guide":false,"open_create_record":false})");
  prefs.close();

  QProcess first;
  first.setProcessEnvironment(env);
  first.start(program, {});
  ASSERT_TRUE(first.waitForStarted());
  QString printed;  // what the running one prints
  auto prints = [&](const QString& line) {
    return waitUntil(
        [&] {
          printed += QString::fromUtf8(first.readAllStandardError());
          return printed.contains(line);
        },
        10000);
  };
  const QString db = dir.path() + "/groups/group.brisvander.velmor.past/Velmor.db";
  EXPECT_TRUE(waitUntil([&] { return QFile::exists(db); }, 10000));
  // The socket of the store's own, in the runtime folder.
  const QString socket = dir.path() + "/run/velmor/store-" +
                         platform::SingleInstance::storeKey(dir.path() + "/groups/group.brisvander.velmor.past") +
                         "/host";
  EXPECT_TRUE(waitUntil([&] { return QFile::exists(socket); }, 10000));
  EXPECT_TRUE(prints("velmor.home: listening for links and capture requests")) << printed.toStdString();

  // a second start hands its request to the running one and ends at once,
  // also the longest link one argument can hold (Linux's MAX_ARG_STRLEN, its
  // NUL included)
  const QString prefix = QStringLiteral("velmor://share?text=");
  QString link = prefix;
  while (link.size() + 7 < platform::SingleInstance::kMaxArgumentBytes) link += QStringLiteral("word%20");
  link += QString(platform::SingleInstance::kMaxArgumentBytes - 1 - link.size(), QLatin1Char('x'));
  const qsizetype characters = QUrl::fromPercentEncoding(link.mid(prefix.size()).toUtf8()).trimmed().size();
  struct Start {
    QString request;
    QString line;
  };
  const std::vector<Start> starts = {
      {link, QStringLiteral("capture request shareText opens the capture sheet (source \"share\", %1 characters)")
                 .arg(characters)},
      {QStringLiteral("--new-dot"), QStringLiteral("capture request newDot dropped: a capture sheet is open")},
  };
  for (const Start& start : starts) {
    QProcess second;
    second.setProcessEnvironment(env);
    second.start(program, {start.request});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_TRUE(prints(start.line)) << printed.right(2000).toStdString();
  }

  first.terminate();
  first.waitForFinished(5000);
}

}  // namespace
}  // namespace velmor::app
