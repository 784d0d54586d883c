// The Italian catalogue through S: its plural choice (only 1 takes the one
// form), its functions at the edges (empty texts, "iCloud", counts without a
// singular), the texts it must write exactly, and its vocabulary ("punto" only
// where dots are counted or placed, nothing left in English by mistake).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "catalogue_checks.h"
#include "l10n/intl/messages_all.h"
#include "l10n/intl/messages_en.h"
#include "l10n/l10n.h"

namespace velmor {
namespace {

using testing::expectAll;

// Fixture that loads Italian through S and keeps the exact Italian table for raw-text checks.
class ItalianCatalogue : public testing::LocaleTexts {
 protected:
  void SetUp() override {
    // Only the language is given; the other locale fields take their defaults.
    load({"it"});
    // The table registered for exactly "it", fetched after the load.
    catalogue = intl::detail::findExact("it");
    // A fatal failure here skips the test body, so catalogue is never null inside it.
    ASSERT_NE(catalogue, nullptr);
  }

  const intl::MessageLookup* catalogue = nullptr;
};

// Unlike French, Italian gives 0 the plural ("0 giorni"); only 1 takes the singular. 1000000 and
// 2000000 are in the many category, which has no form, so the plural noun is written with the
// count.
TEST_F(ItalianCatalogue, PluralFormsByCount) {
  expectAll({
      {"days 0", s.annotation_delta_days(0), "0 giorni dopo"},
      {"days 1", s.annotation_delta_days(1), "1 giorno dopo"},
      {"days 2", s.annotation_delta_days(2), "2 giorni dopo"},
      {"days 21", s.annotation_delta_days(21), "21 giorni dopo"},
      {"days 1000000 (many, no form of its own)", s.annotation_delta_days(1000000), "1000000 giorni dopo"},
      {"months 1", s.annotation_delta_months(1), "1 mese dopo"},
      {"months 5", s.annotation_delta_months(5), "5 mesi dopo"},
      {"weeks 1", s.annotation_delta_weeks(1), "1 settimana dopo"},
      {"weeks 22", s.annotation_delta_weeks(22), "22 settimane dopo"},
      {"years 1", s.annotation_delta_years(1), "1 anno dopo"},
      {"years 2", s.annotation_delta_years(2), "2 anni dopo"},
      {"section 0", s.annotation_section_title(0), "0 annotazioni"},
      {"section 1", s.annotation_section_title(1), "1 annotazione"},
      {"unit months 1", s.annotation_unit_months(1), "1 mese"},
      {"unit months 21", s.annotation_unit_months(21), "21 mesi"},
      {"unit years 1", s.annotation_unit_years(1), "1 anno"},
      {"unit years 3", s.annotation_unit_years(3), "3 anni"},
      {"former me 1", s.home_former_me_years(1), "1 anno fa oggi"},
      {"former me 3", s.home_former_me_years(3), "3 anni fa oggi"},
      {"former me 21", s.home_former_me_years(21), "21 anni fa oggi"},
      {"former me 2000000", s.home_former_me_years(2000000), "2000000 anni fa oggi"},
  });
}

// Some counts do have singular forms here: snapshots_rows gives "5 note", and with 1 it still
// gives "1 note", since Italian "note" serves both numbers. The streak puts a space before the
// unit ("12 g"). "10:04" passes through with its colon.
TEST_F(ItalianCatalogue, FunctionsWithArguments) {
  expectAll({
      {"1 year and 2 months", s.annotation_delta_years_months(s.annotation_unit_years(1), s.annotation_unit_months(2)),
       "1 anno e 2 mesi dopo"},
      {"2 years and 1 month", s.annotation_delta_years_months(s.annotation_unit_years(2), s.annotation_unit_months(1)),
       "2 anni e 1 mese dopo"},
      {"quote prefix", s.annotation_quote_prefix("Un'idea"), "Annotazione \u00b7 Un'idea"},
      {"last backup", s.backup_last_at("3 mar 2025, 10:04"), "Ultimo backup: 3 mar 2025, 10:04"},
      {"updated", s.detail_updated("ieri"), "Modificata ieri"},
      {"streak, space before the unit", s.insights_streak_days(12), "12 g"},
      {"year review empty", s.insights_year_review_empty(2025),
       "Scrivi il primo punto nel 2025 per sbloccare il riepilogo."},
      {"year review title", s.insights_year_review_title(2025, "12"), "Il tuo 2025 \u00b7 12 punti"},
      {"heatmap card title, no noun", s.share_heatmap_card_title(2025), "Il mio 2025"},
      {"rows 5", S::text("snapshots_rows", {5}), "5 note"},
      {"day dots 5", s.insights_day_dots_count(5), "5 note"},
      {"dots count 5", S::text("home_dots_count", {5}), "5 punti"},
      // Counts that keep their plural noun for every count.
      {"rows 1", S::text("snapshots_rows", {1}), "1 note"},
      {"matches 1", s.search_results_count(1), "1 risultati"},
      {"import 3 1", s.io_import_result(3, 1), "3 importate (1 duplicati saltati)"},
      {"restore 1 1", s.backup_restore_result(1, 1), "1 aggiunte, 1 aggiornate"},
      // Keys that nothing reads.
      {"sign in", S::text("backup_sign_in", {"iCloud"}), "Collega iCloud"},
      {"created", S::text("detail_created", {"12/03"}), "Creata 12/03"},
      {"badge", S::text("share_year_card_badge", {2024}), "IL TUO 2024"},
      {"no data", S::text("share_year_no_data", {2024}), "Nessun punto registrato nel 2024."},
  });
}

// Empty text arguments leave the text around them intact, down to the trailing "#" or ": ". iCloud
// is named literally in each backup text.
TEST_F(ItalianCatalogue, EmptyTextArgumentsAndTheProvider) {
  expectAll({
      {"tag create, empty tag", s.capture_tag_create(""), "+ Crea #"},
      {"quote prefix, empty snippet", s.annotation_quote_prefix(""), "Annotazione \u00b7 "},
      {"failed, empty error", s.backup_failed(""), "Backup non riuscito: "},
      {"cloud title", s.backup_cloud_title(), "Backup su iCloud"},
      {"delete body", s.backup_delete_confirm_body(),
       "Rimuove solo il file su iCloud. Le tue note locali restano intatte."},
      {"list empty", s.backup_list_empty(), "Nessun backup su iCloud al momento."},
      {"success", s.backup_success(), "Salvato su iCloud"},
  });
}

TEST_F(ItalianCatalogue, TextsWrittenExactly) {
  expectAll({
      {"title 1", std::string(s.onboarding_title_1()), "Scrivi appena\napri l'app"},
      {"title 2", std::string(s.onboarding_title_2()), "Il tuo passato\ntorna a salutarti"},
      {"title 3", std::string(s.onboarding_title_3()), "I punti si\ncollegano da soli"},
      {"monday", S::text("insights_weekday_mon"), "L"},
      {"wednesday", S::text("insights_weekday_wed"), "M"},
      {"friday", S::text("insights_weekday_fri"), "V"},
      {"app name", std::string(s.app_name()), "velmor"},
      {"path", std::string(s.paste_guide_path()), "Impostazioni \u203a velmor"},
      {"former me keeps its English name", std::string(s.settings_former_me()), "Card Former Me"},
      {"carousel label", std::string(s.home_past_today()), "Me di prima"},
      {"half month", std::string(s.annotation_delta_half_month()), "2 settimane dopo"},
      {"heatmap subtitle", std::string(s.insights_heatmap_subtitle()),
       "Ultime 26 settimane \u00b7 Scorri per indietro"},
      {"paste guide quotes the row and its value", std::string(s.paste_guide_body()),
       "iOS chiede ogni volta che un\u2019app legge testo copiato da un\u2019altra app. In Impostazioni imposta "
       "\u00abIncolla da altre app\u00bb su \u00abConsenti\u00bb e l\u2019incolla automatico funzioner\u00e0 "
       "senza interruzioni."},
  });
  // The guide's body quotes the imitated row and its value in their own words.
  const std::string body(s.paste_guide_body());
  EXPECT_NE(body.find("\u00ab" + std::string(s.paste_guide_row()) + "\u00bb"), std::string::npos);
  // The same holds for the allow value: its text must appear in the body between guillemets.
  EXPECT_NE(body.find("\u00ab" + std::string(s.paste_guide_allow()) + "\u00bb"), std::string::npos);
}

// Only these texts are the same as the English ones; any other would be a text
// left untranslated.
TEST_F(ItalianCatalogue, NoTextLeftInEnglish) {
  // Only two keys may read as in English. The set is compared whole, so any other match fails, and
  // so does translating either of these two.
  const std::set<std::string> sameAsEnglish = {"app_name", "share_watermark_text"};
  std::set<std::string> same;
  const intl::MessageLookup& english = intl::messages_en::messages();
  // Walks the Italian table and dereferences the English lookup, so each Italian plain key must
  // exist in English.
  for (const intl::Message& m : catalogue->messages())
    if (!m.function && english.find(m.key)->plainText == m.plainText) same.insert(std::string(m.key));
  EXPECT_EQ(same, sameAsEnglish);
}

// A dot is a "nota"; it is a "punto" only where dots are counted or placed.
TEST_F(ItalianCatalogue, PuntoOnlyWhereDotsAreCountedOrPlaced) {
  // Keys allowed to say "punto" or "punti"; compared as a whole set, both ways.
  const std::set<std::string> puntoKeys = {
      "home_dots_count",
      "home_empty_title",
      "insights_heatmap_title",
      "insights_year_review_empty",
      "insights_year_review_title",
      "onboarding_title_3",
      "share_year_dots_unit",
      "share_year_no_data",
  };
  // Word boundaries, a final "o" or "i", and case ignored: "Punti" matches, "puntata" does not.
  const std::regex punto("\\bpunt[oi]\\b", std::regex::icase);
  std::set<std::string> found;
  // Builds each message's texts inline. Plural messages contribute only their one and other forms.
  for (const intl::Message& m : catalogue->messages()) {
    std::vector<std::string_view> texts;
    if (!m.function)
      texts = {m.plainText};
    else if (m.function->kind == intl::MessageKind::arguments)
      texts = {m.function->text};
    else
      texts = {m.function->forms.one, m.function->forms.other};
    // Any match in any of the message's texts records its key once, since found is a set.
    for (std::string_view text : texts)
      if (std::regex_search(text.begin(), text.end(), punto)) found.insert(std::string(m.key));
  }
  // A key that uses "punto" without being listed fails, as does a listed key whose texts no longer
  // use it.
  EXPECT_EQ(found, puntoKeys);
}

}  // namespace
}  // namespace velmor
