// The data screens in the running app, offscreen: reached the way a user
// reaches them (pushed over the home screen), their controls wired to the
// controllers, and back to a drawn home screen.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include "app_start_fixture.h"
#include "data/app_data.h"
#include "document_picker/fake_document_picker.h"
#include "ds/components/ds_toast.h"
#include "fake_screen_popups.h"
#include "item_search.h"
#include "kit/provider_scope.h"
#include "launch_screen/launch_screen.h"
#include "link_source/link_source.h"
#include "main/app_main.h"
#include "preferences/memory_preference_store.h"
#include "qt_wait.h"
#include "share_sheet/fake_share_sheet.h"
#include "stepped_animations.h"
#include "strings/platform_strings.h"
#include "system_settings/system_settings.h"
#include "test_support.h"
#include "ui/navigation/navigator.h"
#include "url_opener/url_opener.h"

namespace velmor::app {
namespace {

using testing::findItem;
using velmor::testing::waitUntil;

// A screenshot is written only when VELMOR_SCREENSHOT_DIR is set; otherwise the call does nothing.
void saveScreenshot(QQuickWindow* window, const QString& name) {
  const QString dir = qEnvironmentVariable("VELMOR_SCREENSHOT_DIR");
  if (!dir.isEmpty()) window->grabWindow().save(dir + "/" + name + ".png");
}

void tap(QQuickWindow* window, QQuickItem* item) {
  // Clicks at the item's centre in scene coordinates, so the event reaches whatever item is drawn
  // there, as a real tap would.
  QTest::mouseClick(window, Qt::LeftButton, {},
                    item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

class DataPagesTest : public testing::AppStartTest {
 protected:
  void SetUp() override {
    AppStartTest::SetUp();
    // Installed before the app starts, so the app's picker and share sheet requests land in the
    // test's fakes.
    auto& popups = providers.scope().put<ScreenPopups>(std::make_unique<testing::FakeScreenPopups>());
    popups.pickerGiven = &picker;
    popups.shareSheetGiven = &sheet;
  }

  // Returns nullptr when the app fails to start or the home page never appears, so each test can
  // assert on it.
  QQuickWindow* start() {
    createReturningUser(5);
    if (appMain(host) != 0) return nullptr;
    auto* window = qobject_cast<QQuickWindow*>(currentWindow());
    if (!window || !waitUntil([&] { return findItem(window->contentItem(), "homePage") != nullptr; })) return nullptr;
    animations.wait(400);
    return window;
  }
  bool settles(QQuickWindow* window) {
    // A push or pop is finished when the navigator's busy property turns false.
    auto* stack = findItem(window->contentItem(), "navigator");
    return stack && waitUntil([&] { return !stack->property("busy").toBool(); });
  }

  platform::FakeDocumentPicker picker;
  platform::FakeShareSheet sheet;
};

TEST_F(DataPagesTest, EachPageOpensWorksAndGoesBackToTheHomeScreen) {
  QQuickWindow* window = start();
  ASSERT_NE(window, nullptr);
  struct Case {
    PageRoute route;
    const char* page;
    std::function<void()> use;
  };
  // Each case names a route, the objectName of its page and what to do on the page once it is
  // shown.
  const std::vector<Case> cases = {
      {routes::importExport(), "importExportPage",
       [&] {
         auto* tile = findItem(window->contentItem(), "exportJsonTile");
         ASSERT_NE(tile, nullptr);
         tap(window, tile);
         // Tapping the JSON export tile must produce one share-sheet request for a .json file.
         ASSERT_TRUE(waitUntil([&] { return sheet.requests.size() == 1; }));
         EXPECT_TRUE(sheet.requests[0].path.endsWith(".json"));
         auto* button = findItem(window->contentItem(), "importButton");
         ASSERT_NE(button, nullptr);
         tap(window, button);
         // The import button must open the fake document picker once.
         ASSERT_TRUE(waitUntil([&] { return picker.requests.size() == 1; }));
       }},
      {routes::backupRestore(), "backupRestorePage",
       [&] {
         auto* status = findItem(window->contentItem(), "backupStatus");
         ASSERT_NE(status, nullptr);
         // No backup exists at the start, so the status line says so.
         EXPECT_TRUE(waitUntil([&] { return status->property("text").toString() == "No backup yet"; }));
         // The daily automatic backup card ends in the success check mark.
         auto* mark = findItem(window->contentItem(), "autoBackupMark");
         ASSERT_NE(mark, nullptr);
         EXPECT_EQ(mark->property("name").toString(), "check_success");
         EXPECT_TRUE(mark->isVisible());
       }},
      {routes::localSnapshots(), "localSnapshotsPage",
       [&] {
         // Opening the store took today's safety snapshot.
         EXPECT_TRUE(waitUntil([&] { return findItem(window->contentItem(), "snapshotRow") != nullptr; }));
       }},
  };
  // Each page is pushed, waited for, used and left with Escape; the home page must then be visible
  // again before the next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    ASSERT_NE(Navigator::instance().push(c.route), nullptr);
    ASSERT_TRUE(waitUntil([&] { return findItem(window->contentItem(), c.page) != nullptr; }));
    ASSERT_TRUE(settles(window));
    animations.wait(600);
    c.use();
    saveScreenshot(window, c.page);
    // The window is activated so the Escape key event reaches it.
    window->requestActivate();
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return findItem(window->contentItem(), c.page) == nullptr; }));
    ASSERT_TRUE(settles(window));
    EXPECT_TRUE(findItem(window->contentItem(), "homePage")->isVisible());
  }
  window->close();
}

// Without a cloud folder the backup screen offers the system settings; when
// the desktop has none to start, the tap on its button says so.
TEST_F(DataPagesTest, BackupsOpenSettingsTellsWhenNothingOpened) {
  QTemporaryDir elsewhere;
  QFile blocker(elsewhere.path() + "/file");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const QByteArray previous = qgetenv("VELMOR_CLOUD_DIR");
  // The cloud folder is set below a regular file, and a path cannot continue through a file, so no
  // cloud folder exists and the screen offers the settings button.
  qputenv("VELMOR_CLOUD_DIR", (elsewhere.path() + "/file/cloud").toUtf8());
  platform::FakeSystemSettings settings;
  // The fake settings report that nothing opened, which should make the screen show the not-opened
  // toast.
  settings.opens = false;
  platform::DesktopUrlOpener opener(settings);
  providers.scope().provide<platform::UrlOpener>(&opener);

  QQuickWindow* window = start();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(Navigator::instance().push(routes::backupRestore()), nullptr);
  QQuickItem* button = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    button = findItem(window->contentItem(), "openSettingsButton");
    return button && button->isVisible();
  }));
  ASSERT_TRUE(settles(window));
  tap(window, button);
  // The tap must try to open the settings exactly once.
  EXPECT_EQ(settings.openCount, 1);
  const QString expected = QString::fromUtf8(platform::platformText(platform::PlatformText::settingsNotOpened));
  EXPECT_TRUE(waitUntil([&] { return DSToastState::instance().shown(); }));
  EXPECT_EQ(DSToastState::instance().message(), expected);
  saveScreenshot(window, "backup_settings_not_opened");
  window->close();
  // The opener and the environment variable are put back so later tests see the state they started
  // with.
  providers.scope().provide<platform::UrlOpener>(nullptr);
  if (previous.isEmpty())
    qunsetenv("VELMOR_CLOUD_DIR");
  else
    qputenv("VELMOR_CLOUD_DIR", previous);
}

}  // namespace
}  // namespace velmor::app
