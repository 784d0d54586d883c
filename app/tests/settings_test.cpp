/*
 * Checks the settings notifier against an in-memory preference store: each switch is read once
 * from its stored key into AppSettings, and a write reaches the store before the state changes and
 * `changed` fires. A failed write leaves the state untouched and reaches the caller as a
 * PreferenceWriteError, or as false from the try entry that QML uses. Draft and clipboard memory
 * go straight to the store and never touch the state, while a missing store gives defaults and
 * skips every write. The store must be provided before the first `settingsProvider()` call,
 * because later changes to it are not read.
 */
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "config/app_global.h"
#include "kit/provider_scope.h"
#include "preferences/memory_preference_store.h"
#include "state/settings_provider.h"
#include "url_opener/url_opener.h"
#include "util/system_settings_link.h"

namespace velmor::app {
namespace {

using platform::MemoryPreferenceStore;
using platform::PreferenceWriteError;

class SettingsTest : public ::testing::Test {
 protected:
  // Runs before any test body, so the first `settingsProvider()` call in a test already finds this
  // store.
  void SetUp() override { scope.scope().provide<platform::PreferenceStore>(&prefs); }

  // Declared before `scope`, so it is destroyed after the scope that points at it.
  MemoryPreferenceStore prefs;
  ScopedProviderScope scope;
};

// One switch: its key, its setter and the state after setting it to `value`.
struct SwitchCase {
  const char* name;
  QString key;
  // Throws PreferenceWriteError when the store refuses the write, as
  // FailedWriteLeavesStateAndReachesCaller expects.
  std::function<void(SettingsNotifier&, bool)> set;
  // Reports a refused write as false instead of throwing.
  std::function<bool(SettingsNotifier&, bool)> trySet;
  std::function<bool(const AppSettings&)> field;
};

// The four switches, each paired with the preference key it is stored under.
std::vector<SwitchCase> switches() {
  return {
      {"showFormerMe", "past_today", [](SettingsNotifier& n, bool v) { n.setShowFormerMe(v); },
       [](SettingsNotifier& n, bool v) { return n.trySetShowFormerMe(v); },
       [](const AppSettings& s) { return s.showFormerMe; }},
      {"autoPaste", "auto_paste", [](SettingsNotifier& n, bool v) { n.setAutoPaste(v); },
       [](SettingsNotifier& n, bool v) { return n.trySetAutoPaste(v); },
       [](const AppSettings& s) { return s.autoPaste; }},
      {"openCreateOnLaunch", "open_create_record", [](SettingsNotifier& n, bool v) { n.setOpenCreateOnLaunch(v); },
       [](SettingsNotifier& n, bool v) { return n.trySetOpenCreateOnLaunch(v); },
       [](const AppSettings& s) { return s.openCreateOnLaunch; }},
      // completeOnboarding only ever writes false.
      {"showOnboarding", "guide", [](SettingsNotifier& n, bool) { n.completeOnboarding(); },
       [](SettingsNotifier& n, bool) { return n.tryCompleteOnboarding(); },
       [](const AppSettings& s) { return s.showOnboarding; }},
  };
}

TEST_F(SettingsTest, FreshInstallGivesDefaults) {
  SettingsNotifier& settings = settingsProvider();
  // Every switch defaults to on except autoPaste, the third field.
  EXPECT_EQ(settings.settings(), (AppSettings{true, true, false, true}));
  EXPECT_TRUE(settings.hasValue());
  EXPECT_EQ(settings.readDraft(), QString());
  EXPECT_EQ(settings.readLastAutoPasted(), QString());
  EXPECT_EQ(settings.readLastPasteboardChange(), std::nullopt);
}

TEST_F(SettingsTest, InitialStateComesFromStoredKeysOnFirstRead) {
  prefs.values = {{"guide", false}, {"open_create_record", false}, {"auto_paste", true}, {"past_today", false}};
  // auto_paste is the only key stored as true, and it lands in the third field, so the stored
  // values replace every default.
  EXPECT_EQ(settingsProvider().settings(), (AppSettings{false, false, true, false}));
  // Read once: later changes of the store behind its back are not seen.
  prefs.values["auto_paste"] = false;
  // Still true although the store now says false, because the value was cached on the first read.
  EXPECT_TRUE(settingsProvider().autoPaste());
  // One notifier per scope: both calls return the same object.
  EXPECT_EQ(&settingsProvider(), &settingsProvider());
}

TEST_F(SettingsTest, WrongTypedValueReadsAsDefault) {
  prefs.values = {{"guide", QStringLiteral("false")}, {"auto_paste", qint64(1)}};
  // A string "false" and an integer 1 are not bools, so both keys fall back to their defaults.
  EXPECT_EQ(settingsProvider().settings(), AppSettings{});
}

TEST_F(SettingsTest, SuccessfulWriteStoresFirstThenChangesState) {
  for (const SwitchCase& c : switches()) {
    SCOPED_TRACE(c.name);
    ScopedProviderScope fresh;
    SettingsNotifier& settings = settingsProvider();
    // The negation always makes a real change; for example, autoPaste starts false, so its case
    // writes true.
    const bool value = !c.field(settings.settings());
    const AppSettings before = settings.settings();

    std::optional<bool> storedWhenNotified;
    // Reads the store from inside the signal, which proves the value was already stored when
    // watchers ran.
    QObject::connect(&settings, &Provider::changed, [&] { storedWhenNotified = prefs.getBool(c.key); });
    c.set(settings, value);

    EXPECT_EQ(prefs.getBool(c.key), value);
    EXPECT_EQ(c.field(settings.settings()), value);
    EXPECT_EQ(storedWhenNotified, value) << "watchers saw the state before the write completed";
    // Only that one field changed.
    AppSettings expected = before;
    // Only the field named by this case should differ from `before`.
    if (std::string(c.name) == "showFormerMe") expected.showFormerMe = value;
    if (std::string(c.name) == "autoPaste") expected.autoPaste = value;
    if (std::string(c.name) == "openCreateOnLaunch") expected.openCreateOnLaunch = value;
    if (std::string(c.name) == "showOnboarding") expected.showOnboarding = value;
    EXPECT_EQ(settings.settings(), expected);
  }
}

TEST_F(SettingsTest, FailedWriteLeavesStateAndReachesCaller) {
  for (const SwitchCase& c : switches()) {
    SCOPED_TRACE(c.name);
    ScopedProviderScope fresh;
    SettingsNotifier& settings = settingsProvider();
    const AppSettings before = settings.settings();
    const bool value = !c.field(before);
    prefs.failWrites = true;
    QSignalSpy changed(&settings, &Provider::changed);

    // The throwing setter comes first; the try entry then has to fail the same way on the same
    // refused store.
    EXPECT_THROW(c.set(settings, value), PreferenceWriteError);
    EXPECT_FALSE(c.trySet(settings, value));  // the QML entry prints and reports false

    EXPECT_EQ(settings.settings(), before);
    EXPECT_EQ(changed.count(), 0);
    // Each key is written only in its own case, so after a refused write it is still absent.
    EXPECT_EQ(prefs.getBool(c.key), std::nullopt);
    prefs.failWrites = false;

    // Once the store accepts writes again, the same value goes through, so the failure left
    // nothing stuck.
    EXPECT_TRUE(c.trySet(settings, value));
    EXPECT_EQ(c.field(settings.settings()), value);
  }
}

TEST_F(SettingsTest, DraftAndClipboardMemoryLeaveStateAlone) {
  SettingsNotifier& settings = settingsProvider();
  QSignalSpy changed(&settings, &Provider::changed);

  settings.saveDraft(QStringLiteral("half a thought"));
  EXPECT_EQ(settings.readDraft(), QStringLiteral("half a thought"));
  settings.clearDraft();
  EXPECT_EQ(prefs.getString("draft"), QString(""));  // cleared to the empty text, not removed
  EXPECT_EQ(settings.readDraft(), QString());

  settings.saveLastAutoPasted(QStringLiteral("pasted"));
  EXPECT_EQ(settings.readLastAutoPasted(), QStringLiteral("pasted"));
  settings.saveLastPasteboardChange(42);
  EXPECT_EQ(settings.readLastPasteboardChange(), 42);
  EXPECT_EQ(prefs.getInt("pasteboard_change"), 42);

  // None of these saves counts as a settings change.
  EXPECT_EQ(changed.count(), 0);

  prefs.failWrites = true;
  EXPECT_THROW(settings.saveDraft(QStringLiteral("lost")), PreferenceWriteError);
  EXPECT_THROW(settings.saveLastPasteboardChange(43), PreferenceWriteError);
  // The refused 43 is not kept; the last value the store took, 42, is still read back.
  EXPECT_EQ(settings.readLastPasteboardChange(), 42);
}

TEST_F(SettingsTest, WithoutPreferenceStoreReadsDefaultsAndSkipsWrites) {
  prefs.values = {{"guide", false}, {"draft", QStringLiteral("kept")}};
  // Providing null removes the store, so the `guide` and `draft` values above are never read.
  scope.scope().provide<platform::PreferenceStore>(nullptr);

  SettingsNotifier& settings = settingsProvider();
  EXPECT_EQ(settings.settings(), AppSettings{});
  EXPECT_EQ(settings.readDraft(), QString());

  QSignalSpy changed(&settings, &Provider::changed);
  settings.setAutoPaste(true);
  settings.completeOnboarding();
  EXPECT_TRUE(settings.autoPaste());
  EXPECT_FALSE(settings.showOnboarding());
  // Each setter still changes the state and signals once, although nothing is stored; `writeCount`
  // below confirms no writes.
  EXPECT_EQ(changed.count(), 2);

  settings.saveDraft(QStringLiteral("gone"));
  settings.saveLastPasteboardChange(7);
  EXPECT_EQ(settings.readLastPasteboardChange(), std::nullopt);
  EXPECT_EQ(prefs.writeCount, 0);
}

TEST_F(SettingsTest, QmlReadsTheSameNotifierAndWritesThroughIt) {
  SettingsNotifier& settings = settingsProvider();
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  QQmlComponent component(&engine);
  component.setData(R"(
    import QtQml
    import Velmor
    QtObject {
      property bool paste: SettingsNotifier.autoPaste
      property QtObject notifier: SettingsNotifier
      function turnOn() { return SettingsNotifier.trySetAutoPaste(true) }
    }
  )",
                    QUrl());
  std::unique_ptr<QObject> object(component.create());
  ASSERT_TRUE(object) << component.errorString().toStdString();
  // The QML singleton is the very notifier returned by `settingsProvider()`.
  EXPECT_EQ(object->property("notifier").value<QObject*>(), &settings);
  EXPECT_FALSE(object->property("paste").toBool());

  QVariant ok;
  prefs.failWrites = true;
  // A JavaScript function returns its value as a QVariant.
  QMetaObject::invokeMethod(object.get(), "turnOn", Q_RETURN_ARG(QVariant, ok));
  EXPECT_FALSE(ok.toBool());
  // A refused write leaves the bound property at false.
  EXPECT_FALSE(object->property("paste").toBool());

  prefs.failWrites = false;
  QMetaObject::invokeMethod(object.get(), "turnOn", Q_RETURN_ARG(QVariant, ok));
  EXPECT_TRUE(ok.toBool());
  EXPECT_TRUE(object->property("paste").toBool());  // the binding followed
  EXPECT_TRUE(settings.autoPaste());
}

TEST(SystemSettingsLinkTest, OpensAppSettingsUrlAndTellsWhetherItOpened) {
  platform::FakeUrlOpener opener;
  opener.result = false;
  EXPECT_FALSE(openAppSystemSettings(&opener));
  EXPECT_EQ(opener.opened, QStringList{"app-settings:"});

  opener.error = QStringLiteral("no handler");
  // An error from the opener is thrown by the plain function.
  EXPECT_THROW(openAppSystemSettings(&opener), std::runtime_error);

  ScopedProviderScope scope;
  scope.scope().provide<platform::UrlOpener>(&opener);
  AppSystemSettings forQml;
  // The QML-facing object reports false where the plain function threw.
  EXPECT_FALSE(forQml.open());
  opener.error.reset();
  opener.result = true;
  EXPECT_TRUE(forQml.open());
  // Every call is recorded, the throwing one included: 908, 912, 917 and 920 make four.
  EXPECT_EQ(opener.opened.size(), 4);
}

TEST(AppSettingsTest, CopyWithChangesOnlyGivenFields) {
  const AppSettings s;
  // With no changes given, the copy equals the original.
  EXPECT_EQ(s.copyWith({}), s);
  EXPECT_EQ(s.copyWith({.autoPaste = true, .showOnboarding = false}), (AppSettings{false, true, true, true}));
}

}  // namespace
}  // namespace velmor::app
