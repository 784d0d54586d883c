// The Polish catalogue through S: its four plural forms, arguments and the
// fixed texts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "catalogue_checks.h"
#include "l10n/intl/messages_all.h"
#include "l10n/intl/messages_pl.h"
#include "l10n/l10n.h"

namespace velmor {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Fixture that loads Polish, language "pl" with region "PL", before each test, so s and S::text
// read the pl catalogue.
class PolishCatalogue : public testing::LocaleTexts {
 protected:
  void SetUp() override { load({"pl", std::nullopt, "PL"}); }
};

// Polish picks one of three forms for these counts. 1 takes "rok". A last digit of 2 to 4 takes
// "lata" unless the last two digits are 12 to 14, so 2, 4 and 22 give "lata" while 12 and 14 give
// "lat". Everything else takes "lat", including 0, 5, 21, 25 and 1000000. 21 ends in 1 but is not
// 1, so it is not singular.
TEST_F(PolishCatalogue, TextsWithArgumentsAndPluralForms) {
  // The singular of home_former_me_years writes no digit ("Rok temu tego dnia"), so only 1 may
  // reach it, and 21 must show "21 lat". Texts written as "Label: n" carry no noun agreeing with
  // the count, so the same text serves every count. The section title switches at 12 and 112 to
  // "dopisków" and at 22 back to "dopiski".
  const testing::KeyedText cases[] = {
      {"annotation_unit_years", {0}, "0 lat"},
      {"annotation_unit_years", {1}, "1 rok"},
      {"annotation_unit_years", {2}, "2 lata"},
      {"annotation_unit_years", {4}, "4 lata"},
      {"annotation_unit_years", {5}, "5 lat"},
      {"annotation_unit_years", {12}, "12 lat"},
      {"annotation_unit_years", {14}, "14 lat"},
      {"annotation_unit_years", {21}, "21 lat"},
      {"annotation_unit_years", {22}, "22 lata"},
      {"annotation_unit_years", {25}, "25 lat"},
      {"annotation_unit_years", {1000000}, "1000000 lat"},
      {"annotation_section_title", {1}, "1 dopisek"},
      {"annotation_section_title", {3}, "3 dopiski"},
      {"annotation_section_title", {12}, "12 dopisków"},
      {"annotation_section_title", {22}, "22 dopiski"},
      {"annotation_section_title", {112}, "112 dopisków"},
      {"home_former_me_years", {1}, "Rok temu tego dnia"},
      {"home_former_me_years", {2}, "2 lata temu tego dnia"},
      {"home_former_me_years", {5}, "5 lat temu tego dnia"},
      {"home_former_me_years", {21}, "21 lat temu tego dnia"},
      {"home_former_me_years", {22}, "22 lata temu tego dnia"},
      {"annotation_delta_days", {0}, "0 dni później"},
      {"annotation_delta_days", {1}, "1 dzień później"},
      {"annotation_delta_days", {2}, "2 dni później"},
      {"annotation_delta_days", {21}, "21 dni później"},
      {"annotation_delta_weeks", {1}, "1 tydzień później"},
      {"annotation_delta_weeks", {3}, "3 tygodnie później"},
      {"annotation_delta_weeks", {13}, "13 tygodni później"},
      {"annotation_delta_months", {1}, "1 miesiąc później"},
      {"annotation_delta_months", {24}, "24 miesiące później"},
      {"annotation_delta_months", {11}, "11 miesięcy później"},
      {"annotation_delta_years", {1}, "1 rok później"},
      {"annotation_delta_years", {32}, "32 lata później"},
      {"annotation_delta_years", {1000000}, "1000000 lat później"},
      {"insights_streak_days", {12}, "12 d"},
      {"search_results_count", {1}, "Wyników: 1"},
      {"insights_day_dots_count", {1}, "Notatek: 1"},
      {"snapshots_rows", {22}, "Notatek: 22"},
      {"home_dots_count", {2}, "2 kropek"},
      {"io_import_result", {3, 1}, "Zaimportowano: 3 (pominięto duplikatów: 1)"},
      {"backup_restore_result", {1, 0}, "Dodano: 1, zaktualizowano: 0"},
      {"insights_year_review_title", {2025, "12"}, "Twój 2025 · 12 kropek"},
      {"insights_year_review_empty", {2025}, "Dodaj pierwszą kropkę w 2025, aby odblokować podsumowanie."},
      {"share_heatmap_card_title", {2025}, "Mój 2025"},
      {"share_year_card_badge", {2025}, "TWÓJ 2025"},
      {"share_year_no_data", {2025}, "Brak kropek w 2025."},
      {"capture_tag_create", {"praca"}, "+ Utwórz #praca"},
      {"capture_tag_create", {""}, "+ Utwórz #"},
      {"annotation_quote_prefix", {""}, "Dopisek · "},
      {"backup_failed", {""}, "Błąd kopii: "},
      {"backup_sign_in", {"iCloud"}, "Połącz z iCloud"},
      {"detail_created", {""}, "Utworzono "},
  };
  // Looks each row up by key name and prints the key on failure.
  for (const auto& c : cases) EXPECT_EQ(S::text(c.key, c.args), c.expected) << c.key;

  // Both unit texts enter as arguments, so the composed text inherits their forms: 2 gives "lata"
  // and 5 gives "miesięcy", joined by "i".
  EXPECT_EQ(s.annotation_delta_years_months(s.annotation_unit_years(2), s.annotation_unit_months(5)),
            "2 lata i 5 miesięcy później");
  // Every backup text checked here names the provider after the preposition "w".
  EXPECT_EQ(s.backup_cloud_title(), "Kopia w iCloud");
  EXPECT_EQ(s.backup_list_empty(), "Brak kopii w iCloud.");
  EXPECT_EQ(s.backup_success(), "Zapisano w iCloud");
  EXPECT_EQ(s.backup_delete_confirm_body(), "Usuwa tylko plik w iCloud. Lokalne notatki pozostaną nienaruszone.");
}

TEST_F(PolishCatalogue, FixedPlainTexts) {
  EXPECT_EQ(s.onboarding_title_1(), "Pisz od razu\npo otwarciu");
  EXPECT_EQ(s.onboarding_title_2(), "Twoje dawne ja\nwraca z wizytą");
  // The onboarding titles keep their fixed line break between the two halves.
  EXPECT_EQ(s.onboarding_title_3(), "Kropki same\nłączą się w linie");
  // Monday and Friday share their letter.
  EXPECT_EQ(S::text("insights_weekday_mon"), "P");
  // Wednesday's letter carries its accent and is the only one of the three that differs.
  EXPECT_EQ(S::text("insights_weekday_wed"), "Ś");
  EXPECT_EQ(S::text("insights_weekday_fri"), "P");
  // The guide must quote the row and its value in Polish low-high quotes exactly as the row and
  // allow texts read, so all three keys change together.
  EXPECT_THAT(std::string(s.paste_guide_body()),
              ::testing::HasSubstr("„" + std::string(s.paste_guide_row()) + "” na „" +
                                   std::string(s.paste_guide_allow()) + "”"));
  // The onboarding body quotes the on-this-day title the same way, so renaming that title means
  // changing the body too.
  EXPECT_THAT(std::string(s.onboarding_body_3()),
              ::testing::HasSubstr("„" + std::string(s.insights_on_this_day_title()) + "”"));
}

TEST(PolishCatalogueTable, OnlyTheTextsMeantToBeEnglishReadAsEnglish) {
  // Exactly these three keys, in this order, may read as English in the Polish table; any addition
  // or removal fails.
  EXPECT_THAT(testing::keysReadingAsEnglish(intl::messages_pl::messages()),
              ElementsAre("app_name", "io_import_section", "share_watermark_text"));
}

// "Rok temu tego dnia" has no number: only 1 may reach it, not 21 or 31.
TEST(PolishCatalogueTable, FormsWithoutTheirCountServeOnlyOne) {
  // The result must be empty for the Polish table; on failure gmock prints what the helper
  // returned.
  EXPECT_THAT(testing::countlessFormsBeyondOne(intl::messages_pl::messages()), IsEmpty());
}

}  // namespace
}  // namespace velmor
