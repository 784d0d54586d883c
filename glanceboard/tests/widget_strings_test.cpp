/*
 * Checks the localized text tables shared by the widgets and the command-line help. Every language
 * must have every key, and texts must keep the placeholders and characters that later formatting
 * relies on. Locale names must map to the right table, and help output must appear in the chosen
 * language.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "glanceboard/core/help_text.h"
#include "glanceboard/core/widget_strings.h"

namespace velmor::glanceboard {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(WidgetStringsTest, EveryLanguageHasEveryKeyTranslated) {
  // widgetTextsSameAsEnglish is passed to extensionTableProblems together with the tables; the
  // list of problems it returns must be empty.
  EXPECT_THAT(extensionTableProblems(widgetTextTables(), widgetTextsSameAsEnglish()), IsEmpty());
}

TEST(WidgetStringsTest, TextsKeepWhatTheWidgetsAndTheSummaryNeed) {
  for (const LanguageTexts& table : widgetTextTables()) {
    const std::string locale(table.localeName);
    // The default label goes through the short date rule, which cuts a
    // label with a "." in it.
    EXPECT_EQ(widgetText("previous_thoughts", locale).find('.'), std::string::npos) << locale;
    // The summary must hold ${text} exactly once and no other "${" placeholder: the first ${text}
    // must also be the last "${".
    const std::string summary = widgetText("intent_add_dot_summary", locale);
    const auto at = summary.find("${text}");
    EXPECT_NE(at, std::string::npos) << locale;
    EXPECT_EQ(summary.find("${text}", at + 1), std::string::npos) << locale;
    EXPECT_EQ(summary.find("${text}"), summary.rfind("${"));
  }
}

TEST(WidgetStringsTest, TheLanguageIsChosenByTheAppsRules) {
  const struct {
    const char* locale;
    const char* expected;
  } cases[] = {
      {"de_DE.UTF-8", "Von früher"},
      {"de", "Von früher"},
      {"ja_JP", "過去のメモ"},
      {"zh_TW", "往日紀錄"},
      {"zh-Hant", "往日紀錄"},
      {"zh_Hans_HK", "往日紀錄"},
      {"zh_Hans_SG", "往日记录"},
      {"zh_CN", "往日记录"},
      {"pt_PT", "Do seu passado"},
      {"nb_NO", "From your past"},
      {"C", "From your past"},
      {"", "From your past"},
  };
  // zh_Hans_HK gets the Traditional table and zh_Hans_SG the Simplified one, so the region
  // outranks the script; nb_NO, C and the empty name fall back to English.
  for (const auto& c : cases) EXPECT_EQ(widgetText("previous_thoughts", c.locale), c.expected) << c.locale;
  EXPECT_EQ(widgetText("no_such_key", "de"), "no_such_key");
}

TEST(WidgetStringsTest, TheSummaryNamesItsParameter) {
  EXPECT_EQ(addDotSummary("<Text>", "en"), "Add <Text> to velmor");
  EXPECT_EQ(addDotSummary("<Text>", "de"), "<Text> zu velmor hinzufügen");
  // Passing "${text}" as the value shows that substitution runs once and does not expand its own
  // result.
  EXPECT_EQ(addDotSummary("${text}", "ja"), "${text}をvelmorに追加") << "substituted once";
}

TEST(WidgetStringsTest, HelpNamesTheWidgetsIntentsAndControlInTheLanguage) {
  const std::string english = programHelp("en");
  // rfind(kUsage, 0) == 0 checks that the help begins with the usage text.
  EXPECT_EQ(english.rfind(kUsage, 0), 0u) << "the command lines first";
  for (const char* line :
       {"widget small|medium|large\n  From your past: A random dot from your past, renewed every day.\n",
        "widget circular|rectangular\n  velmor: A past dot or a quick new one on your desktop.\n",
        "intent new-dot\n  New Dot\n", "intent add-dot [--] [TEXT...]\n  Add Dot: Add <Text> to velmor\n",
        "control run brisvander.velmor.control.newdot\n  New Dot: Quickly capture a new dot in "
        "velmor.\n"})
    EXPECT_THAT(english, HasSubstr(line));

  EXPECT_THAT(programHelp("de_DE"), HasSubstr("  Von früher: Eine zufällige Notiz aus deiner Vergangenheit"));
  EXPECT_EQ(addDotHelp("en"),
            "Add Dot: Add <Text> to velmor\n\n"
            "usage: velmor-glanceboard intent add-dot [--] [TEXT...]\n\n"
            "  <Text>  The thought or note to save to velmor.\n");
  EXPECT_EQ(addDotHelp("ja"),
            "メモを追加: <テキスト>をvelmorに追加\n\n"
            "usage: velmor-glanceboard intent add-dot [--] [TEXT...]\n\n"
            "  <テキスト>  velmorに保存する考えやメモ。\n");
}

}  // namespace
}  // namespace velmor::glanceboard
