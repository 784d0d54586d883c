/*
 * Checks the platform text tables: English comes first, and there is one table per locale. Every
 * key must hold non-empty text that differs from English and ends in an ellipsis exactly when the
 * English does, and the set of locales must equal the catalogue. Lookup falls back from the full
 * locale to its language and then to English, and the process-wide current locale starts as
 * English.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "strings/platform_strings.h"

namespace velmor::platform {
namespace {

TEST(PlatformStringsTest, EveryLanguageHasEveryTextInItsOwnWords) {
  const auto& tables = platformTextTables();
  ASSERT_EQ(tables.front().localeName, "en");
  std::set<std::string_view> names;
  for (const PlatformTextTable& table : tables) {
    SCOPED_TRACE(std::string(table.localeName));
    EXPECT_TRUE(names.insert(table.localeName).second) << "one table per language";
    // Each table is indexed by the same keys from 0 to kPlatformTextCount - 1, and the first
    // table's text serves as the English reference.
    for (std::size_t key = 0; key < kPlatformTextCount; ++key) {
      const std::string_view text = table.texts[key];
      const std::string_view english = tables.front().texts[key];
      EXPECT_FALSE(text.empty()) << key;
      if (table.localeName != "en") {
        EXPECT_NE(text, english) << key << " is still English";
      }
      // The rows that open something more end with an ellipsis, as in English.
      const bool ellipsis = english.ends_with("…");
      EXPECT_EQ(text.ends_with("…"), ellipsis) << text;
    }
  }
  const std::set<std::string_view> catalogue = {"en", "de", "es",    "fr", "it", "ja", "ko",
                                                "nl", "pl", "pt_BR", "ru", "tr", "zh", "zh_Hant"};
  EXPECT_EQ(names, catalogue);
}

TEST(PlatformStringsTest, LooksUpTheCatalogueLocaleThenItsLanguageThenEnglish) {
  struct Case {
    const char* locale;
    std::string_view expected;
  };
  // "de_AT" has no table of its own and falls back to "de", "zh_Hant" resolves to its own table
  // rather than "zh", and both "xx" and "" end at English.
  const Case cases[] = {
      {"de", "Öffnen mit…"},    {"de_AT", "Öffnen mit…"}, {"pt_BR", "Abrir com…"}, {"zh", "打开方式…"},
      {"zh_Hant", "開啟方式…"}, {"xx", "Open with…"},     {"", "Open with…"},
  };
  for (const Case& c : cases) EXPECT_EQ(platformText(PlatformText::shareOpenWith, c.locale), c.expected) << c.locale;

  // The current language is English until someone sets it.
  EXPECT_EQ(platformText(PlatformText::shareCopy), "Copy");
  setPlatformLocale("ja");
  EXPECT_EQ(platformText(PlatformText::shareCopy), "コピー");
  // The current locale is process-wide, so it is put back to English to leave later tests with the
  // default.
  setPlatformLocale("en");
}

}  // namespace
}  // namespace velmor::platform
