// The German catalogue through the accessor: plural forms and the counts that
// have none, the provider and year arguments, empty text arguments, and the
// plain texts whose exact characters matter.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "catalogue_checks.h"
#include "l10n/intl/messages_all.h"
#include "l10n/intl/messages_de.h"
#include "l10n/intl/messages_en.h"
#include "l10n/l10n.h"

namespace velmor {
namespace {

using testing::expectAll;

// Fixture that loads the German catalogue before each test. The TearDown it inherits resets the
// catalogue registry afterwards, so no test sees a locale that another test left loaded.
class GermanTexts : public testing::LocaleTexts {
 protected:
  // Asks for the bare language "de" with both further locale fields left as std::nullopt.
  void SetUp() override { load({"de", std::nullopt, std::nullopt}); }

  // Formats a key straight from the German table rather than through S, for keys that no accessor
  // of S exposes. The arguments are handed over in order as a span. formatUnasked dereferences the
  // lookup result, so the key must exist in the table.
  static std::string unasked(std::string_view key, std::initializer_list<intl::MessageArg> args) {
    return testing::formatUnasked(intl::messages_de::messages(), key, args);
  }
};

// German writes the singular noun only for a count of 1. So 0, 2, 21, 101, 1000000 and -1 all take
// the plural form: 21 gives "21 Tage", not "21 Tag". The years-and-months cases nest two unit
// texts, each built by its own plural function, inside a third message.
TEST_F(GermanTexts, PluralFormsWriteOneOnlyForOne) {
  expectAll({
      {s.annotation_delta_days(1), "1 Tag später"},
      {s.annotation_delta_days(0), "0 Tage später"},
      {s.annotation_delta_days(2), "2 Tage später"},
      {s.annotation_delta_days(21), "21 Tage später"},
      {s.annotation_delta_days(101), "101 Tage später"},
      {s.annotation_delta_days(1000000), "1000000 Tage später"},
      {s.annotation_delta_days(-1), "-1 Tage später"},
      {s.annotation_delta_weeks(1), "1 Woche später"},
      {s.annotation_delta_weeks(5), "5 Wochen später"},
      {s.annotation_delta_months(1), "1 Monat später"},
      {s.annotation_delta_months(22), "22 Monate später"},
      {s.annotation_delta_years(1), "1 Jahr später"},
      {s.annotation_delta_years(21), "21 Jahre später"},
      {s.home_former_me_years(1), "Heute vor 1 Jahr"},
      {s.home_former_me_years(2), "Heute vor 2 Jahren"},
      {s.home_former_me_years(21), "Heute vor 21 Jahren"},
      {s.annotation_section_title(1), "1 Anmerkung"},
      {s.annotation_section_title(0), "0 Anmerkungen"},
      {s.annotation_delta_years_months(s.annotation_unit_years(1), s.annotation_unit_months(3)),
       "1 Jahr und 3 Monate später"},
      {s.annotation_delta_years_months(s.annotation_unit_years(2), s.annotation_unit_months(1)),
       "2 Jahre und 1 Monat später"},
  });
}

// These keys have a single text, so a count of 1 still reads with the plural noun ("1 Notizen", "1
// Treffer"). Giving any of them a singular form would change these outputs and fail here. S::text
// reaches the same kind of text by key name with an argument list.
TEST_F(GermanTexts, CountsWithoutPluralFormsKeepTheirOneText) {
  expectAll({
      {s.insights_day_dots_count(1), "1 Notizen"},
      {S::text("snapshots_rows", {1}), "1 Notizen"},
      {unasked("home_dots_count", {1}), "1 Punkte"},
      {s.insights_streak_days(1), "1 T."},
      {s.insights_streak_days(21), "21 T."},
      {s.search_results_count(1), "1 Treffer"},
      {s.backup_restore_result(1, 0), "1 hinzugefügt, 0 aktualisiert"},
      {s.io_import_result(22, 1), "22 importiert (1 Duplikate übersprungen)"},
  });
}

// The backup texts name iCloud literally. Years are passed as integers and written without
// grouping (2025). The "120" arrives already formatted as text. An empty text argument leaves the
// text around it intact, including a trailing space or "#".
TEST_F(GermanTexts, ProviderYearsAndEmptyArguments) {
  expectAll({
      {s.backup_cloud_title(), "iCloud-Backup"},
      {s.backup_success(), "In iCloud gesichert"},
      {s.backup_list_empty(), "Noch keine Backups in iCloud."},
      {s.backup_delete_confirm_body(), "Entfernt nur die Datei in iCloud. Deine lokalen Notizen bleiben unberührt."},
      {unasked("backup_sign_in", {"iCloud"}), "iCloud verbinden"},
      {s.share_heatmap_card_title(2025), "Mein 2025"},
      {s.insights_year_review_title(2025, "120"), "Dein 2025 · 120 Punkte"},
      {s.insights_year_review_empty(2026), "Schreib deinen ersten Punkt in 2026 für deinen Jahresrückblick."},
      {unasked("share_year_no_data", {2025}), "Noch keine Punkte in 2025."},
      {s.annotation_quote_prefix(""), "Anmerkung · "},
      {s.capture_tag_create(""), "+ Neu: #"},
      {s.backup_failed(""), "Backup fehlgeschlagen: "},
      {s.backup_last_at(""), "Letztes Backup: "},
  });
}

TEST_F(GermanTexts, PlainTextsWithTheirExactCharacters) {
  expectAll({
      {std::string(s.onboarding_title_1()), "Öffnen und\nsofort schreiben"},
      {std::string(s.onboarding_title_2()), "Dein früheres Ich\nmeldet sich zurück"},
      {std::string(s.onboarding_title_3()), "Punkte verbinden\nsich zu Linien"},
      {std::string(s.onboarding_body_3()),
       "Entdecke, wie #Tags und Erinnerungen unter \u201eHeute vor \u2026\u201c deine Gedanken verbinden."},
      {std::string(s.capture_placeholder()), "Halte einen Gedanken fest\u2026 mit #Tags verbinden"},
      {std::string(s.share_permission_body()),
       "Um Karten in Fotos zu sichern, braucht velmor Zugriff auf deine Mediathek. Du kannst ihn in den "
       "Einstellungen erlauben oder direkt \u201eTeilen\u201c nutzen."},
      {std::string(s.paste_guide_path()), "Einstellungen \u203a velmor"},
      {S::text("insights_weekday_mon"), "M"},
      {S::text("insights_weekday_wed"), "M"},
      {S::text("insights_weekday_fri"), "F"},
      {std::string(s.trash_purge_one()), "Endg. löschen"},
  });
}

// A German text equal to its English one is an untranslated text unless it is
// one of the few that read the same in both.
TEST(GermanCatalogue, NoPlainTextLeftInEnglish) {
  // Keys whose German text may equal the English one. The check runs both ways, so a listed key
  // that gets its own German text fails as well, and the list must change with the catalogue.
  const std::set<std::string_view> same = {"annotation_origin_label", "app_name",
                                           "insights_top_tags_title", "insights_weekday_fri",
                                           "insights_weekday_mon",    "io_export_section",
                                           "io_import_section",       "io_title",
                                           "search_popular_tags",     "settings_import_export",
                                           "settings_version",        "share_option_tags",
                                           "share_watermark_text"};
  // Reads the German table directly, not through S, so no fixture and no loaded locale are needed.
  const intl::MessageLookup& de = intl::messages_de::messages();
  // Only English plain texts are compared. Messages with a function (plural or argument messages)
  // are skipped because they have no single string.
  for (const intl::Message& english : intl::messages_en::messages().messages()) {
    if (english.function) continue;
    const intl::Message* entry = de.find(english.key);
    // ASSERT ends the test at the first English key missing in German, so the next line never
    // dereferences a null entry.
    ASSERT_NE(entry, nullptr) << english.key;
    EXPECT_EQ(entry->plainText == english.plainText, same.contains(english.key)) << english.key;
  }
  // An unknown key yields nullptr rather than some fallback entry; this is what lets the assertion
  // above detect a missing key.
  EXPECT_EQ(de.find("no_such_key"), nullptr);
}

// The product word stands in the texts that name it in English and in no other.
TEST(GermanCatalogue, ProductWordOnlyWhereTheEnglishTextHasIt) {
  const intl::MessageLookup& de = intl::messages_de::messages();
  for (const intl::Message& english : intl::messages_en::messages().messages()) {
    if (english.function) continue;
    // Dereferences the lookup directly, relying on every English plain key having a German entry,
    // as the previous test asserts.
    const std::string_view text = de.find(english.key)->plainText;
    // Both sides must agree: "velmor" appears in the German text exactly when it appears in the
    // English one.
    EXPECT_EQ(text.find("velmor") != std::string_view::npos, english.plainText.find("velmor") != std::string_view::npos)
        << english.key << ": " << text;
  }
}

}  // namespace
}  // namespace velmor
