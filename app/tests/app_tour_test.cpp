// A tour of the whole app by touch, offscreen: from the home screen every page
// and sheet is reached by the control a user taps and left by its own Back,
// Done, Cancel or close button; after each return the screen below is drawn
// again and shows its controls.
#include <gtest/gtest.h>

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app_start_fixture.h"
#include "ds/components/ds_toast.h"
#include "item_search.h"
#include "qt_wait.h"
#include "velmor_data/memo_store.h"
#include "window_touch.h"

namespace velmor::app {
namespace {

using testing::colourCount;
using testing::findAll;
using velmor::testing::waitUntil;

// Saves what the window shows when VELMOR_SCREENSHOT_DIR is set (for a look by eye).
void saveScreenshot(QQuickWindow* window, const QString& name) {
  const QString dir = qEnvironmentVariable("VELMOR_SCREENSHOT_DIR");
  if (dir.isEmpty()) return;
  window->grabWindow().save(dir + "/tour_" + name + ".png");
}

// The first item under `root` named `name` that is shown (itself and every
// parent visible).
QQuickItem* findShown(QQuickItem* root, const QString& name) {
  for (QQuickItem* item : findAll(root, name))
    if (item->isVisible() && item->opacity() > 0) return item;
  return nullptr;
}

// The first shown item under `root` that `match` accepts.
QQuickItem* findShownIf(QQuickItem* root, const std::function<bool(QQuickItem*)>& match) {
  if (!root || !root->isVisible()) return nullptr;
  if (match(root)) return root;
  for (QQuickItem* child : root->childItems())
    if (QQuickItem* found = findShownIf(child, match)) return found;
  return nullptr;
}

// What a stop shows: the shown item of that object name, else the shown
// button of that text (the file dialog's, which names nothing).
QQuickItem* findStop(QQuickItem* root, const QString& what) {
  if (QQuickItem* named = findShown(root, what)) return named;
  return findShownIf(root, [&](QQuickItem* item) {
    return item->inherits("QQuickAbstractButton") && item->property("text").toString() == what;
  });
}

// One stop of the tour: how the user gets there from the screen below, what
// shows then (an object name; empty when the control acts in place and
// `done` tells that it did), how the user leaves, and the stops reached from
// there.
struct Stop {
  QString name;
  std::function<void()> reach;
  QString shows;
  std::function<void(QQuickItem* shown)> leave;
  std::vector<Stop> inside = {};
  std::function<bool()> done = {};
};

// Each screen and a control it shows once it is drawn again.
const std::map<QString, QString> kControlOf = {
    {"homePage", "settingsButton"},
    {"settingsPage", "settingsDone"},
    {"insightsPage", "heatmapShareButton"},
    {"shareComposerPage", "shareSaveButton"},
    {"noteDetailPage", "annotateButton"},
    {"importExportPage", "importButton"},
    {"localSnapshotsPage", "snapshotsSync"},
    {"backupRestorePage", "backupRefresh"},
    {"trashPage", "appBarBack"},
};

class AppTour : public testing::AppStartTest {
 protected:
  void SetUp() override {
    AppStartTest::SetUp();
    // Pictures, cloud backups and anything else the tour writes stay in the
    // test's folder.
    for (const char* sub : {"pictures", "cloud", "xdg"}) QDir().mkpath(dir.path() + "/" + sub);
    qputenv("XDG_PICTURES_DIR", (dir.path() + "/pictures").toLocal8Bit());
    qputenv("VELMOR_CLOUD_DIR", (dir.path() + "/cloud").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (dir.path() + "/xdg").toLocal8Bit());
  }

  QQuickItem* root() const { return window->contentItem(); }

  // Waits for the pages and sheets to come to rest.
  void settle() {
    animations.wait(450);
    auto* stack = testing::findItem(root(), "navigator");
    ASSERT_TRUE(stack && waitUntil([&] { return !stack->property("busy").toBool(); }));
  }

  // Taps the shown item named `name` under `within` (the whole window when
  // null) once it is there and enabled, scrolling it into view by the wheel.
  void touch(const QString& name, QQuickItem* within = nullptr) {
    QQuickItem* item = nullptr;
    ASSERT_TRUE(waitUntil([&] {
      item = findShown(within ? within : root(), name);
      return item && item->isEnabled();
    })) << "nothing named "
        << name.toStdString() << " to tap";
    scrollIntoView(item);
    testing::tap(window, item);
  }

  void scrollIntoView(QQuickItem* item) {
    for (int i = 0; i < 20 && testing::centreOf(item).y() >= window->height(); ++i) {
      testing::wheelDown(window, animations);
      animations.wait(300);
    }
  }

  std::function<void()> tapOn(const QString& name) {
    return [this, name] { touch(name); };
  }
  std::function<void(QQuickItem*)> tapIn(const QString& name) {
    return [this, name](QQuickItem* shown) { touch(name, shown); };
  }
  // Outside a popup: on the barrier near the top of the window.
  std::function<void(QQuickItem*)> tapOutside() {
    return [this](QQuickItem*) { QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(window->width() / 2, 60)); };
  }
  // The item that shows itself.
  std::function<void(QQuickItem*)> tapItself() {
    return [this](QQuickItem* shown) { testing::tap(window, shown); };
  }
  // Opens the first home row's actions by a left drag and taps action `index`
  // (annotate, pin, share, delete).
  std::function<void()> swipeAction(int index) {
    return [this, index] {
      auto* list = testing::findItem(root(), "homeList");
      ASSERT_NE(list, nullptr);
      QQuickItem* row = nullptr;
      QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, 0));
      ASSERT_NE(row, nullptr);
      testing::drag(window, row, -180);
      QList<QQuickItem*> actions;
      ASSERT_TRUE(waitUntil([&] {
        actions = findAll(row, QStringLiteral("swipeAction"));
        return actions.size() == 4 && actions.last()->isVisible();
      }));
      animations.wait(300);
      testing::tap(window, actions[index]);
    };
  }

  // Goes to `stop` from the screen `below`, through the stops inside it,
  // and back.
  void visit(const Stop& stop, const QString& below) {
    SCOPED_TRACE(stop.name.toStdString());
    settle();
    const int coloursBelow = colourCount(window->grabWindow());
    stop.reach();
    if (stop.shows.isEmpty()) {
      EXPECT_TRUE(waitUntil(stop.done)) << "nothing happened";
    } else {
      QQuickItem* shown = nullptr;
      ASSERT_TRUE(waitUntil([&] { return (shown = findStop(root(), stop.shows)) != nullptr; }))
          << stop.shows.toStdString() << " does not show";
      settle();
      saveScreenshot(window, stop.name);
      for (const Stop& next : stop.inside) visit(next, stop.shows);
      if (HasFatalFailure()) return;
      stop.leave(shown);
      ASSERT_TRUE(waitUntil([&] { return findStop(root(), stop.shows) == nullptr; }))
          << stop.shows.toStdString() << " does not leave";
      if (stop.done) {
        EXPECT_TRUE(waitUntil(stop.done));
      }
    }
    settle();
    // The screen below is drawn again, with its controls.
    QQuickItem* screen = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (screen = findShown(root(), below)) != nullptr; }))
        << below.toStdString() << " is not shown again";
    const auto control = kControlOf.find(below);
    if (control != kControlOf.end()) {
      QQuickItem* item = findShown(screen, control->second);
      ASSERT_NE(item, nullptr) << control->second.toStdString() << " is not shown";
      EXPECT_TRUE(window->contentItem()->contains(testing::centreOf(item)));
    }
    const int colours = colourCount(window->grabWindow());
    saveScreenshot(window, stop.name + "_back");
    EXPECT_GT(colours, 8);
    EXPECT_GT(colours, coloursBelow / 2);
  }

  QQuickWindow* window = nullptr;
};

TEST_F(AppTour, EveryPageAndSheetIsReachedAndLeftByTouch) {
  createReturningUser(12);
  ASSERT_EQ(appMain(host), 0);
  window = qobject_cast<QQuickWindow*>(currentWindow());
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(waitUntil([&] { return testing::findItem(root(), "pastIdeaCarousel") != nullptr; }));
  // Dots of today with a tag: the heatmap's day and the top tags have rows.
  AppData::store().add("a thought of today #tour", "app");
  AppData::store().add("another one #tour", "app");
  const QString pictures = dir.path() + "/pictures/velmor";
  // Saved, and the toast that says so (standing over Save and Share, and
  // over "+" on the home screen, while it shows) come and gone.
  const auto picturesSaved = [this, pictures] {
    return [this, pictures, told = std::make_shared<bool>(false)] {
      if (DSToastState::instance().shown()) *told = true;
      return *told && !DSToastState::instance().shown() && !findShown(root(), "dsToastContent") &&
             !QDir(pictures).entryList({"*.png"}, QDir::Files, {}).isEmpty();
    };
  };

  // The app bar's back button of the page on top (the pages below are hidden).
  const auto back = [this](QQuickItem*) { touch("appBarBack"); };
  const auto shareCard = [&](const QString& name, std::function<void()> reach) {
    return Stop{name,
                std::move(reach),
                "shareComposerPage",
                back,
                {
                    {"save", tapOn("shareSaveButton"), {}, {}, {}, picturesSaved()},
                    {"share sheet", tapOn("shareSystemButton"), "shareSheetActions", tapOutside()},
                }};
  };

  const std::vector<Stop> tour = {
      {"insights",
       tapOn("insightsButton"),
       "insightsPage",
       back,
       {
           shareCard("heatmap card", tapOn("heatmapShareButton")),
           {"day of the heatmap",
            [&] {
              QQuickItem* today = findShownIf(root(), [](QQuickItem* item) {
                return item->objectName().startsWith("heatCell_") &&
                       item->property("modelData").toMap().value("isToday").toBool();
              });
              ASSERT_NE(today, nullptr);
              testing::tap(window, today);
            },
            "insightsDaySheet", tapIn("dayClose")},
           {"top tag", tapOn("tagRow_0"), "searchPage", tapIn("searchBack")},
           shareCard("year review card", tapOn("yearCard")),
       }},
      {"search",
       [&] {
         auto* list = testing::findItem(root(), "homeList");
         const QPoint from = list->mapToScene(QPointF(list->width() / 2, 60)).toPoint();
         QTest::mousePress(window, Qt::LeftButton, {}, from);
         for (int dy = 10; dy <= 260; dy += 10) QTest::mouseMove(window, from + QPoint(0, dy), 10);
         QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, 260), 10);
       },
       "searchPage", tapIn("searchBack")},
      {"card",
       [&] {
         auto* list = testing::findItem(root(), "homeList");
         QQuickItem* row = nullptr;
         QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, 1));
         ASSERT_NE(row, nullptr);
         testing::tap(window, row);
       },
       "noteDetailPage",
       back,
       {{"more", tapOn("detailMore"), "detailMoreSheet", tapOutside()}}},
      {"annotate", swipeAction(0), "noteDetailPage", back, {{"composer", [] {}, "detailComposer", back}}},
      shareCard("share", swipeAction(2)),
      {"capture sheet", tapOn("fab"), "editor", [this](QQuickItem*) { touch("closeButton"); }},
      {"settings",
       tapOn("settingsButton"),
       "settingsPage",
       tapIn("settingsDone"),
       {
           {"paste guide", tapOn("settingsPasteInfo"), "pasteGuideSheet", tapOutside()},
           {"backup and restore",
            tapOn("settingsBackup"),
            "backupRestorePage",
            back,
            {
                {"back up now",
                 tapOn("backupNowButton"),
                 {},
                 {},
                 {},
                 [&] { return findShown(root(), "backupRow") != nullptr; }},
                {"restore a backup", tapOn("backupRestore"), "confirmDialogCancel", tapIn("confirmDialogCancel")},
                {"delete a backup", tapOn("backupDelete"), "confirmDialogCancel", tapIn("confirmDialogCancel")},
            }},
           {"local snapshots",
            tapOn("settingsSnapshots"),
            "localSnapshotsPage",
            back,
            {{"restore a snapshot", tapOn("snapshotRestore"), "confirmDialogCancel", tapIn("confirmDialogCancel")}}},
           {"trash", tapOn("settingsTrash"), "trashPage", back},
           {"import and export",
            tapOn("settingsImportExport"),
            "importExportPage",
            back,
            {
                {"import", tapOn("importButton"), "Cancel", tapItself()},
                {"export as JSON", tapOn("exportJsonTile"), "shareSheetActions", tapOutside()},
                {"export as Markdown", tapOn("exportMarkdownTile"), "shareSheetActions", tapOutside()},
            }},
       }},
  };
  for (const Stop& stop : tour) {
    visit(stop, "homePage");
    if (HasFatalFailure()) break;
  }
  window->close();
}

}  // namespace
}  // namespace velmor::app
