// The Japanese and Korean catalogues through the registry and S: the forms
// that are easy to get wrong (one text for every count, arguments between fixed
// pieces with or without a space, empty arguments), the texts that must not be
// translated, and each language's typography.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue_checks.h"
#include "l10n/intl/messages_all.h"
#include "l10n/intl/messages_en.h"
#include "l10n/intl/messages_ja.h"
#include "l10n/intl/messages_ko.h"
#include "l10n/l10n.h"

#include <unicode/unistr.h>

namespace velmor {
namespace {

using intl::MessageArg;
using intl::MessageLookup;

struct Case {
  std::string_view key;
  std::vector<MessageArg> args;
  std::string expected;
};

// Each case through the message lookup of the current locale, as S asks it.
void expectTexts(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const intl::Message* english = intl::messages_en::messages().find(c.key);
    ASSERT_NE(english, nullptr) << c.key;
    EXPECT_EQ(intl::lookup(*english, std::span<const MessageArg>(c.args)), c.expected) << c.key;
  }
}

// Every text of a catalogue as written: plain texts, texts of functions and
// every plural form.
std::vector<std::string> allTexts(const MessageLookup& catalogue) {
  std::vector<std::string> texts;
  for (const intl::Message& m : catalogue.messages()) {
    if (!m.function) {
      texts.emplace_back(m.plainText);
      continue;
    }
    const intl::PluralForms& f = m.function->forms;
    for (std::string_view t : {m.function->text, f.one, f.few, f.many, f.other})
      if (intl::isPresent(t)) texts.emplace_back(t);
  }
  return texts;
}

int occurrences(std::string_view text, std::string_view piece) {
  int n = 0;
  for (std::size_t pos = text.find(piece); pos != std::string_view::npos; pos = text.find(piece, pos + 1)) ++n;
  return n;
}

// Neither language has plural forms, so every count must show up in the text
// of a plural key, 1 included; and every other argument exactly once.
void expectEveryArgumentWritten(const MessageLookup& catalogue) {
  for (const intl::Message& m : catalogue.messages()) {
    if (!m.function) continue;
    SCOPED_TRACE(std::string(m.key));
    const intl::MessageFunction& fn = *m.function;
    if (fn.kind == intl::MessageKind::plural) {
      for (std::int64_t count : {0, 1, 2, 5, 21, 22, 1000000}) {
        const MessageArg args[] = {count};
        EXPECT_THAT(catalogue.format(m, args), ::testing::HasSubstr(std::to_string(count)));
      }
      continue;
    }
    const auto params = fn.parameters();
    std::vector<std::string> values;
    std::vector<MessageArg> args;
    for (std::size_t i = 0; i < params.size(); ++i)
      values.push_back(params[i].type == intl::ArgType::integer ? std::to_string(4711 + i)
                                                                : "<arg" + std::to_string(i) + ">");
    for (std::size_t i = 0; i < params.size(); ++i)
      if (params[i].type == intl::ArgType::integer)
        args.emplace_back(static_cast<std::int64_t>(4711 + i));
      else
        args.emplace_back(values[i]);
    const std::string text = catalogue.format(m, args);
    std::size_t last = 0;
    for (const std::string& value : values) {
      EXPECT_EQ(occurrences(text, value), 1) << value << " in " << text;
      const std::size_t at = text.find(value);
      EXPECT_GE(at, last) << "arguments out of order in " << text;  // both languages keep the order
      if (at != std::string::npos) last = at;
    }
  }
}

using JapaneseCatalogue = testing::LocaleTexts;
using KoreanCatalogue = testing::LocaleTexts;

TEST_F(JapaneseCatalogue, ReadByJapaneseLocales) {
  load({"ja", std::nullopt, "JP"});
  EXPECT_EQ(intl::detail::currentCatalogue(), &intl::messages_ja::messages());
  EXPECT_EQ(intl::messages_ja::messages().localeName(), "ja");
  EXPECT_EQ(s.settings_title(), "設定");
  EXPECT_EQ(intl::messages_ja::messages().find("no_such_key"), nullptr);
}

TEST_F(JapaneseCatalogue, MessageFunctions) {
  load({"ja"});
  expectTexts({
      // No plural forms: every count, 0 and 1 included, takes the one text.
      {"annotation_delta_days", {0}, "0日後"},
      {"annotation_delta_days", {1}, "1日後"},
      {"annotation_delta_days", {2}, "2日後"},
      {"annotation_delta_months", {21}, "21か月後"},
      {"annotation_delta_weeks", {5}, "5週間後"},
      {"annotation_delta_years", {22}, "22年後"},
      {"annotation_section_title", {1}, "1件の追記"},
      {"annotation_section_title", {1000000}, "1000000件の追記"},
      {"annotation_unit_months", {1}, "1か月"},
      {"annotation_unit_years", {21}, "21年"},
      {"home_former_me_years", {1}, "1年前の今日"},
      {"home_former_me_years", {21}, "21年前の今日"},
      // Counts are plain digits, never grouped.
      {"search_results_count", {1234}, "1234件ヒット"},
      {"snapshots_rows", {1000000}, "1000000件のメモ"},
      {"insights_day_dots_count", {0}, "0件のメモ"},
      {"insights_streak_days", {21}, "21日"},
      {"backup_restore_result", {2, 5}, "2件を追加、5件を更新しました"},
      {"io_import_result", {22, 1}, "22件をインポート（重複 1件をスキップ）"},
      // The year and month units run together.
      {"annotation_delta_years_months", {"1年", "2か月"}, "1年2か月後"},
      {"insights_year_review_title", {2025, "12"}, "あなたの 2025 · 12 ドット"},
      {"share_year_card_badge", {2025}, "YOUR 2025"},
      {"share_heatmap_card_title", {2025}, "2025年のドット"},
      // An empty text leaves the fixed pieces alone.
      {"backup_failed", {""}, "バックアップ失敗："},
      {"capture_tag_create", {""}, "＋ 新規 #"},
      {"annotation_quote_prefix", {""}, "追記 · "},
      {"detail_updated", {""}, "更新："},
  });
  expectEveryArgumentWritten(intl::messages_ja::messages());
}

TEST_F(JapaneseCatalogue, ProviderIsSetOffByASpace) {
  load({"ja"});
  EXPECT_EQ(s.backup_cloud_title(), "iCloud バックアップ");
  EXPECT_EQ(s.backup_success(), "iCloud に保存しました");
  EXPECT_EQ(s.backup_list_empty(), "iCloud にバックアップはまだありません。");
  EXPECT_EQ(s.backup_delete_confirm_body(), "iCloud 上のファイルのみ削除します。端末内のメモには影響しません。");
}

TEST_F(JapaneseCatalogue, FixedPlainTexts) {
  load({"ja"});
  expectTexts({
      {"app_name", {}, "velmor"},
      {"share_watermark_text", {}, "made with velmor"},
      {"paste_guide_path", {}, "設定 › velmor"},
      {"onboarding_title_1", {}, "開いた瞬間に\nすぐ書ける"},
      {"onboarding_title_2", {}, "過去の自分が\nふっと戻ってくる"},
      {"onboarding_title_3", {}, "点と点が\n自然に線になる"},
      {"capture_placeholder", {}, "いまの思いつきを… #タグ でつながります"},
      {"capture_tag_tooltip", {}, "#タグを挿入"},
      {"insights_weekday_mon", {}, "月"},
      {"insights_weekday_wed", {}, "水"},
      {"insights_weekday_fri", {}, "金"},
  });
}

// Full-width punctuation, the ordinary tag sign, no ideographic space.
TEST(JapaneseTypography, FullWidthPunctuationAndNoIdeographicSpace) {
  for (const std::string& text : allTexts(intl::messages_ja::messages())) {
    SCOPED_TRACE(text);
    EXPECT_EQ(text.find("\u3000"), std::string::npos);
    EXPECT_EQ(text.find("\uff03"), std::string::npos);  // the tag sign is "#"
    for (char c : std::string_view("?:()+!")) EXPECT_EQ(text.find(c), std::string::npos) << "half-width " << c;
  }
}

// Latin-script words (iCloud, JSON, the product word) stand apart from kana
// and kanji by a space, except next to "、" and "。" and inside the quoted
// setting name.
TEST(JapaneseTypography, LatinWordsAreSetOffFromJapanese) {
  for (std::string text : allTexts(intl::messages_ja::messages())) {
    SCOPED_TRACE(text);
    for (std::size_t at; (at = text.find("他のAppからペースト")) != std::string::npos;)
      text.erase(at, std::string_view("他のAppからペースト").size());
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
    const auto latin = [&](int32_t i) {
      return i >= 0 && i < u.length() && u.charAt(i) < 0x80 && std::isalpha(u.charAt(i));
    };
    const auto apart = [&](int32_t i) {
      return i < 0 || i >= u.length() || u.charAt(i) < 0x80 || u.charAt(i) == u'\u3001' || u.charAt(i) == u'\u3002';
    };
    for (int32_t i = 0; i < u.length(); ++i) {
      if (!latin(i)) continue;
      EXPECT_TRUE(latin(i - 1) || apart(i - 1)) << "before position " << i;
      EXPECT_TRUE(latin(i + 1) || apart(i + 1)) << "after position " << i;
    }
  }
}

TEST_F(KoreanCatalogue, ReadByKoreanLocales) {
  load({"ko", std::nullopt, "KR"});
  EXPECT_EQ(intl::detail::currentCatalogue(), &intl::messages_ko::messages());
  EXPECT_EQ(intl::messages_ko::messages().localeName(), "ko");
  EXPECT_EQ(s.settings_title(), "설정");
  EXPECT_EQ(intl::messages_ko::messages().find("no_such_key"), nullptr);
}

TEST_F(KoreanCatalogue, MessageFunctions) {
  load({"ko"});
  expectTexts({
      // No plural forms: a count of 1 is written as the digit, like any other.
      {"annotation_delta_days", {0}, "0일 후"},
      {"annotation_delta_days", {1}, "1일 후"},
      {"annotation_delta_days", {2}, "2일 후"},
      {"annotation_delta_months", {21}, "21개월 후"},
      {"annotation_delta_weeks", {5}, "5주 후"},
      {"annotation_delta_years", {22}, "22년 후"},
      {"annotation_section_title", {1}, "덧붙임 1개"},
      {"annotation_section_title", {1000000}, "덧붙임 1000000개"},
      {"home_former_me_years", {1}, "1년 전 오늘"},
      {"home_former_me_years", {21}, "21년 전 오늘"},
      {"search_results_count", {1234}, "1234개 찾음"},
      {"snapshots_rows", {1}, "메모 1개"},
      {"insights_day_dots_count", {22}, "메모 22개"},
      {"insights_streak_days", {5}, "5일"},
      {"backup_restore_result", {2, 5}, "2개 복원, 5개 업데이트됨"},
      {"io_import_result", {22, 1}, "22개 가져옴(중복 1개 건너뜀)"},
      {"insights_year_review_title", {2024, "37"}, "나의 2024 · 37개의 점"},
      {"share_year_card_badge", {2024}, "YOUR 2024"},
      {"share_heatmap_card_title", {2024}, "나의 2024 점"},
      // An empty text leaves the fixed pieces, trailing spaces included.
      {"annotation_quote_prefix", {""}, "덧붙임 · "},
      {"backup_failed", {""}, "백업 실패: "},
      {"capture_tag_create", {""}, "＋ 새 태그 #"},
  });
  expectEveryArgumentWritten(intl::messages_ko::messages());
}

TEST_F(KoreanCatalogue, YearsAndMonthsFromTheirUnits) {
  load({"ko"});
  EXPECT_EQ(s.annotation_delta_years_months(s.annotation_unit_years(1), s.annotation_unit_months(2)), "1년 2개월 후");
}

TEST_F(KoreanCatalogue, ParticleFollowsTheProviderWithoutASpace) {
  load({"ko"});
  EXPECT_EQ(s.backup_cloud_title(), "iCloud 백업");
  EXPECT_EQ(s.backup_success(), "iCloud에 백업했어요");
  EXPECT_EQ(s.backup_list_empty(), "iCloud에 아직 백업 파일이 없어요.");
  EXPECT_EQ(s.backup_delete_confirm_body(), "iCloud의 백업 파일만 지워지며, 기기에 있는 메모는 그대로 유지돼요.");
}

TEST_F(KoreanCatalogue, FixedPlainTexts) {
  load({"ko"});
  expectTexts({
      {"app_name", {}, "velmor"},
      {"share_watermark_text", {}, "made with velmor"},
      {"settings_rate", {}, "velmor 평가하기"},
      {"onboarding_title_1", {}, "열자마자\n바로 적어요"},
      {"onboarding_title_2", {}, "지난날의 내가\n다시 인사를 건네요"},
      {"onboarding_title_3", {}, "점들이 자연스레\n선으로 이어져요"},
      {"capture_placeholder", {}, "지금 떠오른 생각을 적어 보세요… #태그 로 이어져요"},
      {"onboarding_body_3", {}, "#태그와 \u2018작년 오늘\u2019로 예전에 적은 생각과 오늘의 생각을 이어 보세요."},
      {"insights_weekday_mon", {}, "월"},
      {"insights_weekday_wed", {}, "수"},
      {"insights_weekday_fri", {}, "금"},
  });
}

// The user is never addressed by a pronoun; no ideographic space.
TEST(KoreanTypography, NoPronounOfAddressAndNoIdeographicSpace) {
  for (const std::string& text : allTexts(intl::messages_ko::messages())) {
    SCOPED_TRACE(text);
    EXPECT_EQ(text.find("\u3000"), std::string::npos);
    EXPECT_EQ(text.find("당신"), std::string::npos);
  }
}

}  // namespace
}  // namespace velmor
