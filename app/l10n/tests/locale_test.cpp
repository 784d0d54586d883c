// Locale names, the registry, the message locale and the fallback to English.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <clocale>
#include <string>

#include "l10n/intl/locale_names.h"
#include "l10n/intl/messages_all.h"
#include "l10n/l10n.h"
#include "test_catalogues.h"

namespace velmor {
namespace {

using intl::detail::currentCatalogue;

std::string currentCatalogueName() {
  const intl::MessageLookup* catalogue = currentCatalogue();
  return catalogue ? std::string(catalogue->localeName()) : "(none)";
}

class Registry : public ::testing::Test {
 protected:
  void SetUp() override { intl::detail::resetForTesting(); }
  void TearDown() override { intl::detail::resetForTesting(); }
};

// Registry with the test catalogues standing in for German, French and Russian.
class RegistryWithFixtures : public Registry {
 protected:
  void SetUp() override { intl::detail::resetForTesting(&testing::fixtureFinder); }
};

TEST(LocaleName, FormedFromLanguageScriptAndCountry) {
  struct Case {
    Locale locale;
    std::string expected;
  };
  const Case cases[] = {
      {{"en", std::nullopt, "US"}, "en_US"},
      {{"en", std::nullopt, ""}, "en"},  // a present, empty country: the language alone
      {{"en", std::nullopt, std::nullopt}, "en"},
      {{"pt", std::nullopt, "BR"}, "pt_BR"},
      {{"pt", std::nullopt, "br"}, "pt_BR"},
      {{"zh", "Hant", std::nullopt}, "zh_Hant"},  // no country at all
      {{"zh", "Hant", ""}, "zh"},                 // an empty country drops the script too
      {{"zh", std::nullopt, std::nullopt}, "zh"},
      {{"zh", "Hant", "TW"}, "zh_Hant_TW"},
      {{"zh", "", "TW"}, "zh_TW"},
      {{"sv", std::nullopt, std::nullopt}, "sv"},
      {{"iw", std::nullopt, "IL"}, "he_IL"},  // withdrawn codes in their current form
      {{"de", std::nullopt, "DD"}, "de_DE"},
  };
  for (const Case& c : cases) EXPECT_EQ(S::localeNameFor(c.locale), c.expected) << c.expected;
}

TEST(LocaleName, CanonicalFormAndLanguageAlone) {
  EXPECT_EQ(intl::canonicalizedLocale("pt-br"), "pt_BR");
  EXPECT_EQ(intl::canonicalizedLocale("zh-Hant"), "zh_Hant");
  EXPECT_EQ(intl::canonicalizedLocale("zh_Hant"), "zh_Hant");
  EXPECT_EQ(intl::canonicalizedLocale("es-419"), "es_419");
  EXPECT_EQ(intl::canonicalizedLocale("zh_Hant_tw"), "zh_Hant_TW");
  EXPECT_EQ(intl::canonicalizedLocale("en"), "en");
  EXPECT_EQ(intl::shortLocale("EN_us"), "en");
  EXPECT_EQ(intl::shortLocale("pt-BR"), "pt");
}

TEST(LocaleName, VerifiedAgainstTheNamesThatExist) {
  const auto exists = [](std::string_view name) { return name == "en" || name == "pt_BR" || name == "he"; };
  EXPECT_EQ(intl::verifiedLocale("en", exists), "en");
  EXPECT_EQ(intl::verifiedLocale("en_US", exists), "en");
  EXPECT_EQ(intl::verifiedLocale("pt-br", exists), "pt_BR");
  EXPECT_EQ(intl::verifiedLocale("iw_IL", exists), "he");
  EXPECT_EQ(intl::verifiedLocale("pt_PT", exists), std::nullopt);
  EXPECT_EQ(intl::verifiedLocale("sv", exists), std::nullopt);
}

TEST(Delegate, SupportsALocaleByItsLanguageAlone) {
  const AppLocalizationDelegate delegate;
  EXPECT_TRUE(delegate.isSupported({"pt", std::nullopt, "PT"}));
  EXPECT_TRUE(delegate.isSupported({"zh", std::nullopt, "TW"}));
  EXPECT_TRUE(delegate.isSupported({"en", std::nullopt, "AU"}));
  EXPECT_TRUE(delegate.isSupported({"zh", "Hans", "SG"}));
  EXPECT_FALSE(delegate.isSupported({"sv", std::nullopt, std::nullopt}));
  EXPECT_FALSE(delegate.isSupported({"he", std::nullopt, std::nullopt}));
  EXPECT_FALSE(delegate.shouldReload(AppLocalizationDelegate{}));
}

TEST_F(Registry, InitializeMessagesAcceptsTheFourteenNamesAndTheirForms) {
  EXPECT_TRUE(intl::initializeMessages("en"));
  EXPECT_TRUE(intl::initializeMessages("en_US"));       // by its language alone
  EXPECT_TRUE(intl::initializeMessages("pt-br"));       // by its canonical form
  EXPECT_TRUE(intl::initializeMessages("zh_Hant_TW"));  // by its language alone: zh
  EXPECT_TRUE(intl::initializeMessages("de"));          // a name whose catalogue may not exist yet
  EXPECT_FALSE(intl::initializeMessages("sv"));
  EXPECT_FALSE(intl::initializeMessages("pt_PT"));
  EXPECT_FALSE(intl::initializeMessages("Hant"));
}

TEST_F(Registry, FindExactComparesExactNames) {
  ASSERT_NE(intl::detail::findExact("en"), nullptr);
  EXPECT_EQ(intl::detail::findExact("en")->localeName(), "en");
  EXPECT_EQ(intl::detail::findExact("EN"), nullptr);
  EXPECT_EQ(intl::detail::findExact("en_US"), nullptr);
  EXPECT_EQ(intl::detail::findExact("sv"), nullptr);
  EXPECT_EQ(intl::detail::findGeneratedMessagesFor("en_US"), intl::detail::findExact("en"));
  EXPECT_EQ(intl::detail::findGeneratedMessagesFor("sv"), nullptr);
}

TEST_F(Registry, MessageLocaleIsEnUsUntilALoad) {
  EXPECT_EQ(intl::defaultLocale(), "en_US");
  EXPECT_EQ(std::string(S{}.common_cancel()), "Cancel");
  S::load({"en", std::nullopt, "US"});
  EXPECT_EQ(intl::defaultLocale(), "en_US");
  EXPECT_EQ(currentCatalogueName(), "en");  // en_US finds the English catalogue by its language
}

TEST_F(Registry, LocaleWithoutCatalogueReadsEnglish) {
  S::load({"sv", std::nullopt, std::nullopt});
  EXPECT_EQ(intl::defaultLocale(), "sv");  // set even though nothing was registered
  EXPECT_EQ(currentCatalogueName(), "(none)");
  const S s;
  EXPECT_EQ(std::string(s.settings_title()), "Settings");
  EXPECT_EQ(s.annotation_delta_days(2), "2 days later");
  EXPECT_EQ(s.backup_cloud_title(), "iCloud Backup");
  EXPECT_EQ(S::text("snapshots_rows", {3}), "3 dots");
}

TEST_F(Registry, EnglishFallbackPicksEnglishPluralForms) {
  // Only the English catalogue exists here. Without a catalogue of their own
  // these locales read the English forms, and the English one form writes "1":
  // it must not stand for 0 (one in French and Hindi) or 21 (one in Russian
  // and Ukrainian).
  intl::detail::resetForTesting(+[](std::string_view name) -> const intl::MessageLookup* {
    return name == "en" ? testing::fixtureFinder("en") : nullptr;
  });
  for (const char* language : {"fr", "ru", "pl", "ja", "uk", "hi"}) {
    S::load({language, std::nullopt, std::nullopt});
    const S s;
    EXPECT_EQ(s.annotation_delta_days(0), "0 days later") << language;
    EXPECT_EQ(s.annotation_delta_days(1), "1 day later") << language;
    EXPECT_EQ(s.annotation_delta_days(21), "21 days later") << language;
  }
}

TEST_F(RegistryWithFixtures, LocaleTextsAndFallbackForMissingKeys) {
  const S s = S::load({"de", std::nullopt, std::nullopt});
  EXPECT_EQ(std::string(s.settings_title()), "Einstellungen");
  EXPECT_EQ(std::string(s.home_pin()), "Pin");  // not in this catalogue: English
  EXPECT_EQ(s.backup_cloud_title(), "iCloud-Backup");
  EXPECT_EQ(s.annotation_delta_days(1), "1 Tag später");
  EXPECT_EQ(s.annotation_delta_days(0), "0 Tage später");
  EXPECT_EQ(s.annotation_delta_days(-1), "-1 Tage später");
  EXPECT_EQ(s.annotation_delta_weeks(1), "1 week later");  // English, by the English rule
  EXPECT_EQ(S::text("snapshots_rows", {7}), "7 Notizen");
}

TEST_F(RegistryWithFixtures, AccessorFollowsTheLocaleLoadedLast) {
  const S s = S::load({"en", std::nullopt, std::nullopt});
  EXPECT_EQ(std::string(s.settings_title()), "Settings");
  S::load({"de", std::nullopt, "AT"});  // de_AT reads German by its language
  EXPECT_EQ(std::string(s.settings_title()), "Einstellungen");
  EXPECT_EQ(intl::defaultLocale(), "de_AT");
  S::load({"de", std::nullopt, "AT"});  // loading again only switches
  EXPECT_EQ(currentCatalogueName(), "de");
  S::load({"zh", "Hant", "TW"});  // no such catalogue here: English
  EXPECT_EQ(std::string(s.settings_title()), "Settings");
  S::load({"de", std::nullopt, std::nullopt});
  EXPECT_EQ(std::string(s.settings_title()), "Einstellungen");
}

TEST_F(RegistryWithFixtures, LocaleResolvedBeforeItsCatalogueArrivedIsResolvedAgain) {
  intl::setDefaultLocale("de");
  EXPECT_EQ(std::string(S{}.settings_title()), "Settings");  // nothing registered yet
  ASSERT_TRUE(intl::initializeMessages("de"));
  EXPECT_EQ(std::string(S{}.settings_title()), "Einstellungen");
}

TEST_F(Registry, LoadingALocaleLeavesTheProcessLocalesAlone) {
  const std::string icuBefore = icu::Locale::getDefault().getName();
  const std::string cBefore = std::setlocale(LC_ALL, nullptr);

  S::load({"tr", std::nullopt, std::nullopt});
  EXPECT_EQ(intl::defaultLocale(), "tr");
  EXPECT_EQ(icu::Locale::getDefault().getName(), icuBefore);
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), cBefore);

  // In Turkish the dotted and dotless i differ; app code lower-cases with the
  // default or root locale and must still get "inbox".
  std::string lowered;
  icu::UnicodeString("INBOX").toLower().toUTF8String(lowered);
  EXPECT_EQ(lowered, "inbox");
  lowered.clear();
  icu::UnicodeString("INBOX").toLower(icu::Locale::getRoot()).toUTF8String(lowered);
  EXPECT_EQ(lowered, "inbox");
}

}  // namespace
}  // namespace velmor
