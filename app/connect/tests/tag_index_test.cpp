/*
 * Tests TagIndex, which gathers one entry per lower-cased tag key from memos (dot count, display
 * spelling, last use, pinyin forms) and ranks suggestions for a typed query. The fixture helpers
 * build memos stamped in June 2024, and TagSuggest builds a fresh index for each query before
 * calling suggest. The cases cover entry order and counting, when pinyin is made, tier order
 * (exact, prefix, pinyin, infix, then a new tag), ranking within a tier, and the empty-query
 * limit.
 */
#include "connect/tag_index.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "connect/text16.h"
#include "memo_fixture.h"

namespace velmor::connect {

// Lets gtest print a TagSuggestion in failure output, with its match range shown half-open.
void PrintTo(const TagSuggestion& s, std::ostream* os) {
  *os << s.toString() << " [" << s.matchStart << "," << s.matchEnd << ")";
}

namespace {

using ::testing::ElementsAre;
using testing::localMicros;
using testing::makeMemo;
using testing::stampAt;

// `count` dots carrying `tag`, the newest on `day` of June 2024.
void addDots(std::vector<Memo>& memos, const std::string& tag, int count, int day) {
  // The dots are named tag0, tag1, … and dated day, day-1, …; for example count 3 with day 10
  // gives June 10, 9 and 8.
  for (int i = 0; i < count; ++i) {
    memos.push_back(makeMemo(tag + std::to_string(i), "x #" + tag).created(stampAt(2024, 6, day - i)));
  }
}

TEST(TagIndexBuild, CountsDisplaysAndOrderOfFirstAppearance) {
  const std::vector<Memo> memos = {
      makeMemo("1", "#Plan #idea #plan").created(stampAt(2024, 6, 2)),
      makeMemo("2", "#PLAN").created(stampAt(2024, 6, 5)),
      makeMemo("3", "#plan in the trash").created(stampAt(2024, 6, 9)).deleted("2024-06-10"),
      makeMemo("4", "\xEF\xBC\x83\xE5\xAD\xA6\xE4\xB9\xA0").created(stampAt(2024, 6, 1)),  // ＃学习
      makeMemo("5", "#idea").created("garbage").updated(stampAt(2024, 6, 3)),  // falls back to the update time
  };
  const TagIndex index = TagIndex::fromMemos(memos);
  // Three entries: keys fold case, so Plan, plan and PLAN are one entry, and the deleted memo 3
  // adds nothing.
  ASSERT_EQ(index.entries().size(), 3u);
  const auto& plan = index.entries()[0];
  EXPECT_EQ(plan.key, u"plan");
  // Memo 2 (June 5) is the latest dot still in use, so its spelling names the tag; memo 3 is later
  // but deleted.
  EXPECT_EQ(plan.display, u"PLAN");
  // Memo 1 holds the tag twice but counts once, so the count is dots, not occurrences.
  EXPECT_EQ(plan.count, 2);
  EXPECT_EQ(plan.lastUsed.micros, localMicros(2024, 6, 5));
  EXPECT_TRUE(plan.pinyin.empty());
  const auto& idea = index.entries()[1];
  EXPECT_EQ(idea.count, 2);
  // Memo 5's creation time does not parse, so its update time (June 3) is used, which is later
  // than memo 1's June 2.
  EXPECT_EQ(idea.lastUsed.micros, localMicros(2024, 6, 3));
  const auto& study = index.entries()[2];
  EXPECT_EQ(study.display, u"学习");
  EXPECT_EQ(study.pinyin, u"xuexi");
  EXPECT_EQ(study.initials, u"xx");
}

// Kana gives no pinyin, so only ideographs start it; Latin letters in a mixed text are lower-cased
// and each word adds one initial, for example "中文Work" gives "zww".
TEST(TagIndexPinyin, OnlyForTextsWithIdeographs) {
  EXPECT_EQ(TagIndex::pinyinOf(u"Work").pinyin, u"");
  EXPECT_EQ(TagIndex::pinyinOf(u"かな").pinyin, u"");
  const auto mixed = TagIndex::pinyinOf(u"中文Work");
  EXPECT_EQ(mixed.pinyin, u"zhongwenwork");
  EXPECT_EQ(mixed.initials, u"zww");
  EXPECT_EQ(TagIndex::pinyinOf(u"读书笔记").initials, u"dsbj");
}

// Each call builds a new index from the given memos, so cases share no state.
class TagSuggest : public ::testing::Test {
 protected:
  std::vector<TagSuggestion> suggest(const std::vector<Memo>& memos, std::u16string_view q, bool composing = false) {
    return TagIndex::fromMemos(memos).suggest(q, composing);
  }
};

// Prefix beats infix even though homework has 9 dots to work's 5; homework matches at [4,6); the
// typed text comes last as a new tag with an empty range.
TEST_F(TagSuggest, PrefixThenInfixThenNewTag) {
  std::vector<Memo> memos;
  addDots(memos, "work", 5, 20);
  addDots(memos, "homework", 9, 20);
  addDots(memos, "unrelated", 1, 20);
  EXPECT_THAT(suggest(memos, u"wo"),
              ElementsAre(TagSuggestion{u"work", 0, 2, false}, TagSuggestion{u"homework", 4, 6, false},
                          TagSuggestion{u"wo", 0, 0, true}));
}

// The exact key outranks workout's 7 dots and is shown in its stored spelling; since the tag
// exists, no new-tag entry follows.
TEST_F(TagSuggest, ExactKeyComesFirstAndHidesTheNewTag) {
  std::vector<Memo> memos;
  addDots(memos, "workout", 7, 20);
  memos.push_back(makeMemo("w", "#Work").created(stampAt(2024, 6, 1)));
  EXPECT_THAT(suggest(memos, u"work"),
              ElementsAre(TagSuggestion{u"Work", 0, 4, false}, TagSuggestion{u"workout", 0, 4, false}));
}

TEST_F(TagSuggest, ChineseTagByInitialsPinyinAndInfix) {
  std::vector<Memo> memos = {makeMemo("1", "#学习").created(stampAt(2024, 6, 1)),
                             makeMemo("2", "#xxl").created(stampAt(2024, 6, 1))};
  // "xx": the Latin tag is a key prefix (tier 1), the Chinese one an initials prefix (tier 2).
  EXPECT_THAT(suggest(memos, u"xx"),
              ElementsAre(TagSuggestion{u"xxl", 0, 2, false}, TagSuggestion{u"学习", 0, 0, false},
                          TagSuggestion{u"xx", 0, 0, true}));
  // With composing set, no new-tag entry is added; the uppercase "XUE" still matches the pinyin
  // "xuexi", and a pinyin match leaves the range empty since it covers no displayed text.
  EXPECT_THAT(suggest(memos, u"XUE", true), ElementsAre(TagSuggestion{u"学习", 0, 0, false}));
  EXPECT_THAT(suggest(memos, u"uexi", true), ElementsAre(TagSuggestion{u"学习", 0, 0, false}));
  // A match on the display text itself gives a real range, here [0,1).
  EXPECT_THAT(suggest(memos, u"学", true), ElementsAre(TagSuggestion{u"学习", 0, 1, false}));
}

// ad and ac both have 3 dots, and ad's newest dot (June 15) beats ac's (June 10); ab has only 1
// dot and comes last despite being newest (June 25).
TEST_F(TagSuggest, WithinATierMoreDotsThenMoreRecentWin) {
  std::vector<Memo> memos;
  addDots(memos, "ab", 1, 25);
  addDots(memos, "ac", 3, 10);
  addDots(memos, "ad", 3, 15);
  EXPECT_THAT(suggest(memos, u"a", true),
              ElementsAre(TagSuggestion{u"ad", 0, 1, false}, TagSuggestion{u"ac", 0, 1, false},
                          TagSuggestion{u"ab", 0, 1, false}));
}

// Fifteen tags t101 to t115, one dot each, on days 1 to 15; the blank query is trimmed to empty
// and lists the newest kSuggestionLimit tags, from t115 down to t104.
TEST_F(TagSuggest, EmptyQueryListsTwelveMostRecentAndNewTagKeepsTypedCase) {
  std::vector<Memo> memos;
  for (int day = 1; day <= 15; ++day) addDots(memos, "t" + std::to_string(100 + day), 1, day);
  const auto recent = suggest(memos, u"  ");
  ASSERT_EQ(recent.size(), TagIndex::kSuggestionLimit);
  EXPECT_EQ(recent.front(), (TagSuggestion{u"t115", 0, 0, false}));
  EXPECT_EQ(recent.back(), (TagSuggestion{u"t104", 0, 0, false}));

  // Trimmed to "T1": all fifteen keys start with "t1", so the list fills to the limit and the new
  // tag keeps the typed upper case.
  const auto typed = suggest(memos, u" T1 ");
  ASSERT_EQ(typed.size(), TagIndex::kSuggestionLimit + 1);
  EXPECT_EQ(typed.back(), (TagSuggestion{u"T1", 0, 0, true}));
  EXPECT_EQ(typed.back().toString(), "TagSuggestion(new #T1)");
}

}  // namespace
}  // namespace velmor::connect
