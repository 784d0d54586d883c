// The Simplified and Traditional Chinese catalogues, read through S as the
// screens read them: every count in one text with its digits, the texts the
// app fixes, empty and "iCloud" arguments, and the writing conventions that a
// careless entry breaks (an English word left standing, half-width
// punctuation, a missing space, a character of the other script).
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "l10n/intl/messages_all.h"
#include "l10n/l10n.h"

namespace velmor {
namespace {

using intl::MessageArg;

// One lookup to check: the key, the arguments handed to S::text in order (integers for counts,
// strings for texts), and the exact text the catalogue must return for them.
struct Case {
  const char* key;
  std::vector<MessageArg> args;
  const char* expected;
};

// What one parameter of the suite needs: the locale passed to S::load, the name the catalogue
// loaded for it must report, and the cases read through S::text once it is loaded.
struct LocaleCases {
  Locale locale;
  std::string catalogueName;
  std::vector<Case> cases;
};

// Counts that pick different forms in the languages with plural forms.
constexpr std::int64_t kCounts[] = {0, 1, 2, 5, 21, 22, 1000000};

// Built once, on the first call, as a function-local static and then shared by every test of the
// "zh" instance; the locale carries no script, and the catalogue it loads must be named "zh".
const LocaleCases& simplified() {
  static const LocaleCases c{
      {"zh", std::nullopt, std::nullopt},
      "zh",
      {
          {"annotation_delta_days", {1}, "1 天后"},
          {"annotation_delta_days", {0}, "0 天后"},
          {"annotation_delta_days", {21}, "21 天后"},
          {"annotation_delta_months", {1}, "1 个月后"},
          {"annotation_delta_weeks", {1}, "1 周后"},
          {"annotation_delta_years", {1000000}, "1000000 年后"},
          {"annotation_section_title", {1}, "1 条批注"},
          {"annotation_unit_months", {2}, "2 个月"},
          {"annotation_unit_years", {1}, "1 年"},
          {"home_former_me_years", {1}, "1 年前的今天"},
          {"home_former_me_years", {21}, "21 年前的今天"},
          {"annotation_delta_years_months", {"1 年", "2 个月"}, "1 年零 2 个月后"},
          {"annotation_delta_years_months", {"", ""}, "零 后"},
          {"annotation_quote_prefix", {""}, "批注 · "},
          {"annotation_quote_prefix", {"{count} 50%"}, "批注 · {count} 50%"},
          {"backup_failed", {""}, "备份失败："},
          {"backup_failed", {"磁盘已满"}, "备份失败：磁盘已满"},
          {"backup_last_at", {"2024/3/5 14:30"}, "上次备份：2024/3/5 14:30"},
          {"backup_cloud_title", {"iCloud"}, "iCloud 备份"},
          {"backup_success", {"iCloud"}, "已备份到 iCloud"},
          {"backup_list_empty", {"iCloud"}, "iCloud 中还没有备份文件。"},
          {"backup_delete_confirm_body", {"iCloud"}, "仅删除 iCloud 中的这份备份文件，不影响你本地的记录。"},
          {"backup_sign_in", {"iCloud"}, "连接 iCloud"},
          {"backup_restore_result", {3, 0}, "已恢复 3 条，更新 0 条"},
          {"capture_tag_create", {""}, "＋ 新建 #"},
          {"capture_tag_create", {"读书"}, "＋ 新建 #读书"},
          {"detail_created", {"3月5日"}, "创建于 3月5日"},
          {"detail_updated", {"昨天 09:10"}, "更新于 昨天 09:10"},
          {"home_dots_count", {1}, "1 个点"},
          {"insights_day_dots_count", {1}, "1 条记录"},
          {"insights_streak_days", {22}, "22 天"},
          {"insights_year_review_empty", {2025}, "在 2025 年写下第一条记录，点亮你的年度回顾。"},
          {"insights_year_review_title", {2024, "37"}, "你的 2024 · 37 个点"},
          {"io_import_result", {5, 1}, "已导入 5 条，跳过 1 条重复"},
          {"search_results_count", {1}, "共 1 条匹配"},
          {"share_heatmap_card_title", {2024}, "我的 2024 点阵"},
          {"share_year_card_badge", {2024}, "你的 2024"},
          {"share_year_no_data", {2024}, "2024 年还没有留下记录。"},
          {"snapshots_rows", {2}, "2 条记录"},
          // Texts the app fixes: product word, line breaks, the sample tag,
          // the weekday labels, texts that depart from English on purpose.
          {"app_name", {}, "velmor"},
          {"share_watermark_text", {}, "made with velmor"},
          {"paste_guide_path", {}, "设置 › velmor"},
          {"onboarding_title_1", {}, "一打开\n就能写下来"},
          {"onboarding_title_3", {}, "点会自然地\n连成线"},
          {"capture_placeholder", {}, "写下此刻的想法… 用 #标签 串联"},
          {"insights_weekday_mon", {}, "一"},
          {"insights_weekday_wed", {}, "三"},
          {"insights_weekday_fri", {}, "五"},
          {"annotation_delta_half_month", {}, "半个月后"},
          {"io_import_tolvane_title", {}, "导入Tolvane JSON"},
          {"share_permission_body",
           {},
           "保存分享卡需要允许访问相册。你可以前往系统设置开启权限，或使用“系统分享”直接发送图片。"},
          {"share_system_share", {}, "系统分享"},  // the label the permission text quotes
      }};
  return c;
}

// Same layout as the Simplified cases, but the locale carries the script "Hant" and must load the
// catalogue named "zh_Hant"; the fixed texts it checks are not the same set as the Simplified
// list.
const LocaleCases& traditional() {
  static const LocaleCases c{
      {"zh", "Hant", std::nullopt},
      "zh_Hant",
      {
          {"annotation_delta_days", {1}, "1 天後"},
          {"annotation_delta_days", {0}, "0 天後"},
          {"annotation_delta_days", {21}, "21 天後"},
          {"annotation_delta_months", {1}, "1 個月後"},
          {"annotation_delta_weeks", {1}, "1 週後"},
          {"annotation_delta_years", {1000000}, "1000000 年後"},
          {"annotation_section_title", {1}, "1 則批註"},
          {"annotation_unit_months", {2}, "2 個月"},
          {"annotation_unit_years", {1}, "1 年"},
          {"home_former_me_years", {1}, "1 年前的今天"},
          {"home_former_me_years", {21}, "21 年前的今天"},
          {"annotation_delta_years_months", {"1 年", "2 個月"}, "1 年零 2 個月後"},
          {"annotation_delta_years_months", {"", ""}, "零 後"},
          {"annotation_quote_prefix", {""}, "批註 · "},
          {"annotation_quote_prefix", {"{count} 50%"}, "批註 · {count} 50%"},
          {"backup_failed", {""}, "備份失敗："},
          {"backup_failed", {"磁碟已滿"}, "備份失敗：磁碟已滿"},
          {"backup_last_at", {"2024/3/5 14:30"}, "上次備份：2024/3/5 14:30"},
          {"backup_cloud_title", {"iCloud"}, "iCloud 備份"},
          {"backup_success", {"iCloud"}, "已備份至 iCloud"},
          {"backup_list_empty", {"iCloud"}, "iCloud 中還沒有備份檔案。"},
          {"backup_delete_confirm_body", {"iCloud"}, "僅會刪除 iCloud 中的這份備份檔案，不會影響你本機的紀錄。"},
          {"backup_sign_in", {"iCloud"}, "連結 iCloud"},
          {"backup_restore_result", {3, 0}, "已還原 3 則，更新 0 則"},
          {"capture_tag_create", {""}, "＋ 新增 #"},
          {"capture_tag_create", {"讀書"}, "＋ 新增 #讀書"},
          {"detail_created", {"3月5日"}, "建立於 3月5日"},
          {"detail_updated", {"昨天 09:10"}, "更新於 昨天 09:10"},
          {"home_dots_count", {1}, "1 個點"},
          {"insights_day_dots_count", {1}, "1 則紀錄"},
          {"insights_streak_days", {22}, "22 天"},
          {"insights_year_review_empty", {2025}, "在 2025 年寫下第一則紀錄，點亮你的年度回顧。"},
          {"insights_year_review_title", {2024, "37"}, "你的 2024 · 37 個點"},
          {"io_import_result", {5, 1}, "已匯入 5 則，略過 1 則重複"},
          {"search_results_count", {1}, "共 1 則相符"},
          {"share_heatmap_card_title", {2024}, "我的 2024 點陣"},
          {"share_year_card_badge", {2024}, "你的 2024"},
          {"share_year_no_data", {2024}, "2024 年還沒有留下紀錄。"},
          {"snapshots_rows", {2}, "2 則紀錄"},
          {"app_name", {}, "velmor"},
          {"share_watermark_text", {}, "made with velmor"},
          {"paste_guide_path", {}, "設定 › velmor"},
          {"onboarding_title_2", {}, "過去的你\n會回來打招呼"},
          {"onboarding_title_3", {}, "點會自然地\n連成線"},
          {"capture_placeholder", {}, "寫下此刻的想法… 用 #標籤 串聯"},
          {"insights_weekday_mon", {}, "一"},
          {"insights_weekday_wed", {}, "三"},
          {"insights_weekday_fri", {}, "五"},
          {"annotation_delta_half_month", {}, "半個月後"},
          {"io_import_tolvane_title", {}, "匯入Tolvane JSON"},
          {"share_permission_body",
           {},
           "儲存分享卡需要允許存取相簿。你可以在系統設定中開啟權限，或直接使用「分享」傳送圖片。"},
          {"share_system_share", {}, "分享"},  // the label the permission text quotes
      }};
  return c;
}

// Parameterised by catalogue name; each helper reads GetParam() itself, so the fixture has no
// state of its own.
class ChineseCatalogue : public ::testing::TestWithParam<std::string> {
 protected:
  // Only "zh" picks the Simplified cases; any other parameter, "zh_Hant" included, gets the
  // Traditional ones.
  static const LocaleCases* cases() { return GetParam() == "zh" ? &simplified() : &traditional(); }

  // Resets the intl state on both sides of every test so that no test depends on a catalogue an
  // earlier test loaded.
  void SetUp() override { intl::detail::resetForTesting(); }
  void TearDown() override { intl::detail::resetForTesting(); }

  // Finds the catalogue by its exact name rather than through S::load, so the checks read the raw
  // entries; a missing catalogue throws logic_error, which gtest reports as a failed test instead
  // of dereferencing null.
  static const intl::MessageLookup& catalogue() {
    const intl::MessageLookup* found = intl::detail::findExact(GetParam());
    if (!found) throw std::logic_error("no catalogue " + GetParam());
    return *found;
  }

  // Every text of the catalogue: plain texts, texts with arguments and plural
  // forms, each with the key it belongs to.
  static std::vector<std::pair<std::string, std::string>> allTexts() {
    // Pairs of key and text, so a failing check can name the entry it came from.
    std::vector<std::pair<std::string, std::string>> texts;
    for (const intl::Message& m : catalogue().messages()) {
      const std::string key(m.key);
      // A message with no function is a plain text and has nothing else to collect.
      if (!m.function) {
        texts.emplace_back(key, std::string(m.plainText));
        continue;
      }
      const intl::MessageFunction& fn = *m.function;
      // An arguments message gives its template, and any message with a function also gives each
      // plural form that is present, in the order one, few, many, other.
      if (fn.kind == intl::MessageKind::arguments) texts.emplace_back(key, std::string(fn.text));
      for (std::string_view form : {fn.forms.one, fn.forms.few, fn.forms.many, fn.forms.other})
        if (intl::isPresent(form)) texts.emplace_back(key, std::string(form));
    }
    return texts;
  }
};

// Reads every case through S::text with this locale's catalogue loaded, checking the exact output
// for each key and set of arguments.
TEST_P(ChineseCatalogue, TheLocaleReadsItsOwnTexts) {
  const S s = S::load(cases()->locale);
  ASSERT_NE(intl::detail::currentCatalogue(), nullptr);
  // Checks which catalogue the locale resolved to, so the Traditional locale cannot pass by
  // reading the Simplified texts.
  EXPECT_EQ(intl::detail::currentCatalogue()->localeName(), cases()->catalogueName);
  for (const Case& c : cases()->cases) {
    // Keys repeat with different counts, so the trace names the key when one of them fails.
    SCOPED_TRACE(c.key);
    // The span covers the case's arguments; an empty list looks up a text that takes no arguments.
    EXPECT_EQ(S::text(c.key, std::span<const MessageArg>(c.args)), c.expected);
  }
  // The members that pass "iCloud" themselves.
  EXPECT_EQ(s.backup_cloud_title(), S::text("backup_cloud_title", {"iCloud"}));
  // Ties each member to its key: the member's output must match the key read with "iCloud" as its
  // argument.
  EXPECT_EQ(s.backup_success(), S::text("backup_success", {"iCloud"}));
}

// Chinese has no plural forms: every count keeps one text with its digits, so
// no count can fall on a text that says "one" without the number.
TEST_P(ChineseCatalogue, EveryCountOfAPluralKeyShowsItsDigits) {
  // The returned S is dropped; the load is needed because the S::text calls below read the loaded
  // catalogue.
  S::load(cases()->locale);
  // Counted so the closing check catches a plural key that was added, removed or turned into
  // another kind.
  int plurals = 0;
  for (const intl::Message& m : catalogue().messages()) {
    if (m.kind() != intl::MessageKind::plural) continue;
    ++plurals;
    const intl::MessageFunction& fn = *m.function;
    // Only the "other" form may be present; a "one", "few" or "many" form would give some counts a
    // text of their own.
    EXPECT_FALSE(intl::isPresent(fn.forms.one) || intl::isPresent(fn.forms.few) || intl::isPresent(fn.forms.many))
        << m.key;
    // The counts are chosen to land on different forms in languages that have them.
    for (std::int64_t count : kCounts) {
      const std::string text = S::text(m.key, {count});
      const std::string digits = std::to_string(count);
      // The text must begin with the count's digits and a space; for 21 the first three characters
      // must be "21 ".
      EXPECT_EQ(text.substr(0, digits.size() + 1), digits + " ") << m.key << " " << text;
      // What follows the digits must match the text for 7 with its one digit removed: for 21,
      // substr(2) and the text for 7 from index 1 both start at the space, so all seven counts
      // share one text.
      EXPECT_EQ(text.substr(digits.size()), S::text(m.key, {7}).substr(1)) << m.key << ": one text for every count";
    }
  }
  // The catalogue is expected to hold exactly eight plural keys.
  EXPECT_EQ(plurals, 8);
}

// An English word left standing shows up as a run of Latin letters that is
// none of the names the texts keep in Latin letters.
TEST_P(ChineseCatalogue, NoEnglishWordIsLeftStanding) {
  // Latin words the texts may keep; "made" and "with" come from the watermark text.
  const std::set<std::string> kept = {"App",    "iOS",  "iCloud", "velmor",  "JSON", "Markdown", "Obsidian",
                                      "Notion", "Bear", "Top",    "Tolvane", "made", "with",     "MiB"};
  for (const auto& [key, text] : allTexts()) {
    // The run of ASCII letters read so far; it is checked when the run ends.
    std::string word;
    // Letters between braces are argument names such as {count}, not words of the text.
    bool inPlaceholder = false;
    // Going one step past the end with a space as sentinel makes a word at the very end of the
    // text get checked too.
    for (std::size_t i = 0; i <= text.size(); ++i) {
      const char c = i < text.size() ? text[i] : ' ';
      if (c == '{') inPlaceholder = true;
      if (c == '}') inPlaceholder = false;
      // The unsigned char cast keeps isalpha defined for UTF-8 bytes; in the default C locale
      // bytes above 0x7F are not letters, so a Chinese character ends a run.
      if (!inPlaceholder && std::isalpha(static_cast<unsigned char>(c))) {
        word += c;
        continue;
      }
      // Reached on any character that is not a letter, a brace included; the run is checked
      // against the kept names and then cleared.
      if (!word.empty() && !kept.contains(word)) ADD_FAILURE() << key << ": \"" << word << "\" in " << text;
      word.clear();
    }
  }
}

// Full-width punctuation, and a space between Chinese and a digit, a Latin
// word or an argument (not after a full-width colon, and not inside the
// years-and-months text, whose parts carry their own spaces).
TEST_P(ChineseCatalogue, PunctuationIsFullWidthAndLatinIsSetOff) {
  // These keys skip only the spacing rule; the half-width punctuation check above still runs on
  // them. The Tolvane title joins Chinese to the Latin name with no space.
  const std::set<std::string> joinedOnPurpose = {"annotation_delta_years_months", "io_import_tolvane_title"};
  for (const auto& [key, text] : allTexts()) {
    SCOPED_TRACE(key + ": " + text);
    // Each of these ASCII punctuation marks must be absent from every text, whatever its key.
    for (char c : std::string(",.?!:;()")) EXPECT_EQ(text.find(c), std::string::npos) << "half-width " << c;
    if (joinedOnPurpose.contains(key)) continue;
    // Converted to UTF-16 so the loop can step one code point at a time.
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
    // Starts at 0, which is neither Han nor Latin, so the first character can never fail the
    // check.
    UChar32 previous = 0;
    // moveIndex32 steps over surrogate pairs, so i is a UTF-16 index that always points to the
    // start of a code point; this is the index the failure message reports.
    for (int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1)) {
      const UChar32 c = u.char32At(i);
      // The script lookup's error status is not checked; a failed lookup simply does not count as
      // Han.
      const auto han = [](UChar32 x) {
        UErrorCode status = U_ZERO_ERROR;
        return uscript_getScript(x, &status) == USCRIPT_HAN;
      };
      // The check for x < 0x80 comes before isalnum, so only ASCII letters and digits count;
      // braces count as well, which means a placeholder next to Han needs a space too.
      const auto latinOrArg = [](UChar32 x) { return (x < 0x80 && std::isalnum(x)) || x == '{' || x == '}'; };
      // Fails when a Han character directly touches a Latin letter, a digit or a brace, in either
      // order. In "1 天后" the space separates them; a full-width colon before "{error}" is neither
      // kind, so no space is required after it.
      EXPECT_FALSE((han(previous) && latinOrArg(c)) || (latinOrArg(previous) && han(c)))
          << "no space at code unit " << i;
      previous = c;
    }
  }
}

// Each catalogue is written in its own script: converting its Chinese
// characters to the other script's forms and back must leave them unchanged.
TEST_P(ChineseCatalogue, EveryCharacterIsOfTheLocalesScript) {
  // The parameter decides which direction the transform runs.
  const bool traditional = GetParam() == "zh_Hant";
  UErrorCode status = U_ZERO_ERROR;
  // The transform turns characters into this catalogue's own script, Hans-Hant for zh_Hant and
  // Hant-Hans for zh, so any character still in the other script comes out changed.
  const std::unique_ptr<icu::Transliterator> toOwn(
      icu::Transliterator::createInstance(traditional ? "Hans-Hant" : "Hant-Hans", UTRANS_FORWARD, status));
  // Without the transform there is nothing to compare, so the test stops here.
  ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  for (const auto& [key, text] : allTexts()) {
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
    // Only Han code points are collected, so Latin letters, digits and punctuation cannot affect
    // the comparison.
    icu::UnicodeString hanOnly;
    for (int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1)) {
      UErrorCode scriptStatus = U_ZERO_ERROR;
      if (uscript_getScript(u.char32At(i), &scriptStatus) == USCRIPT_HAN) hanOnly.append(u.char32At(i));
    }
    icu::UnicodeString converted = hanOnly;
    // Transliterates the copy in place, leaving hanOnly as it was for the comparison.
    toOwn->transliterate(converted);
    std::string before, after;
    // toUTF8String appends to the given string and returns it, so the two sides are compared as
    // UTF-8 bytes.
    EXPECT_EQ(hanOnly.toUTF8String(before), converted.toUTF8String(after)) << key;
  }
}

// Two instances, one for each catalogue, with the parameter as the name suffix; an underscore is
// allowed in gtest parameter names.
INSTANTIATE_TEST_SUITE_P(Locales, ChineseCatalogue, ::testing::Values("zh", "zh_Hant"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace velmor
