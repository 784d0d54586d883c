#include <gtest/gtest.h>

#include <QLocale>

#include <set>
#include <string>

#include "strings/platform_strings.h"
#include "util/locale_resolution.h"

namespace velmor::app {
namespace {

std::vector<Locale> tags(std::initializer_list<const char*> list) {
  std::vector<Locale> out;
  for (const char* tag : list) out.push_back(localeFromTag(tag));
  return out;
}

std::string resolvedName(const std::optional<std::vector<Locale>>& preferred) {
  return S::localeNameFor(resolveLocale(preferred));
}

TEST(LocaleResolutionTest, PreferredListsResolveToSupportedLocales) {
  struct Case {
    std::initializer_list<const char*> preferred;
    const char* expected;
  };
  const Case cases[] = {
      {{"fr-CA"}, "fr"},
      {{"en-GB"}, "en"},
      {{"de-AT", "fr"}, "de"},
      {{"pt-PT"}, "pt_BR"},
      {{"pt"}, "pt_BR"},
      {{"zh"}, "zh"},
      {{"zh-CN"}, "zh"},
      {{"zh-Hans-CN"}, "zh"},
      {{"zh-HK"}, "zh_Hant"},
      {{"zh-TW"}, "zh_Hant"},
      {{"zh-MO"}, "zh_Hant"},
      {{"zh-Hant"}, "zh_Hant"},
      {{"zh-Hant-CN"}, "zh_Hant"},
      // A Traditional region decides whatever the script; another one does not.
      {{"zh-Hans-HK"}, "zh_Hant"},
      {{"zh-Hans-TW"}, "zh_Hant"},
      {{"zh-Hans-MO"}, "zh_Hant"},
      {{"zh-Hans-SG"}, "zh"},
      {{"sv", "de"}, "de"},
      {{"sv"}, "en"},
      {{"sv", "nb", "ja-JP"}, "ja"},
      // A later language never beats an earlier supported one.
      {{"ko", "zh-TW"}, "ko"},
      // Withdrawn codes count in their current form: "iw" is Hebrew, not supported.
      {{"iw", "nl"}, "nl"},
      {{"C"}, "en"},
      {{""}, "en"},
      {{}, "en"},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (const char* tag : c.preferred) trace += std::string(tag) + " ";
    SCOPED_TRACE(trace);
    EXPECT_EQ(resolvedName(tags(c.preferred)), c.expected);
  }
  EXPECT_EQ(resolvedName(std::nullopt), "en");
}

TEST(LocaleResolutionTest, ResolvedLocalesAreTheSupportedOnes) {
  // The catalogue and the date formats key on these exact forms.
  const Locale zhHant = resolveLocale(tags({"zh-HK"}));
  EXPECT_EQ(zhHant.languageCode, "zh");
  EXPECT_EQ(zhHant.scriptCode, "Hant");
  EXPECT_EQ(zhHant.countryCode, std::nullopt);
  const Locale ptBr = resolveLocale(tags({"pt-PT"}));
  EXPECT_EQ(ptBr.scriptCode, std::nullopt);
  EXPECT_EQ(ptBr.countryCode, "BR");
  const Locale fr = resolveLocale(tags({"fr-CA"}));
  EXPECT_EQ(fr.countryCode, std::nullopt);
}

TEST(LocaleResolutionTest, TagsAndPosixNamesParse) {
  struct Case {
    const char* tag;
    const char* language;
    std::optional<std::string> script;
    std::optional<std::string> country;
  };
  const Case cases[] = {
      {"zh-Hans-HK", "zh", "Hans", "HK"},       {"zh_TW.UTF-8", "zh", std::nullopt, "TW"},
      {"de_DE@euro", "de", std::nullopt, "DE"}, {"en", "en", std::nullopt, std::nullopt},
      {"pt-BR", "pt", std::nullopt, "BR"},      {"", "", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    const Locale locale = localeFromTag(c.tag);
    EXPECT_EQ(locale.languageCode, c.language);
    EXPECT_EQ(locale.scriptCode, c.script);
    EXPECT_EQ(locale.countryCode, c.country);
  }
}

TEST(LocaleResolutionTest, SystemLanguagesFollowTheEnvironment) {
  // Qt reads LANGUAGE, LC_ALL, LC_MESSAGES and LANG when the system locale is made.
  const QByteArray saved = qgetenv("LANGUAGE");
  qputenv("LANGUAGE", "zh_HK:en");
  const QByteArray savedAll = qgetenv("LC_ALL");
  qputenv("LC_ALL", "zh_HK.UTF-8");
  QLocale::setDefault(QLocale::system());  // has Qt read the environment again
  const auto preferred = systemPreferredLocales();
  ASSERT_FALSE(preferred.empty());
  EXPECT_EQ(S::localeNameFor(resolveLocale(preferred)), "zh_Hant");
  qputenv("LANGUAGE", saved);
  qputenv("LC_ALL", savedAll);
  QLocale::setDefault(QLocale::system());
}

// The platform layers' texts have a table of their own for every locale the
// catalogue resolves to, under the same name.
TEST(LocaleResolutionTest, ThePlatformTextsCoverEveryCatalogueLocale) {
  std::set<std::string> platformNames;
  for (const auto& table : platform::platformTextTables()) platformNames.insert(std::string(table.localeName));
  std::set<std::string> catalogueNames;
  for (const auto& supported : AppLocalizationDelegate::kSupportedLocales) {
    Locale locale{std::string(supported.languageCode)};
    if (!supported.scriptCode.empty()) locale.scriptCode = std::string(supported.scriptCode);
    if (!supported.countryCode.empty()) locale.countryCode = std::string(supported.countryCode);
    catalogueNames.insert(S::localeNameFor(locale));
  }
  EXPECT_EQ(platformNames, catalogueNames);
  EXPECT_EQ(platform::platformText(platform::PlatformText::shareCopy, resolvedName(tags({"zh-TW"}))), "複製");
}

}  // namespace
}  // namespace velmor::app
