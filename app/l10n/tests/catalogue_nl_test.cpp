// The Dutch catalogue through S: plural forms, arguments and the fixed texts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "catalogue_checks.h"
#include "l10n/intl/messages_all.h"
#include "l10n/intl/messages_nl.h"
#include "l10n/l10n.h"

namespace velmor {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Fixture that loads the Dutch locale before every test in it, so s and S::text read the nl
// catalogue without each test calling load itself.
class DutchCatalogue : public testing::LocaleTexts {
 protected:
  // Language "nl" with an empty middle part and region "NL"; the texts expected below hold only if
  // this regional locale reaches the Dutch catalogue.
  void SetUp() override { load({"nl", std::nullopt, "NL"}); }
};

// A count of 1 takes the singular ("1 dag", "1 week"), while 0, 2, 21 and 1000000 take the plural;
// "jaar" reads the same in both. Keys marked as having no plural message put every count, 1
// included, into one text, which gives "1 notities", "1 stippen" and "1 resultaten".
TEST_F(DutchCatalogue, TextsWithArgumentsAndPluralForms) {
  // Each row is a key, its arguments in order and the exact text. The rows with an empty argument
  // check that the fixed pieces come out unchanged, including trailing spaces such as the one in
  // "Bewerkt op ".
  const testing::KeyedText cases[] = {
      {"annotation_delta_days", {0}, "0 dagen later"},
      {"annotation_delta_days", {1}, "1 dag later"},
      {"annotation_delta_days", {2}, "2 dagen later"},
      {"annotation_delta_days", {21}, "21 dagen later"},
      {"annotation_delta_days", {1000000}, "1000000 dagen later"},
      {"annotation_delta_weeks", {1}, "1 week later"},
      {"annotation_delta_weeks", {5}, "5 weken later"},
      {"annotation_delta_months", {22}, "22 maanden later"},
      {"annotation_delta_years", {1}, "1 jaar later"},
      {"annotation_delta_years", {21}, "21 jaar later"},
      {"annotation_section_title", {1}, "1 aanvulling"},
      {"annotation_section_title", {2}, "2 aanvullingen"},
      {"home_former_me_years", {1}, "1 jaar geleden vandaag"},
      {"home_former_me_years", {3}, "3 jaar geleden vandaag"},
      {"home_former_me_years", {21}, "21 jaar geleden vandaag"},
      {"insights_streak_days", {12}, "12 d"},
      {"share_year_card_badge", {2025}, "JOUW 2025"},
      {"share_heatmap_card_title", {2025}, "Mijn 2025"},
      {"share_year_no_data", {2025}, "Nog geen stippen in 2025."},
      {"snapshots_rows", {5}, "5 notities"},
      {"snapshots_rows", {1}, "1 notities"},  // no plural message
      {"insights_day_dots_count", {1}, "1 notities"},
      {"home_dots_count", {5}, "5 stippen"},
      {"home_dots_count", {1}, "1 stippen"},
      {"io_import_result", {3, 1}, "3 geïmporteerd (1 duplicaten overgeslagen)"},
      {"backup_restore_result", {0, 1000000}, "0 toegevoegd, 1000000 bijgewerkt"},
      {"insights_year_review_title", {2025, "1.234"}, "Jouw 2025 · 1.234 stippen"},
      {"insights_year_review_empty", {2026}, "Zet je eerste stip in 2026 om het jaaroverzicht te openen."},
      {"search_results_count", {1}, "1 resultaten"},
      {"capture_tag_create", {"werk"}, "+ Nieuw #werk"},
      {"capture_tag_create", {""}, "+ Nieuw #"},
      {"annotation_quote_prefix", {""}, "Aanvulling · "},
      {"backup_failed", {""}, "Back-up mislukt: "},
      {"backup_sign_in", {"iCloud"}, "Verbind iCloud"},
      {"detail_created", {"3 mei 2025"}, "Gemaakt op 3 mei 2025"},
      {"detail_updated", {""}, "Bewerkt op "},
  };
  // Looks each row up through S::text by key name rather than through the typed accessors, and
  // prints the key so a failing row can be found.
  for (const auto& c : cases) EXPECT_EQ(S::text(c.key, c.args), c.expected) << c.key;

  // The years-and-months text takes the two unit texts as its arguments, so their own plural forms
  // show through: 2 gives "2 jaar", 1 gives "1 maand" and 11 gives "11 maanden", joined by "en".
  EXPECT_EQ(s.annotation_delta_years_months(s.annotation_unit_years(2), s.annotation_unit_months(1)),
            "2 jaar en 1 maand later");
  EXPECT_EQ(s.annotation_delta_years_months(s.annotation_unit_years(1), s.annotation_unit_months(11)),
            "1 jaar en 11 maanden later");
  // The provider name is hyphenated into the title but stands as its own word in the other backup
  // texts.
  EXPECT_EQ(s.backup_cloud_title(), "iCloud-back-up");
  EXPECT_EQ(s.backup_success(), "Opgeslagen in iCloud");
  EXPECT_EQ(s.backup_list_empty(), "Nog geen back-ups in iCloud.");
  EXPECT_EQ(s.backup_delete_confirm_body(),
            "Verwijdert alleen het bestand in iCloud. Je lokale notities blijven behouden.");
}

TEST_F(DutchCatalogue, FixedPlainTexts) {
  EXPECT_EQ(s.onboarding_title_1(), "Schrijf zodra\nje opent");
  EXPECT_EQ(s.onboarding_title_2(), "Je vroegere zelf\nkomt weer langs");
  EXPECT_EQ(s.onboarding_title_3(), "Stippen vormen\nvanzelf lijnen");
  EXPECT_EQ(S::text("insights_weekday_mon"), "M");
  EXPECT_EQ(S::text("insights_weekday_wed"), "W");
  EXPECT_EQ(S::text("insights_weekday_fri"), "V");
  // The guide quotes the row and its value as the imitated Settings screen shows them.
  EXPECT_THAT(std::string(s.paste_guide_body()), ::testing::HasSubstr("‘Plak vanuit andere apps’ op ‘Sta toe’"));
  // These two must match the quoted pieces that the body is checked for just above, so changing
  // only one side fails the test.
  EXPECT_EQ(s.paste_guide_row(), "Plak vanuit andere apps");
  EXPECT_EQ(s.paste_guide_allow(), "Sta toe");
  // The body must quote the on-this-day title itself between curly single quotes, so renaming that
  // title means changing the body too.
  EXPECT_THAT(std::string(s.onboarding_body_3()),
              ::testing::HasSubstr("‘" + std::string(s.insights_on_this_day_title()) + "’"));
}

// ElementsAre needs exactly these keys in this order, so a key that newly reads as English, or one
// of these that gets translated, fails the test.
TEST(DutchCatalogueTable, OnlyTheTextsMeantToBeEnglishReadAsEnglish) {
  EXPECT_THAT(testing::keysReadingAsEnglish(intl::messages_nl::messages()),
              ElementsAre("app_name", "insights_weekday_mon", "insights_weekday_wed", "search_popular_tags",
                          "share_option_tags", "share_watermark_text"));
}

TEST(DutchCatalogueTable, FormsWithoutTheirCountServeOnlyOne) {
  // The result must be empty; on failure gmock prints whatever the helper returned for the Dutch
  // table.
  EXPECT_THAT(testing::countlessFormsBeyondOne(intl::messages_nl::messages()), IsEmpty());
}

}  // namespace
}  // namespace velmor
