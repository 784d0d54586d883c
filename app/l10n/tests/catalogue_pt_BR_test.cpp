// The Brazilian Portuguese catalogue through S: plural forms, arguments and
// the fixed texts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "catalogue_checks.h"
#include "l10n/intl/messages_all.h"
#include "l10n/intl/messages_pt_BR.h"
#include "l10n/l10n.h"

namespace velmor {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Fixture that loads language "pt" with region "BR"; the expected texts only hold if this locale
// reaches the pt_BR catalogue.
class BrazilianPortugueseCatalogue : public testing::LocaleTexts {
 protected:
  void SetUp() override { load({"pt", std::nullopt, "BR"}); }
};

// 1 takes the singular ("1 dia", "1 mês", "1 ano"). The plural covers 2, 6, 21, 1000000 and
// 2000000, the millions taking the other form because the many form is absent. Keys with no plural
// message write "1 notas" and "1 pontos".
TEST_F(BrazilianPortugueseCatalogue, TextsWithArgumentsAndPluralForms) {
  // The empty arguments check that the fixed pieces and their trailing spaces survive. The
  // provider name reaches backup_sign_in as an argument, so the same text works for whatever name
  // is passed.
  const testing::KeyedText cases[] = {
      {"annotation_delta_days", {1}, "1 dia depois"},
      {"annotation_delta_days", {2}, "2 dias depois"},
      {"annotation_delta_days", {6}, "6 dias depois"},
      {"annotation_delta_days", {21}, "21 dias depois"},
      {"annotation_delta_days", {1000000}, "1000000 dias depois"},  // many has no form: other
      {"annotation_delta_months", {1}, "1 mês depois"},
      {"annotation_delta_months", {22}, "22 meses depois"},
      {"annotation_delta_weeks", {5}, "5 semanas depois"},
      {"annotation_delta_years", {2000000}, "2000000 anos depois"},
      {"annotation_section_title", {1}, "1 anotação"},
      {"annotation_section_title", {2}, "2 anotações"},
      {"home_former_me_years", {1}, "Há 1 ano hoje"},
      {"home_former_me_years", {3}, "Há 3 anos hoje"},
      {"home_former_me_years", {21}, "Há 21 anos hoje"},
      {"insights_streak_days", {12}, "12 d"},
      {"share_year_card_badge", {2025}, "SEU 2025"},
      {"share_heatmap_card_title", {2025}, "Meu 2025"},
      {"share_year_no_data", {2025}, "Nenhum ponto registrado em 2025."},
      {"snapshots_rows", {5}, "5 notas"},
      {"snapshots_rows", {1}, "1 notas"},  // no plural message
      {"insights_day_dots_count", {5}, "5 notas"},
      {"home_dots_count", {5}, "5 pontos"},
      {"home_dots_count", {1}, "1 pontos"},
      {"io_import_result", {3, 1}, "3 importadas (1 duplicadas ignoradas)"},
      {"backup_restore_result", {2, 0}, "2 restauradas, 0 atualizadas"},
      {"insights_year_review_title", {2025, "1.234"}, "Seu 2025 · 1.234 pontos"},
      {"search_results_count", {22}, "22 resultados"},
      {"capture_tag_create", {"trabalho"}, "+ Criar #trabalho"},
      {"capture_tag_create", {""}, "+ Criar #"},
      {"annotation_quote_prefix", {""}, "Anotação · "},
      {"backup_failed", {""}, "Falha no backup: "},
      {"backup_sign_in", {"iCloud"}, "Conectar iCloud"},
      {"detail_updated", {"3 de maio"}, "Atualizada em 3 de maio"},
  };
  // Looks each row up through S::text by key name and prints the key on failure.
  for (const auto& c : cases) EXPECT_EQ(S::text(c.key, c.args), c.expected) << c.key;

  // The unit texts enter as arguments: 2 gives "anos" and 1 gives "mês", joined by "e" and
  // followed by "depois".
  EXPECT_EQ(s.annotation_delta_years_months(s.annotation_unit_years(2), s.annotation_unit_months(1)),
            "2 anos e 1 mês depois");
  // The provider name follows a contracted preposition ("no", or "do" in the delete text) in every
  // backup text checked here.
  EXPECT_EQ(s.backup_cloud_title(), "Backup no iCloud");
  EXPECT_EQ(s.backup_success(), "Backup salvo no iCloud");
  EXPECT_EQ(s.backup_list_empty(), "Ainda não há backups no iCloud.");
  EXPECT_EQ(s.backup_delete_confirm_body(), "Remove apenas o arquivo do iCloud. Suas notas locais continuam intactas.");
}

TEST_F(BrazilianPortugueseCatalogue, FixedPlainTexts) {
  EXPECT_EQ(s.onboarding_title_1(), "Abriu, já pode\nescrever");
  EXPECT_EQ(s.onboarding_title_2(), "Seu eu do passado\nvolta para dizer oi");
  // The onboarding titles keep their fixed line break.
  EXPECT_EQ(s.onboarding_title_3(), "Os pontos se\nconectam sozinhos");
  // Monday (segunda) and Friday (sexta) share their letter.
  EXPECT_EQ(S::text("insights_weekday_mon"), "S");
  // Wednesday reads Q and is the only one of the three that differs from S.
  EXPECT_EQ(S::text("insights_weekday_wed"), "Q");
  EXPECT_EQ(S::text("insights_weekday_fri"), "S");
  // The guide must quote the row and its value in curly double quotes, joined by "para", exactly
  // as the row and allow texts read.
  EXPECT_THAT(std::string(s.paste_guide_body()),
              ::testing::HasSubstr("“" + std::string(s.paste_guide_row()) + "” para “" +
                                   std::string(s.paste_guide_allow()) + "”"));
  // The onboarding body quotes the on-this-day title itself, so renaming that title means changing
  // the body too.
  EXPECT_THAT(std::string(s.onboarding_body_3()),
              ::testing::HasSubstr("“" + std::string(s.insights_on_this_day_title()) + "”"));
}

TEST(BrazilianPortugueseCatalogueTable, OnlyTheTextsMeantToBeEnglishReadAsEnglish) {
  // Exactly these seven keys, in this order, may read as English in the pt_BR table; a key added
  // to or dropped from that set fails the test.
  EXPECT_THAT(testing::keysReadingAsEnglish(intl::messages_pt_BR::messages()),
              ElementsAre("annotation_origin_label", "app_name", "home_insights_tooltip", "insights_title",
                          "search_popular_tags", "share_option_tags", "share_watermark_text"));
}

// Portuguese puts 0 in the category one, whose forms write "1"; callers pass
// no count below 1, and every count from 2 up must write itself.
TEST(BrazilianPortugueseCatalogueTable, FormsWithoutTheirCountServeOnlyOne) {
  // The result must be empty for the pt_BR table; on failure gmock prints what the helper
  // returned.
  EXPECT_THAT(testing::countlessFormsBeyondOne(intl::messages_pt_BR::messages()), IsEmpty());
}

}  // namespace
}  // namespace velmor
