// The QML side: texts read from QML follow a change of locale at run time, and
// Qt's own translations follow the same locale.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <memory>

#include "l10n/intl/messages_all.h"
#include "l10n/localized_strings.h"
#include "test_catalogues.h"

namespace velmor {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::IsEmpty;

// Shared by every test in the suite: one application object and one LocalizedStrings registered as
// the QML singleton S, with the registry reset around each test.
class LocalizedStringsTest : public ::testing::Test {
 protected:
  // Runs once per suite. argc and argv are static because QCoreApplication keeps references to
  // them for as long as it lives. An application object already made in this process is reused
  // instead of being created a second time.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "velmor_l10n_qt_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    // The object is not deleted in this suite, so the singleton registered on the next line stays
    // valid for every engine the tests create.
    strings = new LocalizedStrings;
    registerQmlSingleton(strings);
  }

  // Each test starts from the fixture catalogues and English, so a locale left behind by an
  // earlier test does not carry over.
  void SetUp() override {
    intl::detail::resetForTesting(&testing::fixtureFinder);
    strings->load(QStringLiteral("en"));
  }
  void TearDown() override { intl::detail::resetForTesting(); }

  static inline LocalizedStrings* strings = nullptr;
};

// Keeps only the part of each path after the last '/', so the checks do not depend on where the
// translations are installed; "/x/translations/qtbase_de.qm" gives "qtbase_de.qm".
std::vector<std::string> fileNames(const QStringList& paths) {
  std::vector<std::string> names;
  for (const QString& path : paths) names.push_back(path.section(u'/', -1).toStdString());
  return names;
}

TEST_F(LocalizedStringsTest, BindingsFollowALocaleChange) {
  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData(R"(
      import QtQml
      import Velmor.L10n
      QtObject {
          property int days: 0
          property string title: S.settings_title
          property string provider: S.backup_cloud_title
          property string delta: S.fn.annotation_delta_days(days)
          property string rows: S.fn.text("snapshots_rows", [7])
          property string locale: S.localeName
      })",
                    QUrl());
  // create() returns null when the QML does not compile or the Velmor.L10n module is not found;
  // the assertion then prints the component's errors.
  std::unique_ptr<QObject> view(component.create());
  ASSERT_TRUE(view) << component.errorString().toStdString();

  const auto read = [&](const char* property) { return view->property(property).toString().toStdString(); };
  EXPECT_EQ(read("title"), "Settings");
  EXPECT_EQ(read("provider"), "iCloud Backup");
  EXPECT_EQ(read("delta"), "0 days later");
  EXPECT_EQ(read("rows"), "7 dots");
  EXPECT_EQ(read("locale"), "en");

  int changes = 0;
  QObject counter;  // ends the connection with this test
  // The lambda captures changes by reference; with counter as its context, the connection ends
  // before this stack frame does.
  QObject::connect(strings, &LocalizedStrings::localeChanged, &counter, [&] { ++changes; });
  strings->load(QStringLiteral("de"));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(read("title"), "Einstellungen");
  EXPECT_EQ(read("provider"), "iCloud-Backup");
  EXPECT_EQ(read("delta"), "0 Tage später");
  EXPECT_EQ(read("rows"), "7 Notizen");
  EXPECT_EQ(read("locale"), "de");

  // Setting days re-evaluates only the delta binding, now with the German one form.
  view->setProperty("days", 1);
  EXPECT_EQ(read("delta"), "1 Tag später");

  strings->load(QStringLiteral("de"));  // the same locale again: nothing to re-evaluate
  EXPECT_EQ(changes, 1);

  // localeName reports the full name en_US, while the texts come from the English catalogue found
  // by its language.
  strings->load(QStringLiteral("en_US"));
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(read("title"), "Settings");
  EXPECT_EQ(read("delta"), "1 day later");
  EXPECT_EQ(read("locale"), "en_US");
}

TEST_F(LocalizedStringsTest, EveryEngineReadsTheSameTexts) {
  // The app makes more than one engine (the root view, the fallback screen);
  // each must see S.
  for (int i = 0; i < 2; ++i) {
    // A fresh engine on each pass shows that the singleton registration does not belong to one
    // engine alone.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport Velmor.L10n\nQtObject { property string title: S.settings_title }", QUrl());
    std::unique_ptr<QObject> view(component.create());
    ASSERT_TRUE(view) << component.errorString().toStdString();
    EXPECT_EQ(view->property("title").toString(), QStringLiteral("Settings")) << "engine " << i;
  }
}

// The Qt file names are derived from the same locale: zh_Hant selects the zh_TW files and pt-BR
// the pt_BR files.
TEST_F(LocalizedStringsTest, QtTranslationsFollowTheLocale) {
  strings->load(QStringLiteral("de"));
  EXPECT_THAT(fileNames(strings->qtTranslationFiles()), ElementsAre("qtbase_de.qm", "qtdeclarative_de.qm"));
  // This text comes from Qt's own qtbase translation, not from the app catalogues, so it shows
  // that the Qt translator for the locale was installed.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "Abbrechen");

  strings->load(QStringLiteral("zh_Hant"));
  EXPECT_THAT(fileNames(strings->qtTranslationFiles()), ElementsAre("qtbase_zh_TW.qm", "qtdeclarative_zh_TW.qm"));

  strings->load(QStringLiteral("pt-BR"));
  EXPECT_THAT(fileNames(strings->qtTranslationFiles()), ElementsAre("qtbase_pt_BR.qm", "qtdeclarative_pt_BR.qm"));

  strings->load(QStringLiteral("sv"));  // no Qt translations and no catalogue: English
  EXPECT_THAT(strings->qtTranslationFiles(), IsEmpty());
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "Cancel");
  EXPECT_EQ(strings->settings_title().toStdString(), "Settings");
}

// Names are split at '-' as well as '_'; a trailing separator such as "en_" gives the language
// alone.
TEST(LocaleFromName, LanguageScriptAndCountry) {
  struct Case {
    const char* name;
    std::string expected;  // as S names it
  };
  const Case cases[] = {
      {"en_US", "en_US"}, {"zh-Hant", "zh_Hant"},       {"pt-BR", "pt_BR"},
      {"sv", "sv"},       {"zh_Hant_TW", "zh_Hant_TW"}, {"en_", "en"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(S::localeNameFor(LocalizedStrings::localeFromName(QString::fromLatin1(c.name))), c.expected) << c.name;
  // The country must be absent rather than empty: an empty country also drops the script, which
  // would turn zh_Hant into zh.
  const Locale zhHant = LocalizedStrings::localeFromName(QStringLiteral("zh-Hant"));
  EXPECT_EQ(zhHant.scriptCode, "Hant");
  EXPECT_EQ(zhHant.countryCode, std::nullopt);
}

// An unknown key and a non-numeric count for a plural key both yield an empty QString instead of
// an exception, while a key without arguments still resolves.
TEST_F(LocalizedStringsTest, FailuresStayOutOfTheEventLoop) {
  EXPECT_EQ(strings->fn()->text(QStringLiteral("no_such_key")), QString());
  EXPECT_EQ(strings->fn()->text(QStringLiteral("snapshots_rows"), {QStringLiteral("seven")}), QString());
  EXPECT_EQ(strings->fn()->text(QStringLiteral("annotation_saved")), QStringLiteral("Annotation saved"));
}

}  // namespace
}  // namespace velmor
