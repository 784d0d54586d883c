// The French catalogue through S: its plural choice (0 and 1 take the one
// form), its functions at the edges (empty texts, "iCloud", counts without a
// singular), the texts it must write exactly, and the house style that every
// text follows (a space before "?" and ":", "point" only where dots are counted
// or placed, nothing left in English by mistake).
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

// Fixture that loads French through S and also keeps the exact French table, so tests can check
// both formatted output and raw texts.
class FrenchCatalogue : public testing::LocaleTexts {
 protected:
  void SetUp() override {
    // Only the language is given; the other locale fields take their defaults from the brace
    // initialiser.
    load({"fr"});
    // Fetches the table registered for exactly "fr" after loading, with no fallback to another
    // locale.
    catalogue = intl::detail::findExact("fr");
    // A fatal failure in SetUp keeps the test body from running, so no test dereferences a null
    // catalogue.
    ASSERT_NE(catalogue, nullptr);
  }

  // Every text of the catalogue: plain texts and each form of each function.
  std::vector<std::pair<std::string, std::string_view>> allTexts() const {
    // Pairs of key and text. The same key repeats once per plural form, so a failure names the key
    // of the offending form.
    std::vector<std::pair<std::string, std::string_view>> texts;
    for (const intl::Message& m : catalogue->messages()) {
      const std::string key(m.key);
      // A message without a function is a plain text and contributes its single string.
      if (!m.function) {
        texts.emplace_back(key, m.plainText);
      } else if (m.function->kind == intl::MessageKind::arguments) {
        // An argument message contributes its template with placeholders unfilled, so style checks
        // see the text as written, not as filled in.
        texts.emplace_back(key, m.function->text);
      } else {
        // A plural message contributes each of its one, few, many and other forms.
        const intl::PluralForms& f = m.function->forms;
        // Absent forms are skipped; French here has no many form, so a count in that category
        // writes the other form instead.
        for (std::string_view form : {f.one, f.few, f.many, f.other})
          if (intl::isPresent(form)) texts.emplace_back(key, form);
      }
    }
    return texts;
  }

  // Set in SetUp and read by every test of the fixture.
  const intl::MessageLookup* catalogue = nullptr;
};

// French puts both 0 and 1 in the one category. 1000000 falls in the many category, which has no
// form here, so it is written with the plural noun like 21. Each case carries a label that gtest
// prints on failure.
TEST_F(FrenchCatalogue, PluralFormsByCount) {
  expectAll({
      {"days 1", s.annotation_delta_days(1), "1 jour plus tard"},
      {"days 2", s.annotation_delta_days(2), "2 jours plus tard"},
      // French puts 0 in the one category, whose text is written with "1";
      // the app never asks for a distance of 0.
      {"days 0", s.annotation_delta_days(0), "1 jour plus tard"},
      {"days 21", s.annotation_delta_days(21), "21 jours plus tard"},
      {"days 1000000 (many, no form of its own)", s.annotation_delta_days(1000000), "1000000 jours plus tard"},
      {"months 1", s.annotation_delta_months(1), "1 mois plus tard"},
      {"months 5", s.annotation_delta_months(5), "5 mois plus tard"},
      {"weeks 1", s.annotation_delta_weeks(1), "1 semaine plus tard"},
      {"weeks 22", s.annotation_delta_weeks(22), "22 semaines plus tard"},
      {"years 1", s.annotation_delta_years(1), "1 an plus tard"},
      {"years 2", s.annotation_delta_years(2), "2 ans plus tard"},
      {"section 1", s.annotation_section_title(1), "1 annotation"},
      {"section 5", s.annotation_section_title(5), "5 annotations"},
      {"unit months 1", s.annotation_unit_months(1), "1 mois"},
      {"unit months 3", s.annotation_unit_months(3), "3 mois"},
      {"unit years 1", s.annotation_unit_years(1), "1 an"},
      {"unit years 21", s.annotation_unit_years(21), "21 ans"},
      {"former me 1", s.home_former_me_years(1), "Il y a 1 an"},
      {"former me 5", s.home_former_me_years(5), "Il y a 5 ans"},
      {"former me 21", s.home_former_me_years(21), "Il y a 21 ans"},
      {"former me 1000000", s.home_former_me_years(1000000), "Il y a 1000000 ans"},
  });
}

TEST_F(FrenchCatalogue, FunctionsWithArguments) {
  expectAll({
      {"years and months", s.annotation_delta_years_months(s.annotation_unit_years(1), s.annotation_unit_months(2)),
       "1 an et 2 mois plus tard"},
      {"quote prefix", s.annotation_quote_prefix("Une idée"), "Annotation \u00b7 Une id\u00e9e"},
      {"last backup", s.backup_last_at("3 mars 2025, 10:04"), "Derni\u00e8re sauvegarde : 3 mars 2025, 10:04"},
      {"updated", s.detail_updated("12 mars 2025"), "Modifi\u00e9e le 12 mars 2025"},
      {"year review empty", s.insights_year_review_empty(2025),
       "Ajoutez votre premier point en 2025 pour d\u00e9bloquer le bilan."},
      {"year review title", s.insights_year_review_title(2025, "1\u202f234"), "Votre 2025 \u00b7 1\u202f234 points"},
      {"heatmap card title, no noun", s.share_heatmap_card_title(2025), "Mon 2025"},
      {"import result", s.io_import_result(3, 1), "3 import\u00e9es (1 doublons ignor\u00e9s)"},
      // Counts that keep their plural noun for every count.
      {"rows 1", S::text("snapshots_rows", {1}), "1 notes"},
      {"day dots 1", s.insights_day_dots_count(1), "1 notes"},
      {"dots count 1", S::text("home_dots_count", {1}), "1 points"},
      {"matches 1", s.search_results_count(1), "1 r\u00e9sultats"},
      {"streak 1", s.insights_streak_days(1), "1 j"},
      {"restore result 1 1", s.backup_restore_result(1, 1), "1 ajout\u00e9es, 1 mises \u00e0 jour"},
      // Keys that nothing reads.
      {"sign in", S::text("backup_sign_in", {"iCloud"}), "Connecter iCloud"},
      {"created", S::text("detail_created", {"12/03"}), "Cr\u00e9\u00e9e le 12/03"},
      {"badge", S::text("share_year_card_badge", {2024}), "VOTRE 2024"},
      {"no data", S::text("share_year_no_data", {2024}), "Aucun point en 2024 pour l'instant."},
  });
}

// Empty text arguments keep the surrounding text intact. With two empty units the years-and-months
// text becomes " et  plus tard", with a double space where the units would go. The backup texts
// name iCloud literally.
TEST_F(FrenchCatalogue, EmptyTextArgumentsAndTheProvider) {
  expectAll({
      {"failed, empty error", s.backup_failed(""), "\u00c9chec : "},
      {"tag create, empty tag", s.capture_tag_create(""), "+ Cr\u00e9er #"},
      {"quote prefix, empty snippet", s.annotation_quote_prefix(""), "Annotation \u00b7 "},
      {"years and months, empty", s.annotation_delta_years_months("", ""), " et  plus tard"},
      {"cloud title", s.backup_cloud_title(), "Sauvegarde iCloud"},
      {"delete body", s.backup_delete_confirm_body(),
       "Supprime uniquement le fichier sur iCloud. Vos notes locales restent intactes."},
      {"list empty", s.backup_list_empty(), "Aucune sauvegarde sur iCloud pour l'instant."},
      {"success", s.backup_success(), "Sauvegard\u00e9 sur iCloud"},
  });
}

TEST_F(FrenchCatalogue, TextsWrittenExactly) {
  expectAll({
      {"title 1", std::string(s.onboarding_title_1()), "\u00c9crivez d\u00e8s\nl'ouverture"},
      {"title 2", std::string(s.onboarding_title_2()), "Votre pass\u00e9\nrevient vous saluer"},
      {"title 3", std::string(s.onboarding_title_3()), "Vos points se\nrelient peu \u00e0 peu"},
      {"monday", S::text("insights_weekday_mon"), "L"},
      {"wednesday", S::text("insights_weekday_wed"), "M"},
      {"friday", S::text("insights_weekday_fri"), "V"},
      {"app name", std::string(s.app_name()), "velmor"},
      {"path", std::string(s.paste_guide_path()), "R\u00e9glages \u203a velmor"},
      {"past today, typographic apostrophe", std::string(s.home_past_today()), "Moi d\u2019avant"},
      {"on this day in guillemets", std::string(s.onboarding_body_3()),
       "Reliez vos id\u00e9es avec les #tags et retrouvez vos notes des ann\u00e9es pass\u00e9es dans "
       "\u00ab Ce jour-l\u00e0 \u00bb."},
      {"tag sign", std::string(s.search_hint()), "Chercher une note ou un #tag\u2026"},
      {"former me keeps its English name", std::string(s.settings_former_me()), "Carte Former Me"},
      {"purge leaves out forever", std::string(s.trash_purge_one()), "Supprimer"},
      {"annotation saved", S::text("annotation_saved"), "Annotation enregistr\u00e9e"},
  });
}

// Only these texts are the same as the English ones; any other would be a text
// left untranslated.
TEST_F(FrenchCatalogue, NoTextLeftInEnglish) {
  // The whole set is compared, so a key missing from this list fails, and so does a listed key
  // that gets translated.
  const std::set<std::string> sameAsEnglish = {
      "annotation_origin_label", "app_name",           "io_export_section",        "io_import_section",
      "search_popular_tags",     "settings_version",   "share_option_annotations", "share_option_date",
      "share_option_tags",       "share_option_theme", "share_watermark_text",
  };
  std::set<std::string> same;
  const intl::MessageLookup& english = intl::messages_en::messages();
  // Walks the French table, the opposite direction from the German and Spanish tests. It
  // dereferences the English lookup, so every French plain key must exist in English.
  for (const intl::Message& m : catalogue->messages())
    if (!m.function && english.find(m.key)->plainText == m.plainText) same.insert(std::string(m.key));
  EXPECT_EQ(same, sameAsEnglish);
}

// Runs over every text, including each plural form. Each "?" or ":" must follow a space; i > 0
// keeps a text that starts with ":" from reading before its start, and such a text fails.
TEST_F(FrenchCatalogue, SpaceBeforeQuestionMarkAndColon) {
  for (const auto& [key, text] : allTexts()) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '?' && text[i] != ':') continue;
      // The colon of a time inside an argument never reaches the table; a
      // colon between digits would be one.
      EXPECT_TRUE(i > 0 && text[i - 1] == ' ') << key << ": " << text;
    }
  }
}

// A dot is a "note"; it is a "point" only where dots are counted or placed.
TEST_F(FrenchCatalogue, PointOnlyWhereDotsAreCountedOrPlaced) {
  // Keys whose texts may contain "point"; the set is compared whole, both ways.
  const std::set<std::string> pointKeys = {
      "home_dots_count",
      "home_empty_title",
      "insights_heatmap_title",
      "insights_year_review_empty",
      "insights_year_review_title",
      "onboarding_title_3",
      "share_year_dots_unit",
      "share_year_no_data",
  };
  // Word boundaries and an optional "s" with case ignored: "Points" and "point" match, "pointer"
  // does not.
  const std::regex point("\\bpoints?\\b", std::regex::icase);
  std::set<std::string> found;
  // regex_search takes the view's iterators, since no std::regex overload takes a string_view.
  for (const auto& [key, text] : allTexts())
    if (std::regex_search(text.begin(), text.end(), point)) found.insert(key);
  EXPECT_EQ(found, pointKeys);
}

}  // namespace
}  // namespace velmor
