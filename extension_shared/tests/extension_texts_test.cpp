/*
 * Tests the locale choice against the app's catalogue, the order of kCatalogueLocaleNames against
 * AppLocalizationDelegate::kSupportedLocales, the fallbacks of extensionText, and the report of
 * extensionTableProblems on small tables built with one fault of each kind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "extension_shared/extension_texts.h"
#include "l10n/l10n.h"

namespace velmor {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

TEST(ExtensionTextsTest, LocalesGoToTheCataloguesLanguageAsInTheApp) {
  const struct {
    const char* locale;
    const char* expected;
  } cases[] = {
      {"de_DE.UTF-8", "de"},     {"de_AT@euro", "de"},
      {"zh_TW", "zh_Hant"},      {"zh-HK", "zh_Hant"},
      {"zh_Hant", "zh_Hant"},    {"zh_Hans_HK", "zh_Hant"},
      {"zh-Hans-TW", "zh_Hant"}, {"zh_SG", "zh"},
      {"pt_PT", "pt_BR"},        {"pt", "pt_BR"},
      {"iw_IL", "en"},           {"nb", "en"},
      {"C.UTF-8", "en"},         {"", "en"},
      {"ja_JP.eucJP", "ja"},     {"sr-Latn-RS", "en"},
  };
  // Encodings and modifiers are ignored, Traditional Chinese regions win over a Hans script,
  // Portuguese goes to pt_BR and languages without a catalogue go to English.
  for (const auto& c : cases) EXPECT_EQ(catalogueLocaleName(c.locale), c.expected) << c.locale;
}

TEST(ExtensionTextsTest, TheLanguagesAreTheCataloguesInItsOrder) {
  const auto& supported = AppLocalizationDelegate::kSupportedLocales;
  ASSERT_EQ(supported.size(), kCatalogueLocaleNames.size());
  for (std::size_t i = 0; i < supported.size(); ++i) {
    // An empty code becomes no part at all, the form localeNameFor takes for a missing script or
    // country.
    const auto part = [](std::string_view code) {
      return code.empty() ? std::nullopt : std::optional<std::string>(code);
    };
    EXPECT_EQ(S::localeNameFor({std::string(supported[i].languageCode), part(supported[i].scriptCode),
                                part(supported[i].countryCode)}),
              kCatalogueLocaleNames[i]);
  }
}

// A small pair of tables with a fault of each kind.
constexpr std::array<KeyedText, 3> kEn = {{{"app", "velmor"}, {"cancel", "Cancel"}, {"save", "Save"}}};
constexpr std::array<KeyedText, 3> kDe = {{{"app", "velmor"}, {"cancel", "Abbrechen"}, {"save", "Sichern"}}};
// French repeats English for cancel and leaves save empty; Italian lacks an entry; Japanese swaps
// the order of two keys.
constexpr std::array<KeyedText, 3> kFr = {{{"app", "velmor"}, {"cancel", "Cancel"}, {"save", ""}}};
constexpr std::array<KeyedText, 2> kIt = {{{"app", "velmor"}, {"cancel", "Annulla"}}};
constexpr std::array<KeyedText, 3> kJa = {{{"app", "velmor"}, {"save", "保存"}, {"cancel", "キャンセル"}}};

TEST(ExtensionTextsTest, TextsComeFromTheChosenLanguageElseEnglishElseTheKey) {
  const std::array<LanguageTexts, 2> tables = {{{"en", kEn}, {"de", kDe}}};
  // de_CH has no table of its own but resolves to de; fr_FR finds no French table among these two,
  // so English answers.
  EXPECT_EQ(extensionText(tables, "cancel", "de_CH"), "Abbrechen");
  EXPECT_EQ(extensionText(tables, "cancel", "fr_FR"), "Cancel");
  EXPECT_EQ(extensionText(tables, "missing", "de"), "missing");
  EXPECT_EQ(languageFor(tables, "ru").localeName, "en");
}

TEST(ExtensionTextsTest, TableProblemsNameEachFault) {
  const std::array<LanguageTexts, 5> tables = {{{"en", kEn}, {"de", kDe}, {"fr", kFr}, {"it", kIt}, {"ja", kJa}}};
  const std::array<std::string_view, 1> sameAsEnglish = {"app"};
  const std::vector<std::string> problems = extensionTableProblems(tables, sameAsEnglish);
  ASSERT_GE(problems.size(), 5u);
  // Per-table problems come in table order and each table's entries in order; "app" may read as
  // English in every language.
  EXPECT_THAT(std::vector<std::string>(problems.begin(), problems.begin() + 5),
              ElementsAre("fr: \"cancel\" reads as English", "fr: \"save\" is empty", "it: 2 entries, English has 3",
                          "ja: entry 1 is \"save\", not \"cancel\"", "ja: entry 2 is \"cancel\", not \"save\""));
  // es is the first catalogue language without a table, and missing languages are listed after the
  // per-table problems.
  EXPECT_EQ(problems[5], "es: no table") << "every language of the catalogue needs one";

  const std::array<std::string_view, 2> frenchCancel = {"app", "fr:cancel"};
  const std::array<LanguageTexts, 2> englishAndFrench = {{{"en", kEn}, {"fr", kFr}}};
  // Allowing fr:cancel removes the "reads as English" problem for French only, leaving the empty
  // save first.
  EXPECT_EQ(extensionTableProblems(englishAndFrench, frenchCancel)[0], "fr: \"save\" is empty");
}

TEST(ExtensionTextsTest, NoTablesIsAProblemAndLooksUpTheKey) {
  // No tables returns at once, without listing the fourteen missing languages.
  EXPECT_THAT(extensionTableProblems({}, {}), ElementsAre("no tables"));
  EXPECT_EQ(extensionText({}, "cancel", "de"), "cancel");
  const std::array<LanguageTexts, 1> englishOnly = {{{"en", kEn}}};
  EXPECT_THAT(extensionTableProblems(englishOnly, {}), Contains("de: no table"));
  // English itself has a table, so only the other thirteen are missing.
  EXPECT_THAT(extensionTableProblems(englishOnly, {}), Not(Contains("en: no table")));
}

}  // namespace
}  // namespace velmor
