// The Spanish catalogue through the accessor: plural forms (Spanish puts the
// multiples of a million in a category of their own), the counts that have no
// plural forms, the provider and year arguments, empty text arguments, and the
// plain texts whose exact characters matter.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "catalogue_checks.h"
#include "l10n/intl/messages_all.h"
#include "l10n/intl/messages_en.h"
#include "l10n/intl/messages_es.h"
#include "l10n/l10n.h"

namespace velmor {
namespace {

using testing::expectAll;

// Fixture that loads the Spanish catalogue before each test; the inherited TearDown resets the
// registry afterwards.
class SpanishTexts : public testing::LocaleTexts {
 protected:
  // Asks for the bare language "es" with both further locale fields set to std::nullopt.
  void SetUp() override { load({"es", std::nullopt, std::nullopt}); }

  // Formats a key from the Spanish table directly, bypassing S, for keys with no accessor. Because
  // the lookup result is dereferenced, the key must exist.
  static std::string unasked(std::string_view key, std::initializer_list<intl::MessageArg> args) {
    return testing::formatUnasked(intl::messages_es::messages(), key, args);
  }
};

// Only a count of 1 takes the singular. 1000000 and 2000000 fall in the category kept for
// multiples of a million, yet they still write their count with the plural noun ("1000000 días").
// The years-and-months cases feed two unit texts into a third message.
TEST_F(SpanishTexts, PluralFormsWriteOneOnlyForOne) {
  expectAll({
      {s.annotation_delta_days(1), "1 día después"},
      {s.annotation_delta_days(0), "0 días después"},
      {s.annotation_delta_days(2), "2 días después"},
      {s.annotation_delta_days(21), "21 días después"},
      {s.annotation_delta_days(1000000), "1000000 días después"},
      {s.annotation_delta_days(2000000), "2000000 días después"},
      {s.annotation_delta_weeks(1), "1 semana después"},
      {s.annotation_delta_weeks(5), "5 semanas después"},
      {s.annotation_delta_months(1), "1 mes después"},
      {s.annotation_delta_months(22), "22 meses después"},
      {s.annotation_delta_years(1), "1 año después"},
      {s.annotation_delta_years(1000000), "1000000 años después"},
      {s.home_former_me_years(1), "Hace 1 año hoy"},
      {s.home_former_me_years(5), "Hace 5 años hoy"},
      {s.home_former_me_years(21), "Hace 21 años hoy"},
      {s.annotation_section_title(1), "1 anotación"},
      {s.annotation_section_title(0), "0 anotaciones"},
      {s.annotation_delta_years_months(s.annotation_unit_years(1), s.annotation_unit_months(2)),
       "1 año y 2 meses después"},
      {s.annotation_delta_years_months(s.annotation_unit_years(3), s.annotation_unit_months(1)),
       "3 años y 1 mes después"},
  });
}

// Single-text counts keep the plural noun even for 1 ("1 notas", "1 resultados"). The streak unit
// is the abbreviation "d" with no plural at all. Both counts of the restore result are plain
// numbers.
TEST_F(SpanishTexts, CountsWithoutPluralFormsKeepTheirOneText) {
  expectAll({
      {s.insights_day_dots_count(1), "1 notas"},
      {S::text("snapshots_rows", {1}), "1 notas"},
      {unasked("home_dots_count", {1}), "1 puntos"},
      {s.search_results_count(1), "1 resultados"},
      {s.insights_streak_days(1), "1 d"},
      {s.backup_restore_result(1, 1), "1 añadidas, 1 actualizadas"},
      {s.io_import_result(1, 0), "1 importadas (0 duplicadas omitidas)"},
  });
}

// iCloud is named literally, years are written as plain integers, and "120" is passed in already
// formatted. share_year_card_badge is reached only through the table and writes "TU" in capitals.
// Empty text arguments leave a trailing "#" or space in place.
TEST_F(SpanishTexts, ProviderYearsAndEmptyArguments) {
  expectAll({
      {s.backup_cloud_title(), "Copia en iCloud"},
      {s.backup_list_empty(), "Aún no hay copias en iCloud."},
      {s.backup_success(), "Copia guardada en iCloud"},
      {s.backup_delete_confirm_body(), "Solo borra el archivo en iCloud. Tus notas locales no cambian."},
      {unasked("backup_sign_in", {"iCloud"}), "Conectar iCloud"},
      {s.share_heatmap_card_title(2025), "Mi 2025"},
      {s.insights_year_review_title(2025, "120"), "Tu 2025 · 120 puntos"},
      {s.insights_year_review_empty(2026), "Escribe tu primer punto en 2026 para desbloquear el resumen."},
      {unasked("share_year_card_badge", {2025}), "TU 2025"},
      {s.capture_tag_create(""), "+ Crear #"},
      {s.annotation_quote_prefix(""), "Anotación · "},
      {s.backup_failed(""), "Error en la copia: "},
  });
}

TEST_F(SpanishTexts, PlainTextsWithTheirExactCharacters) {
  expectAll({
      {std::string(s.onboarding_title_1()), "Escribe nada\nmás abrir"},
      {std::string(s.onboarding_title_2()), "Tu yo pasado\nvuelve a saludar"},
      {std::string(s.onboarding_title_3()), "Los puntos se\nunen solos"},
      {std::string(s.onboarding_body_3()),
       "Une tus ideas con #etiquetas y recupera notas de otros años en \u00abUn día como hoy\u00bb."},
      {std::string(s.capture_placeholder()), "Anota una idea\u2026 usa #etiquetas para conectar"},
      {std::string(s.share_permission_body()),
       "velmor necesita permiso para guardar tarjetas en Fotos. Actívalo en Ajustes o usa \u00abCompartir\u00bb."},
      {std::string(s.paste_guide_path()), "Ajustes \u203a velmor"},
      {S::text("insights_weekday_mon"), "L"},
      {S::text("insights_weekday_wed"), "X"},
      {S::text("insights_weekday_fri"), "V"},
      {S::text("annotation_saved"), "Anotación guardada"},
  });
}

// A Spanish text equal to its English one is an untranslated text unless it
// is one of the few that read the same in both.
TEST(SpanishCatalogue, NoPlainTextLeftInEnglish) {
  // Only three keys may read as in English. The comparison runs both ways, so translating one of
  // them also fails.
  const std::set<std::string_view> same = {"annotation_origin_label", "app_name", "share_watermark_text"};
  // Read directly from the Spanish table, independent of the fixture and the registry.
  const intl::MessageLookup& es = intl::messages_es::messages();
  // Walks the English keys and skips every message with a function, since only plain texts have
  // one string to compare.
  for (const intl::Message& english : intl::messages_en::messages().messages()) {
    if (english.function) continue;
    const intl::Message* entry = es.find(english.key);
    // Stops at the first missing key, so the comparison below never dereferences null.
    ASSERT_NE(entry, nullptr) << english.key;
    EXPECT_EQ(entry->plainText == english.plainText, same.contains(english.key)) << english.key;
  }
  // An unknown key must give nullptr, not a substitute entry; otherwise the presence check above
  // could not fail.
  EXPECT_EQ(es.find("no_such_key"), nullptr);
}

// The product word stands in the texts that name it in English and in no other.
TEST(SpanishCatalogue, ProductWordOnlyWhereTheEnglishTextHasIt) {
  // Same walk over English plain keys as above.
  const intl::MessageLookup& es = intl::messages_es::messages();
  for (const intl::Message& english : intl::messages_en::messages().messages()) {
    if (english.function) continue;
    // Relies on each English plain key existing in Spanish, which the previous test asserts.
    const std::string_view text = es.find(english.key)->plainText;
    EXPECT_EQ(text.find("velmor") != std::string_view::npos, english.plainText.find("velmor") != std::string_view::npos)
        << english.key << ": " << text;
  }
}

}  // namespace
}  // namespace velmor
