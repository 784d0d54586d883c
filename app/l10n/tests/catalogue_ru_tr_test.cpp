// The Russian and Turkish catalogues: how their functions use their arguments,
// their plural forms at the category edges, the texts with arguments at their
// edges, and the texts that must read exactly so.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue_checks.h"
#include "l10n/intl/messages_all.h"
#include "l10n/intl/messages_ru.h"
#include "l10n/intl/messages_tr.h"
#include "l10n/l10n.h"

namespace velmor {
namespace {

using intl::Message;
using intl::MessageFunction;
using intl::MessageLookup;

using testing::expectAll;

// Counts matches that may overlap, since each search restarts one byte after the last match start:
// "aa" occurs twice in "aaa". A braced placeholder cannot overlap itself, so for "{count}" this is
// a plain count.
std::size_t occurrences(std::string_view text, std::string_view piece) {
  std::size_t n = 0;
  for (std::size_t pos = text.find(piece); pos != std::string_view::npos; pos = text.find(piece, pos + 1)) ++n;
  return n;
}

// Each form names every argument once, in the order of the arguments. A one
// form may write the count itself ("1 gün sonra"), as long as no other count
// reaches it (see below); the exactlyOne form is not looked at.
void expectArgumentsUsedInOrder(const MessageLookup& catalogue) {
  // Walks every entry of the catalogue. Plain texts have no function and are skipped, so only
  // texts with arguments or plural forms are checked.
  for (const Message& entry : catalogue.messages()) {
    if (!entry.function) continue;
    const MessageFunction& fn = *entry.function;
    // Each pair is a form's name and its raw text. The name is used in failure messages and to
    // recognise the one form.
    std::vector<std::pair<const char*, std::string_view>> forms;
    // An arguments entry has a single text. Every other kind is read through its one, few, many
    // and other forms, so exactlyOne never enters the check.
    if (fn.kind == intl::MessageKind::arguments) {
      forms.emplace_back("text", fn.text);
    } else {
      forms = {{"one", fn.forms.one}, {"few", fn.forms.few}, {"many", fn.forms.many}, {"other", fn.forms.other}};
    }
    for (const auto& [name, form] : forms) {
      // Forms the catalogue leaves out are skipped, so a plural entry with only one and other is
      // checked on those two alone.
      if (!intl::isPresent(form)) continue;
      // The order is checked within each form separately, so last starts again at zero for every
      // form.
      std::size_t last = 0;
      for (const intl::Param& p : fn.parameters()) {
        // The forms are matched as raw templates, so an argument appears as its name in braces,
        // with no value substituted.
        const std::string placeholder = "{" + std::string(p.name) + "}";
        const bool mayWriteTheCount = fn.kind == intl::MessageKind::plural && std::string_view(name) == "one";
        // Only the one form of a plural may drop its count entirely. If it does write the count,
        // the check below still requires exactly one occurrence.
        if (mayWriteTheCount && occurrences(form, placeholder) == 0) continue;
        EXPECT_EQ(occurrences(form, placeholder), 1u)
            << catalogue.localeName() << " " << entry.key << " (" << name << ") " << placeholder;
        // A placeholder that is missing was already reported by the count check, so it neither
        // moves last nor triggers an order failure.
        const std::size_t at = form.find(placeholder);
        if (at != std::string_view::npos) {
          // Each placeholder must start no earlier than the one before it, which holds the forms
          // to the order of the parameters. A single-parameter entry always passes this check.
          EXPECT_GE(at, last) << catalogue.localeName() << " " << entry.key << ": arguments out of order";
          last = at;
        }
      }
    }
  }
}

// A plural form without its count ("a year ago", "1 gün sonra") must be
// reached by the count 1 alone, whatever counts the rule's categories hold.
void expectCountlessFormsOnlyForOne(const MessageLookup& catalogue) {
  // Every count from 0 to 1200 covers each pair of last two digits, including the 11 to 14 teens,
  // in the first and second hundred and the start of the thousands. The larger counts add 2021 and
  // the millions, where a rule that reads only the last digits lands again in category one
  // (1000001, 2000021) or in the plural (1000000).
  std::vector<std::int64_t> counts;
  for (std::int64_t n = 0; n <= 1200; ++n) counts.push_back(n);
  counts.insert(counts.end(), {1001, 2021, 1000000, 1000001, 2000021});
  for (const Message& entry : catalogue.messages()) {
    if (!entry.function || entry.function->kind != intl::MessageKind::plural) continue;
    const MessageFunction& fn = *entry.function;
    // Takes the first parameter as the count, so a plural entry's count must be its first
    // parameter.
    const std::string placeholder = "{" + std::string(fn.params[0].name) + "}";
    std::vector<std::int64_t> countless;
    // Asks the catalogue's own rule which form n selects and records n when that form lacks the
    // count placeholder. Under the Russian rule 21 selects the same category as 1, so a numberless
    // text in that category would be recorded at 21.
    for (std::int64_t n : counts)
      if (n != 1 && intl::pluralForm(fn, n, catalogue.pluralRule()).find(placeholder) == std::string_view::npos)
        countless.push_back(n);
    // Prints every failing count at once rather than stopping at the first.
    EXPECT_THAT(countless, ::testing::IsEmpty())
        << catalogue.localeName() << " " << entry.key << " leaves out the count for these counts";
  }
}

// Both catalogues must be registered under the bare language names, with the two-form rule for
// Turkish and the Slavic rule for Russian. The registry is reset first so findExact reads it from
// its starting state.
TEST(RussianAndTurkishCatalogues, RegisteredUnderTheirNamesWithTheirPluralRules) {
  intl::detail::resetForTesting();
  EXPECT_EQ(intl::detail::findExact("ru"), &intl::messages_ru::messages());
  EXPECT_EQ(intl::detail::findExact("tr"), &intl::messages_tr::messages());
  EXPECT_EQ(intl::messages_ru::messages().pluralRule(), intl::PluralRule::eastSlavic);
  EXPECT_EQ(intl::messages_tr::messages().pluralRule(), intl::PluralRule::oneOther);
}

// Runs the placeholder order and count check over every function of both catalogues.
TEST(RussianAndTurkishCatalogues, FunctionsUseEachArgumentOnceInOrder) {
  expectArgumentsUsedInOrder(intl::messages_ru::messages());
  expectArgumentsUsedInOrder(intl::messages_tr::messages());
}

// Runs the numberless-form check over every plural entry of both catalogues.
TEST(RussianAndTurkishCatalogues, AFormWithoutItsCountServesOnlyTheCountOne) {
  expectCountlessFormsOnlyForOne(intl::messages_ru::messages());
  expectCountlessFormsOnlyForOne(intl::messages_tr::messages());
}

using CatalogueTexts = testing::LocaleTexts;

// Calls load twice in one test, so the second call must replace the catalogue that s reads; each
// locale carries a region and must still reach its language.
TEST_F(CatalogueTexts, RegionalLocalesReadTheirLanguage) {
  load({"ru", std::nullopt, "RU"});
  EXPECT_EQ(s.settings_title(), "Настройки");
  load({"tr", std::nullopt, "TR"});
  EXPECT_EQ(s.settings_title(), "Ayarlar");
}

// --- Russian ---------------------------------------------------------------

class RussianTexts : public CatalogueTexts {
 protected:
  // Language only, with no region.
  void SetUp() override { load({"ru"}); }
};

// Russian takes "день" when the last digit is 1 and the last two digits are not 11 (1, 21, 101),
// and "дня" when the last digit is 2 to 4 and the last two are not 12 to 14 (2, 22). Every other
// count takes "дней": 0, 5, 11, 12, 14, 25, 111, 113 and 1000000. Only 1 reaches "Ровно год
// назад"; 21, 31, 91 and 101, though in the same category, must show their numbers.
TEST_F(RussianTexts, PluralFormsAtTheCategoryEdges) {
  expectAll({
      {"days 0", s.annotation_delta_days(0), "Спустя 0 дней"},
      {"days 1", s.annotation_delta_days(1), "Спустя 1 день"},
      {"days 2", s.annotation_delta_days(2), "Спустя 2 дня"},
      {"days 5", s.annotation_delta_days(5), "Спустя 5 дней"},
      {"days 11", s.annotation_delta_days(11), "Спустя 11 дней"},
      {"days 12", s.annotation_delta_days(12), "Спустя 12 дней"},
      {"days 14", s.annotation_delta_days(14), "Спустя 14 дней"},
      {"days 21", s.annotation_delta_days(21), "Спустя 21 день"},
      {"days 22", s.annotation_delta_days(22), "Спустя 22 дня"},
      {"days 25", s.annotation_delta_days(25), "Спустя 25 дней"},
      {"days 101", s.annotation_delta_days(101), "Спустя 101 день"},
      {"days 111", s.annotation_delta_days(111), "Спустя 111 дней"},
      {"days 113", s.annotation_delta_days(113), "Спустя 113 дней"},
      {"days 1000000", s.annotation_delta_days(1000000), "Спустя 1000000 дней"},
      {"months 1", s.annotation_delta_months(1), "Спустя 1 месяц"},
      {"months 3", s.annotation_delta_months(3), "Спустя 3 месяца"},
      {"months 11", s.annotation_delta_months(11), "Спустя 11 месяцев"},
      {"weeks 1", s.annotation_delta_weeks(1), "Спустя 1 неделю"},
      {"weeks 2", s.annotation_delta_weeks(2), "Спустя 2 недели"},
      {"weeks 5", s.annotation_delta_weeks(5), "Спустя 5 недель"},
      {"years 21", s.annotation_delta_years(21), "Спустя 21 год"},
      {"years 4", s.annotation_delta_years(4), "Спустя 4 года"},
      {"years 12", s.annotation_delta_years(12), "Спустя 12 лет"},
      {"section 1", s.annotation_section_title(1), "1 дополнение"},
      {"section 3", s.annotation_section_title(3), "3 дополнения"},
      {"section 11", s.annotation_section_title(11), "11 дополнений"},
      {"section 21", s.annotation_section_title(21), "21 дополнение"},
      {"unit months 2", s.annotation_unit_months(2), "2 месяца"},
      {"unit years 5", s.annotation_unit_years(5), "5 лет"},
      {"former me 0", s.home_former_me_years(0), "0 лет назад"},
      {"former me 1", s.home_former_me_years(1), "Ровно год назад"},
      {"former me 2", s.home_former_me_years(2), "2 года назад"},
      {"former me 5", s.home_former_me_years(5), "5 лет назад"},
      {"former me 11", s.home_former_me_years(11), "11 лет назад"},
      {"former me 21: a year of category one that is not 1", s.home_former_me_years(21), "21 год назад"},
      {"former me 22", s.home_former_me_years(22), "22 года назад"},
      {"former me 31", s.home_former_me_years(31), "31 год назад"},
      {"former me 91", s.home_former_me_years(91), "91 год назад"},
      {"former me 101", s.home_former_me_years(101), "101 год назад"},
      {"former me 111", s.home_former_me_years(111), "111 лет назад"},
  });
}

// The composed text takes the unit texts as arguments, so each unit keeps its own form: "1 год",
// "2 года", "5 лет", "2 месяца", "5 месяцев". Texts written as "Label: n" need no form, and keys
// with no plural message give "1 заметок" and "1 точек".
TEST_F(RussianTexts, FunctionsWithArguments) {
  expectAll({
      {"years 1 and months 2", s.annotation_delta_years_months(s.annotation_unit_years(1), s.annotation_unit_months(2)),
       "Спустя 1 год и 2 месяца"},
      {"years 2 and months 5", s.annotation_delta_years_months(s.annotation_unit_years(2), s.annotation_unit_months(5)),
       "Спустя 2 года и 5 месяцев"},
      {"years 5 and months 1", s.annotation_delta_years_months(s.annotation_unit_years(5), s.annotation_unit_months(1)),
       "Спустя 5 лет и 1 месяц"},
      {"no plural: streak", s.insights_streak_days(1), "1 дн."},
      {"no plural: search", s.search_results_count(1), "Найдено: 1"},
      {"no plural: day count", s.insights_day_dots_count(21), "Заметок: 21"},
      {"no plural: restore", s.backup_restore_result(1, 0), "Добавлено: 1, обновлено: 0"},
      {"no plural: import", s.io_import_result(3, 0), "Импортировано: 3 (пропущено дублей: 0)"},
      {"no plural: rows", S::text("snapshots_rows", {1}), "1 заметок"},
      {"no plural: home count", S::text("home_dots_count", {1}), "1 точек"},
      {"year review title", s.insights_year_review_title(2024, "37"), "Ваш 2024 · 37 точек"},
      {"year review empty", s.insights_year_review_empty(2024),
       "Запишите первую точку в 2024, чтобы открыть итоги года."},
      {"heatmap card", s.share_heatmap_card_title(2024), "Мой 2024"},
      {"year badge", S::text("share_year_card_badge", {2024}), "ВАШ 2024"},
      {"year without data", S::text("share_year_no_data", {2024}), "В 2024 году пока нет заметок."},
      {"last backup", s.backup_last_at("3 мар. 2025, 10:04"), "Последняя копия: 3 мар. 2025, 10:04"},
      {"updated", s.detail_updated("Вчера 09:12"), "Изменено Вчера 09:12"},
  });
}

// With both arguments empty the composed text keeps its fixed pieces verbatim, including the
// double space before "и".
TEST_F(RussianTexts, ProviderAndEmptyTextArguments) {
  expectAll({
      {"cloud title", s.backup_cloud_title(), "Копия в iCloud"},
      {"success", s.backup_success(), "Сохранено в iCloud"},
      {"list empty", s.backup_list_empty(), "В iCloud пока нет резервных копий."},
      {"delete body", s.backup_delete_confirm_body(),
       "Удалит только файл в iCloud. Локальные заметки останутся на месте."},
      {"empty snippet", s.annotation_quote_prefix(""), "Дополнение · "},
      {"empty error", s.backup_failed(""), "Ошибка копии: "},
      {"empty tag", s.capture_tag_create(""), "+ Создать #"},
      {"empty years and months", s.annotation_delta_years_months("", ""), "Спустя  и "},
  });
}

// The product word stays lower case even first in a sentence, and "В этот день" stands in
// guillemets. Monday and Friday share the letter П.
TEST_F(RussianTexts, TextsThatMustReadExactlySo) {
  expectAll({
      {"product word", std::string(s.app_name()), "velmor"},
      {"product word mid-text", std::string(s.backup_invalid_newer()),
       "Эта копия создана более новой версией velmor. Сначала обновите приложение."},
      {"product word first, lower case", std::string(s.snapshots_subtitle()),
       "velmor автоматически делает защитные снимки на устройстве перед важными действиями. Восстановление всегда "
       "объединяет без удаления."},
      {"path", std::string(s.paste_guide_path()), "Настройки › velmor"},
      {"watermark", S::text("share_watermark_text"), "made with velmor"},
      {"other note app", std::string(s.io_import_tolvane_title()), "Импорт Tolvane JSON"},
      {"line break", std::string(s.onboarding_title_1()), "Пишите сразу\nпри открытии"},
      {"line break", std::string(s.onboarding_title_2()), "Прошлое «я»\nвернётся к вам"},
      {"line break", std::string(s.onboarding_title_3()), "Точки сами\nсложатся в линии"},
      {"tag sign", std::string(s.capture_placeholder()), "Запишите мысль… #теги свяжут идеи"},
      {"tag sign", std::string(s.search_hint()), "Поиск заметок или #тегов…"},
      {"tag sign", std::string(s.onboarding_body_3()),
       "Связывайте мысли с помощью #тегов и возвращайтесь к старым заметкам в разделе «В этот день»."},
      {"weekday mon", S::text("insights_weekday_mon"), "П"},
      {"weekday wed", S::text("insights_weekday_wed"), "С"},
      {"weekday fri, the same letter as Monday", S::text("insights_weekday_fri"), "П"},
      {"departs: quietly", std::string(s.backup_auto_daily_desc()), "Тихо сохраняет копию раз в день, пока вы пишете."},
      {"departs: soon", S::text("share_coming_soon"),
       "Шаблоны карточек скоро появятся. Пока можно поделиться заметкой текстом."},
      {"departs: share button", std::string(s.share_permission_body()),
       "Чтобы сохранять карточки в галерею, разрешите доступ к Фото в настройках или нажмите «Отправить»."},
  });
  // The share button that the permission text names is the one the screen shows.
  EXPECT_EQ(s.share_system_share(), "Отправить");
}

// --- Turkish ---------------------------------------------------------------

class TurkishTexts : public CatalogueTexts {
 protected:
  // Language only, with no region.
  void SetUp() override { load({"tr"}); }
};

// Turkish has only the one and other categories, and the noun does not change after a number, so 1
// and 21 read alike ("gün", "yıl"). Two weeks must read exactly as the half-month text, compared
// against that key rather than a literal.
TEST_F(TurkishTexts, OnlyOneTakesTheOneForm) {
  expectAll({
      {"days 0", s.annotation_delta_days(0), "0 gün sonra"},
      {"days 1", s.annotation_delta_days(1), "1 gün sonra"},
      {"days 2", s.annotation_delta_days(2), "2 gün sonra"},
      {"days 21", s.annotation_delta_days(21), "21 gün sonra"},
      {"days 1000000", s.annotation_delta_days(1000000), "1000000 gün sonra"},
      {"months 1", s.annotation_delta_months(1), "1 ay sonra"},
      {"months 5", s.annotation_delta_months(5), "5 ay sonra"},
      {"weeks 2 reads as the half month", s.annotation_delta_weeks(2), std::string(s.annotation_delta_half_month())},
      {"years 22", s.annotation_delta_years(22), "22 yıl sonra"},
      {"section 1", s.annotation_section_title(1), "1 ek not"},
      {"section 3", s.annotation_section_title(3), "3 ek not"},
      {"unit months 0", s.annotation_unit_months(0), "0 ay"},
      {"unit years 1", s.annotation_unit_years(1), "1 yıl"},
      {"former me 1", s.home_former_me_years(1), "1 yıl önce bugün"},
      {"former me 2", s.home_former_me_years(2), "2 yıl önce bugün"},
      {"former me 21", s.home_former_me_years(21), "21 yıl önce bugün"},
  });
}

// The composed text takes the unit texts as arguments and joins them with a space ("1 yıl 2 ay
// sonra"). The year badge uses the plain capital I, not the dotted one.
TEST_F(TurkishTexts, FunctionsWithArguments) {
  expectAll({
      {"years and months", s.annotation_delta_years_months(s.annotation_unit_years(1), s.annotation_unit_months(2)),
       "1 yıl 2 ay sonra"},
      {"day count", s.insights_day_dots_count(5), "5 not"},
      {"rows", S::text("snapshots_rows", {5}), "5 not"},
      {"home count", S::text("home_dots_count", {5}), "5 nokta"},
      {"streak", s.insights_streak_days(7), "7 g"},
      {"import", s.io_import_result(12, 3), "12 içe aktarıldı (3 yineleme atlandı)"},
      {"restore", s.backup_restore_result(5, 0), "5 eklendi, 0 güncellendi"},
      {"search", s.search_results_count(1), "1 eşleşme"},
      {"year review title", s.insights_year_review_title(2024, "128"), "2024 yılın · 128 nokta"},
      {"year badge, plain capital I", S::text("share_year_card_badge", {2024}), "2024 YILIN"},
      {"heatmap card", s.share_heatmap_card_title(2024), "2024 Noktalarım"},
      {"year without data", S::text("share_year_no_data", {2024}), "2024 yılında henüz not yok."},
  });
}

// The provider name is followed by "içinde" or "hesabına" rather than a case ending attached to
// it; empty arguments keep the fixed pieces and their trailing spaces.
TEST_F(TurkishTexts, ProviderAndEmptyTextArguments) {
  expectAll({
      {"cloud title", s.backup_cloud_title(), "iCloud Yedekleme"},
      {"list empty", s.backup_list_empty(), "iCloud içinde henüz yedek yok."},
      {"success", s.backup_success(), "iCloud hesabına kaydedildi"},
      {"delete body", s.backup_delete_confirm_body(),
       "Yalnızca iCloud içindeki yedek dosyasını siler. Yerel notların etkilenmez."},
      {"empty tag", s.capture_tag_create(""), "+ Yeni #"},
      {"empty error", s.backup_failed(""), "Yedekleme başarısız: "},
      {"empty snippet", s.annotation_quote_prefix(""), "Ek not · "},
  });
}

// Straight apostrophes join case endings to the product word and the provider, while the settings
// button uses a typographic apostrophe. Wednesday reads Ç and Friday a plain C, so the two must
// not be merged.
TEST_F(TurkishTexts, TextsThatMustReadExactlySo) {
  expectAll({
      {"product word", std::string(s.app_name()), "velmor"},
      {"product word, straight apostrophes", std::string(s.backup_icloud_unavailable()),
       "iCloud Drive kapalı. Sistem Ayarları'ndan velmor için iCloud'u aç."},
      {"product word with case ending", std::string(s.settings_rate()), "velmor'u değerlendir"},
      {"product word first", std::string(s.settings_open_create_desc()),
       "velmor açıldığında doğrudan yazma ekranını açar."},
      {"watermark", S::text("share_watermark_text"), "made with velmor"},
      {"other note app", std::string(s.io_import_tolvane_title()), "Tolvane JSON içe aktar"},
      {"line break", std::string(s.onboarding_title_1()), "Açtığın anda\nyazmaya başla"},
      {"line break", std::string(s.onboarding_title_2()), "Geçmişteki sen\nselam vermeye döner"},
      {"line break", std::string(s.onboarding_title_3()), "Noktalar kendiliğinden\nbirleşir"},
      {"tag sign", std::string(s.capture_tag_tooltip()), "#etiket ekle"},
      {"tag sign with dative", std::string(s.search_empty_subtitle()),
       "Başka bir kelime dene veya yukarıdaki bir #etikete dokun."},
      {"tag sign first, curly quotes", std::string(s.onboarding_body_3()),
       "#etiketler ve “Geçmiş yıllarda bugün” ile eski ve yeni düşüncelerini birbirine bağla."},
      {"typographic apostrophe", std::string(s.paste_guide_open()), "Ayarlar’ı Aç"},
      {"weekday mon", S::text("insights_weekday_mon"), "P"},
      {"weekday wed, C with cedilla", S::text("insights_weekday_wed"), "Ç"},
      {"weekday fri, plain C", S::text("insights_weekday_fri"), "C"},
      {"departs: highlights", S::text("share_year_top_tags"), "Öne çıkanlar"},
  });
  // Buttons that read alike on purpose.
  EXPECT_EQ(s.annotation_discard_confirm(), s.common_cancel());
  // The discard button must equal both the shared cancel label and this literal, so a change to
  // the cancel text shows up here.
  EXPECT_EQ(s.annotation_discard_confirm(), "Vazgeç");
  // The two share buttons must both read exactly "Kart".
  EXPECT_EQ(s.home_share_card(), "Kart");
  EXPECT_EQ(s.insights_heatmap_share(), "Kart");
}

}  // namespace
}  // namespace velmor
