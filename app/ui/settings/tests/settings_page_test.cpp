/*
 * Tests the settings sheet and the Trash screen in an AppDataEnv scope. SetUp provides a JSON
 * preference store at a temporary path and a fake URL opener, and the fixture puts in a navigator
 * that also counts sheet closings. Switch tests read the JSON file back to see what was written.
 * Dialog tests tap the dialog's buttons in a loaded window, and toasts are read from the shared
 * DSToastState through a registered host. Tests that install a FakeAppearance theme or provide
 * AboutPages undo that at their end, since the theme and scope outlive one test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QTest>

#include "app_env.h"
#include "appearance/fake_appearance.h"
#include "data/app_data.h"
#include "ds/components/ds_toast.h"
#include "ds/design_system.h"
#include "ds/ds_theme.h"
#include "haptics/recording_haptics.h"
#include "kit/provider_scope.h"
#include "l10n/localized_strings.h"
#include "main/root_controller.h"
#include "preferences/json_preference_store.h"
#include "qt_wait.h"
#include "recording_navigator.h"
#include "state/settings_provider.h"
#include "state/store_providers.h"
#include "test_support.h"
#include "text_fit.h"
#include "ui/navigation/navigator.h"
#include "ui/settings/settings_controller.h"
#include "ui/settings/trash_controller.h"
#include "url_opener/url_opener.h"
#include "util/app_settings.h"
#include "views_test_support.h"

namespace velmor::app {
namespace {

using velmor::testing::DbFixture;
using velmor::testing::waitUntil;

// Counts the card sheet's closings as well.
class SheetClosingNavigator : public velmor::app::testing::RecordingNavigator {
 public:
  // Counts the closing in place of the navigator's own handling, so the test can assert exactly
  // one close.
  void closeCardSheet() override { ++closed; }
  int closed = 0;
};

class SettingsScreenTest : public testing::ViewsQmlTest {
 protected:
  void SetUp() override {
    // The preference file sits in the test's temporary folder. The store and opener are handed to
    // the scope as pointers to members, which live as long as the fixture.
    prefsPath = QString::fromStdString(data.dir.path()) + "/preferences.json";
    prefs = std::make_unique<platform::JsonPreferenceStore>(prefsPath);
    data.scope.scope().provide<platform::PreferenceStore>(prefs.get());
    data.scope.scope().provide<platform::UrlOpener>(&opener);
  }
  QJsonObject written() {
    QFile file(prefsPath);
    // A missing file gives an empty object, so value(key) is undefined and any comparison with
    // true or false fails.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
  }
  std::string add(MemoStore& store, const std::string& text) {
    data.clock.advanceSeconds(60);
    return store.add(text, "app").id();
  }
  void settle() {
    auto& trash = data.scope.scope().get<TrashMemosProvider>();
    // Like the search tests' settle, but keyed to the Trash list, since the Trash count and the
    // Trash screen read that provider.
    const auto expected = AppData::store().listTrash().size();
    ASSERT_TRUE(waitUntil([&] { return trash.hasValue() && trash.value().size() == expected; }));
    QCoreApplication::processEvents();
  }
  // A window whose item is the controllers' context (dialogs open over it).
  QQuickItem* context() {
    // Loads a bare item once; later calls reuse the same window.
    if (!window) load("Item { objectName: \"ctx\"; anchors.fill: parent }");
    return find("ctx");
  }
  void answerDialog(const char* button) {
    QQuickItem* found = nullptr;
    ASSERT_TRUE(waitUntil([&] {
      found = findItem(button);
      // Waiting for a visible button with opacity above 0 means the dialog has started to appear.
      // The following 300 ms animation wait lets it finish before the click lands.
      return found && found->isVisible() && found->opacity() > 0;
    }));
    ASSERT_TRUE(animations.wait(300));
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre(found));
    // The dialog closes before the next one opens.
    ASSERT_TRUE(waitUntil([&] {
      QQuickItem* still = findItem(button);
      return !still || !still->isVisible();
    }));
  }

  // The data, the services and the providers of the screen live in this scope.
  testing::AppDataEnv data;
  QString prefsPath;
  std::unique_ptr<platform::JsonPreferenceStore> prefs;
  platform::FakeUrlOpener opener;
  SheetClosingNavigator& navigator = data.scope.scope().put<Navigator>(std::make_unique<SheetClosingNavigator>());
};

TEST_F(SettingsScreenTest, SwitchesWriteTheirKeysAtOnce) {
  data.open();
  SettingsController settings;
  // Defaults before any write: open-create and former-me on, auto-paste off.
  EXPECT_TRUE(settings.openCreateOnLaunch());
  EXPECT_FALSE(settings.autoPaste());
  EXPECT_TRUE(settings.showFormerMe());
  struct Case {
    const char* key;
    std::function<void(bool)> set;
    std::function<bool()> read;
  };
  const std::vector<Case> cases = {
      {prefkeys::kOpenCreateRecord, [&](bool v) { settings.setOpenCreateOnLaunch(v); },
       [&] { return settings.openCreateOnLaunch(); }},
      {prefkeys::kAutoPaste, [&](bool v) { settings.setAutoPaste(v); }, [&] { return settings.autoPaste(); }},
      {prefkeys::kPastToday, [&](bool v) { settings.setShowFormerMe(v); }, [&] { return settings.showFormerMe(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Both values are written in turn for every key. The first write of true equals the default
    // for two keys, so the file read proves a write happened rather than relying on a default.
    for (bool v : {true, false}) {
      c.set(v);
      EXPECT_EQ(written().value(c.key), QJsonValue(v));
      EXPECT_EQ(c.read(), v);
    }
  }
}

TEST_F(SettingsScreenTest, AutoPasteOnOpensThePasteGuideAfterTheWrite) {
  data.open();
  SettingsController settings;
  settings.setProperty("contextItem", QVariant::fromValue(context()));
  // Switching off with a context item present still opens no guide.
  settings.setAutoPaste(false);
  QCoreApplication::processEvents();
  EXPECT_FALSE(findItem("pasteGuideSheet")) << "off only writes";
  settings.setAutoPaste(true);
  // The key is already in the file right after the call, before the guide sheet appears.
  EXPECT_EQ(written().value(prefkeys::kAutoPaste), QJsonValue(true));
  ASSERT_TRUE(waitUntil([&] { return findItem("pasteGuideSheet") != nullptr; }));
}

TEST_F(SettingsScreenTest, RowsOpenTheirPages) {
  data.open();
  SettingsController settings;
  settings.openBackupRestore();
  settings.openLocalSnapshots();
  settings.openTrash();
  settings.openImportExport();
  settings.done();
  const std::vector<PageRoute> expected = {routes::backupRestore(), routes::localSnapshots(), routes::trash(),
                                           routes::importExport()};
  EXPECT_EQ(navigator.pushed, expected);
  // done() closes the card sheet once and pushes no route.
  EXPECT_EQ(navigator.closed, 1);
  EXPECT_TRUE(SettingsController::versionText().startsWith("v"));
  EXPECT_TRUE(SettingsController::versionText().endsWith(")"));
}

// An About row shows only when its page has an address; a tap on it hands
// the address to the URL opener.
TEST_F(SettingsScreenTest, AboutRowsShowOnlyWithAnAddressAndATapOpensIt) {
  data.open();
  platform::FakeAppearance appearance;
  startDesignSystem();
  DSTheme::instance().install(&appearance);
  struct Case {
    const char* what;
    AboutPages pages;
    QStringList shown;
  };
  // "not an address" has no scheme and "" is empty, so in the middle case only Feedback and
  // Privacy show.
  std::vector<Case> cases = {
      {"no addresses", {}, {}},
      {"two addresses and one that is none",
       {"https://example.org/feedback", "not an address", "https://example.org/privacy", ""},
       {"settingsFeedback", "settingsPrivacy"}},
      {"all four",
       {"https://example.org/f", "https://example.org/r", "https://example.org/p", "https://example.org/t"},
       {"settingsFeedback", "settingsRate", "settingsPrivacy", "settingsTerms"}},
  };
  const QStringList rows = {"settingsFeedback", "settingsRate", "settingsPrivacy", "settingsTerms"};
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Provided before loading, so the page's controller copies these pages. c.pages must stay
    // alive while the page exists, which is why the window is reset at the end of each case.
    data.scope.scope().provide<AboutPages>(&c.pages);
    ASSERT_TRUE(load("SettingsPage { anchors.fill: parent }", 390, 1400));
    ASSERT_TRUE(animations.wait(800));  // the sections' entrance
    for (const QString& row : rows) {
      QQuickItem* item = findItem(row);
      ASSERT_TRUE(item) << row.toStdString();
      EXPECT_EQ(item->isVisible(), c.shown.contains(row)) << row.toStdString();
    }
    EXPECT_TRUE(findItem("settingsVersion")->isVisible());
    for (const QString& row : c.shown) {
      opener.opened.clear();
      QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre(findItem(row)));
      ASSERT_TRUE(waitUntil([&] { return !opener.opened.isEmpty(); })) << row.toStdString();
      // Maps each row to the address it should hand to the opener.
      const QString expected = row == "settingsFeedback"  ? c.pages.feedback
                               : row == "settingsRate"    ? c.pages.rate
                               : row == "settingsPrivacy" ? c.pages.privacy
                                                          : c.pages.terms;
      EXPECT_EQ(opener.opened, QStringList{expected});
    }
    window.reset();
  }
  // Clears the provided pages so later tests fall back to the build's addresses.
  data.scope.scope().provide<AboutPages>(nullptr);
  DSTheme::instance().install(nullptr);
}

// The auto-paste row's info button opens the paste guide with one haptic.
TEST_F(SettingsScreenTest, ThePasteInfoButtonOpensTheGuideWithOneHaptic) {
  data.open();
  platform::FakeAppearance appearance;
  startDesignSystem();
  DSTheme::instance().install(&appearance);
  ASSERT_TRUE(load("SettingsPage { anchors.fill: parent }", 390, 1400));
  ASSERT_TRUE(animations.wait(800));  // the sections' entrance
  // The info button is looked up inside the auto-paste row, not anywhere in the page.
  QQuickItem* info = findItem(findItem("settingsAutoPaste"), "settingsPasteInfo");
  ASSERT_TRUE(info && info->isVisible());
  platform::RecordingHaptics haptics;
  QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre(info));
  EXPECT_TRUE(waitUntil([&] { return findItem("pasteGuideOpen") != nullptr; }));
  EXPECT_EQ(haptics.calls.size(), 1u) << "one haptic per tap";
  window.reset();
  DSTheme::instance().install(nullptr);
}

TEST_F(SettingsScreenTest, TrashCountRowAndRestore) {
  MemoStore& store = data.open();
  const std::string id = add(store, "gone");
  add(store, "kept");
  SettingsController settings;
  TrashController trash;
  settle();
  // No dots in the Trash gives an empty count, not "0".
  EXPECT_EQ(settings.trashCount(), "");
  EXPECT_TRUE(trash.showEmpty());
  store.moveToTrash(id);
  settle();
  EXPECT_EQ(settings.trashCount(), "1");
  EXPECT_TRUE(trash.showList());
  ASSERT_EQ(trash.model()->count(), 1);
  EXPECT_FALSE(trash.model()->data(trash.model()->index(0), TrashListModel::TimeTextRole).toString().isEmpty());
  auto& toast = DSToastState::instance();
  QObject toastHost;
  toast.registerHost(&toastHost);
  trash.restore(QString::fromStdString(id));
  EXPECT_EQ(toast.message(), "Dot restored");
  settle();
  EXPECT_EQ(settings.trashCount(), "");
  EXPECT_TRUE(trash.showEmpty());
  toast.dismiss();
  toast.unregisterHost(&toastHost);
}

TEST_F(SettingsScreenTest, PurgeAsksFirstAndDeletesExactlyTheListedDots) {
  MemoStore& store = data.open();
  std::vector<std::string> ids;
  for (const char* text : {"one", "two", "three"}) ids.push_back(add(store, text));
  store.moveToTrash(ids[0]);
  store.moveToTrash(ids[1]);
  TrashController trash;
  trash.setProperty("contextItem", QVariant::fromValue(context()));
  settle();
  auto& toast = DSToastState::instance();
  QObject toastHost;
  toast.registerHost(&toastHost);

  // Cancel: nothing changes, no toast.
  trash.emptyTrash();
  answerDialog("confirmDialogCancel");
  velmor::testing::spin(50);
  EXPECT_EQ(store.listTrash().size(), 2u);
  EXPECT_EQ(toast.message(), "");

  // Empty Trash purges the dots listed when it was tapped, not one trashed meanwhile.
  trash.emptyTrash();
  store.moveToTrash(ids[2]);
  answerDialog("confirmDialogConfirm");
  ASSERT_TRUE(waitUntil([&] { return store.listTrash().size() == 1; }));
  EXPECT_EQ(store.listTrash().front().id(), ids[2]);
  EXPECT_FALSE(store.snapshots().list(SnapshotKind::prePurge).empty()) << "a safety snapshot comes first";
  EXPECT_EQ(toast.message(), "Permanently deleted");
  toast.dismiss();

  // A dot that leaves the Trash while the dialog is open (an Undo) is not
  // deleted, and no toast says it was.
  trash.purgeOne(QString::fromStdString(ids[2]));
  store.restoreFromTrash(ids[2]);
  answerDialog("confirmDialogConfirm");
  velmor::testing::spin(50);
  const auto kept = store.byId(ids[2]);
  ASSERT_TRUE(kept.has_value());
  EXPECT_FALSE(kept->isDeleted());
  EXPECT_FALSE(toast.shown()) << toast.message().toStdString();
  toast.unregisterHost(&toastHost);
}

TEST_F(SettingsScreenTest, LegacyStoreShowsTheNotice) {
  const std::string group = data.dir.path() + "/groups/" + AppData::kAppGroupId;
  QDir().mkpath(QString::fromStdString(group));
  DbFixture::create(group + "/Velmor.db", 1, 1, 3);
  data.files.failOn("copy", "pre_migration");
  MemoStore& store = data.open();
  data.files.faults.clear();
  ASSERT_FALSE(store.supportsTrash());
  TrashController trash;
  EXPECT_FALSE(trash.supportsTrash());
  // Without Trash support neither the list nor the empty state is shown.
  EXPECT_FALSE(trash.showList());
  EXPECT_FALSE(trash.showEmpty());
}

// The sheet's rows keep their texts inside the row in the long languages at
// the phone's 390 px: titles and descriptions wrap, nothing runs past its box.
TEST_F(SettingsScreenTest, SettingsTextsFitInEveryLanguage) {
  data.open();
  platform::FakeAppearance appearance;
  startDesignSystem();
  DSTheme::instance().install(&appearance);
  static LocalizedStrings strings;
  registerQmlSingleton(&strings);
  // Every About row shown.
  AboutPages pages{"https://example.org/f", "https://example.org/r", "https://example.org/p", "https://example.org/t"};
  data.scope.scope().provide<AboutPages>(&pages);
  // Every listed language is checked at 390 px, then English once more at 1200 px.
  std::vector<std::pair<const char*, int>> runs;
  for (const char* language :
       {"de", "es", "fr", "it", "nl", "pl", "pt_BR", "ru", "tr", "ja", "ko", "zh", "zh_Hant", "en"})
    runs.emplace_back(language, 390);
  runs.emplace_back("en", 1200);
  for (const auto& [language, width] : runs) {
    SCOPED_TRACE(::testing::Message() << language << " at " << width);
    strings.load(Locale{language});
    // A fresh engine per run picks up the newly loaded strings and starts from a clean page.
    QQmlApplicationEngine engine;
    prepareEngine(engine);
    registerDesignSystem(engine);
    engine.loadData(QByteArray(R"(
      import QtQuick
      import Velmor.Settings
      Window { width: )") +
                        QByteArray::number(width) +
                        "; height: 1400; visible: true; SettingsPage { anchors.fill: parent } }",
                    QUrl(QStringLiteral("qrc:/qt/qml/Velmor/test/SettingsFit.qml")));
    ASSERT_FALSE(engine.rootObjects().isEmpty());
    auto* root = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    ASSERT_TRUE(root);
    ASSERT_TRUE(animations.wait(800));  // the sections' entrance
    velmor::testing::TextFitRules rules;
    rules.edgeMargin = 12;
    rules.screen = "settings";
    rules.locale = language;
    const auto fit = velmor::testing::checkTextsFit(root, rules);
    EXPECT_THAT(fit.faults, ::testing::IsEmpty());
    // The floor of 20 checked texts catches a page that failed to lay out and would pass with
    // nothing checked.
    EXPECT_GE(fit.checked, 20) << "every row's texts were looked at";
    velmor::testing::saveScreenshot(root, QStringLiteral("settings_%1_%2").arg(language).arg(width));
  }
  // English is loaded again because the strings object is static and outlives this test.
  strings.load(Locale{"en"});
  DSTheme::instance().install(nullptr);
}

}  // namespace
}  // namespace velmor::app
