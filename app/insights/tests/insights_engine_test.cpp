/*
 * Checks the insights engine against a fixed "now" built from local wall time. The tests cover
 * tile totals, heatmap shape and span, time-stamp parsing on both paths, on-this-day with 29
 * February, and the stricter tag scanner. They also cover tag ranking, year review quotes and
 * connections, quote formatting, the share heatmap, and identical results from another thread.
 * Memos come from makeMemo with creation stamps written by Stamp::formatMicros, so they are read
 * back through the engine's own parser.
 */
#include "insights/insights_engine.h"
#include "insights/local_date_parts.h"
#include "insights/tag_scanner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "make_memo.h"

namespace velmor::insights {
namespace {

using ::testing::ElementsAre;
using velmor::testing::makeMemo;

// Local wall time at whole minutes, noon by default; the result of localToMicros is not checked.
std::int64_t localMicros(int y, int mo, int d, int h = 12, int mi = 0) {
  CalendarFields f;
  f.year = y;
  f.month = mo;
  f.day = d;
  f.hour = h;
  f.minute = mi;
  std::int64_t out = 0;
  localToMicros(f, out);
  return out;
}

DateTime at(int y, int mo, int d, int h = 12, int mi = 0) { return DateTime::local(localMicros(y, mo, d, h, mi)); }

// The stored creation text for that local time.
std::string stamp(int y, int mo, int d, int h = 12, int mi = 0) {
  return Stamp::formatMicros(localMicros(y, mo, d, h, mi));
}

std::vector<std::string> ids(const std::vector<Memo>& memos) {
  std::vector<std::string> out;
  for (const Memo& m : memos) out.push_back(m.id());
  return out;
}

// Wednesday, 5 March 2025.
const DateTime kNow = at(2025, 3, 5, 15);

// An empty store still yields 26 weeks ending with the week of Wednesday 5 March: that week starts
// on Monday 3 March and the first starts 25 weeks earlier on 9 September 2024. Today is index 2,
// and Thursday to Sunday are future days.
TEST(InsightsEngineTest, EmptyStoreGivesZeroTilesAndTwentySixWeeksEndingThisWeek) {
  const InsightsSnapshot s = InsightsEngine::compute({}, kNow);
  EXPECT_EQ(s.today, at(2025, 3, 5, 0));
  EXPECT_EQ(s.totalDots, 0);
  EXPECT_EQ(s.activeDays, 0);
  EXPECT_EQ(s.longestStreak, 0);
  EXPECT_EQ(s.thisMonth, 0);
  EXPECT_TRUE(s.topTags.empty());
  EXPECT_TRUE(s.onThisDay.empty());
  EXPECT_THAT(s.years, ElementsAre(2025));
  YearReviewSummary emptyReview;
  emptyReview.year = 2025;
  EXPECT_EQ(s.yearReview, emptyReview);
  ASSERT_EQ(s.heatmapWeeks.size(), 26u);
  const HeatmapWeek& last = s.heatmapWeeks.back();
  EXPECT_EQ(last.days[0].dayKey(), 20250303);
  EXPECT_EQ(s.heatmapWeeks.front().days[0].dayKey(), 20240909);
  for (int i = 0; i < 7; ++i) {
    const HeatmapDay& d = last.days[static_cast<std::size_t>(i)];
    EXPECT_EQ(d.isToday, i == 2) << i;
    EXPECT_EQ(d.isFuture, i > 2) << i;
    EXPECT_EQ(d.count, 0);
  }
  EXPECT_EQ(last.days[2].day(), at(2025, 3, 5, 0));
}

TEST(InsightsEngineTest, WeekCountFollowsTheOldestDotUpToTenYears) {
  const std::int64_t mondayNow = velmor::daysFromCivil(2025, 3, 3);
  struct Case {
    std::int64_t daysBack;  // from this week's Monday, to a Wednesday
    std::size_t weeks;
  };
  // 68 days back stays within 26 weeks. 418 days back is the Wednesday 60 weeks before, so 61
  // weeks including the current one. 15 years back is held to 520 weeks.
  for (const Case& c : {Case{10 * 7 - 2, 26}, Case{60 * 7 - 2, 61}, Case{15 * 365, 520}}) {
    std::int64_t y = 0;
    int m = 0, d = 0;
    velmor::civilFromDays(mondayNow - c.daysBack, y, m, d);
    const auto s = InsightsEngine::compute({makeMemo("a", "x").created(stamp(static_cast<int>(y), m, d))}, kNow);
    ASSERT_EQ(s.heatmapWeeks.size(), c.weeks) << c.daysBack;
    if (c.weeks == 61) {
      // The first week starts at the Monday of the dot's week and holds it.
      EXPECT_EQ(s.heatmapWeeks.front().days[2].dayKey(), y * 10000 + m * 100 + d);
      EXPECT_EQ(s.heatmapWeeks.front().days[2].count, 1);
      EXPECT_EQ(s.heatmapWeeks.front().days[2].level, 1);
    }
  }
}

// Levels follow the count and cap at 4.
TEST(InsightsEngineTest, LevelsOfDayCounts) {
  const std::vector<std::pair<int, int>> cases{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {9, 4}};
  for (const auto& [count, level] : cases) EXPECT_EQ(levelFor(count), level) << count;
}

TEST(InsightsEngineTest, ReadsTimeStampsByTheFastPathOrTheFallback) {
  struct Case {
    std::optional<std::string> text;
    std::optional<std::array<int, 6>> ymdhms;
    int micros = 0;
  };
  // The fast path reads fractions of one to six digits and truncates a seventh. The two zoned
  // expectations match a local zone one hour ahead of UTC.
  const std::vector<Case> cases{
      {"2025-03-05T21:04:09.123456", std::array{2025, 3, 5, 21, 4, 9}, 123456},
      {"2025-03-05 21:04:09.123456", std::array{2025, 3, 5, 21, 4, 9}, 123456},
      {"2025-03-05T21:04:09.5", std::array{2025, 3, 5, 21, 4, 9}, 500000},
      {"2025-03-05T21:04:09", std::array{2025, 3, 5, 21, 4, 9}, 0},
      {"2025-03-05T21:04:09.1234567", std::array{2025, 3, 5, 21, 4, 9}, 123456},
      // Zone designators go through Stamp.parse and land on the local date.
      {"2025-03-05T23:30:00Z", std::array{2025, 3, 6, 0, 30, 0}, 0},
      {"2025-03-05T21:04:09+08:00", std::array{2025, 3, 5, 14, 4, 9}, 0},
      {"2025/3/5", std::array{2025, 3, 5, 0, 0, 0}, 0},
      {"", std::nullopt},
      {std::nullopt, std::nullopt},
      {"not a date at all", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto parts = parseLocalParts(c.text);
    const std::string label = c.text.value_or("<none>");
    ASSERT_EQ(parts.has_value(), c.ymdhms.has_value()) << label;
    if (!parts) continue;
    const auto& f = *c.ymdhms;
    EXPECT_EQ(parts->year, f[0]) << label;
    EXPECT_EQ(parts->month, f[1]) << label;
    EXPECT_EQ(parts->day, f[2]) << label;
    EXPECT_EQ(parts->civilDay, velmor::daysFromCivil(f[0], f[1], f[2])) << label;
    // Same wall-time-as-UTC formula as partsOf.
    EXPECT_EQ(parts->micros, ((parts->civilDay * 86400 + f[3] * 3600 + f[4] * 60 + f[5]) * 1'000'000) + c.micros)
        << label;
  }
}

// Seven kept dots. The active days are 1, 2 and 3 March, 20 February and 1 July 2024, with g on no
// day; the streak is 1 to 3 March, and a to d fall in March. The 2025 review counts a to e on 4
// days.
TEST(InsightsEngineTest, TotalsDaysStreaksAndThisMonth) {
  const std::vector<Memo> memos{
      makeMemo("a", "one").created(stamp(2025, 3, 1, 9)),
      makeMemo("b", "two").created(stamp(2025, 3, 1, 18)),
      makeMemo("c", "three").created(stamp(2025, 3, 2)),
      makeMemo("d", "four").created(stamp(2025, 3, 3)),
      makeMemo("e", "five").created(stamp(2025, 2, 20)),
      makeMemo("f", "six").created(stamp(2024, 7, 1)),
      makeMemo("trash", "gone").created(stamp(2025, 3, 4)).updated(std::nullopt).deleted(stamp(2025, 3, 4)),
      // Unreadable creation, readable update: counted, on no day.
      makeMemo("g", "seven").created("garbage").updated(stamp(2025, 3, 4)),
  };
  const auto s = InsightsEngine::compute(memos, kNow);
  EXPECT_EQ(s.totalDots, 7);
  EXPECT_EQ(s.activeDays, 5);
  EXPECT_EQ(s.longestStreak, 3);
  EXPECT_EQ(s.thisMonth, 4);
  EXPECT_THAT(s.years, ElementsAre(2025, 2024));
  // Two dots on one day: newest first.
  EXPECT_THAT(ids(s.memosByDay.at(20250301)), ElementsAre("b", "a"));
  EXPECT_THAT(ids(s.memosByDay.at(20250302)), ElementsAre("c"));
  EXPECT_FALSE(s.memosByDay.contains(20250304));
  // Only d falls on Monday 3 March; g's update date does not place it.
  EXPECT_EQ(s.heatmapWeeks.back().days[0].count, 1);  // Monday 3 March
  EXPECT_EQ(s.yearReview.totalDots, 5);
  EXPECT_EQ(s.yearReview.activeDays, 4);
  EXPECT_EQ(s.yearReview.longestStreak, 3);
}

// broken's update on 1 February is newer than old's creation, so its form "IDEA" wins; broken has
// no day and stays out of the review.
TEST(InsightsEngineTest, UnreadableCreationCountsInTagsWithItsUpdateTime) {
  const std::vector<Memo> memos{
      makeMemo("old", "#Idea first").created(stamp(2025, 1, 1)),
      makeMemo("broken", "#IDEA later").created("??").updated(stamp(2025, 2, 1)),
  };
  const auto s = InsightsEngine::compute(memos, kNow);
  EXPECT_EQ(s.totalDots, 2);
  EXPECT_EQ(s.activeDays, 1);
  EXPECT_THAT(s.topTags, ElementsAre(TagCount{"idea", "IDEA", 2}));
  EXPECT_EQ(s.yearReview.totalDots, 1);
}

TEST(InsightsEngineTest, OnThisDayAndTheTwentyNinthOfFebruary) {
  const std::vector<Memo> memos{
      makeMemo("leap", "x").created(stamp(2024, 2, 29)),        makeMemo("same", "y").created(stamp(2023, 2, 28, 8)),
      makeMemo("same2", "y").created(stamp(2023, 2, 28, 20)),   makeMemo("older", "y").created(stamp(2020, 2, 28)),
      makeMemo("thisYear", "z").created(stamp(2025, 2, 28, 1)),
  };
  // On 28 February 2025, leap, same and older match from earlier years, while thisYear is excluded
  // as this year. They are ordered newest year first, then by time: same2 at 20:00 before same at
  // 08:00.
  EXPECT_THAT(ids(InsightsEngine::compute(memos, at(2025, 2, 28)).onThisDay),
              ElementsAre("leap", "same2", "same", "older"));
  // 2028 is a leap year: its 28 February lists no 29 February.
  EXPECT_THAT(ids(InsightsEngine::compute(memos, at(2028, 2, 28)).onThisDay),
              ElementsAre("thisYear", "same2", "same", "older"));
  // Only a 29 February dot matches 29 February.
  EXPECT_THAT(ids(InsightsEngine::compute(memos, at(2028, 2, 29)).onThisDay), ElementsAre("leap"));
}

TEST(InsightsEngineTest, TagScanner) {
  struct Case {
    std::string text;
    std::vector<ScannedTag> tags;
  };
  // The cases cover repeats, a hash after a letter or a tag character, "." and "-" ending a tag,
  // hashes inside links, the full-width sign, digits, a bare hash and characters beyond the ASCII
  // range.
  const std::vector<Case> cases{
      {"#Work and #work", {{"work", "Work"}}},
      {"mail#tag", {}},
      {"#a.b-c", {{"a", "a"}}},
      {"#a#b", {{"a", "a"}}},
      {"see https://x.org/page#frag then #after", {{"after", "after"}}},
      {"www.x.org/#frag", {}},
      {"#\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E #\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4",
       {{"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"},
        {"\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4", "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4"}}},
      {"#love\xEF\xB8\x8F!", {{"love", "love"}}},  // U+FE0F ends the tag
      {"\xEF\xBC\x83"
       "Full",
       {{"full", "Full"}}},  // U+FF03
      {"\xEF\xBC\x83"
       "a\xEF\xBC\x83"
       "b",
       {{"a", "a"}}},  // U+FF03 is no tag character
      {"#42", {{"42", "42"}}},
      {"#", {}},
      {"a # b", {}},
      {"caf\xC3\xA9#x #\xC3\x89t\xC3\xA9", {{"\xC3\xA9t\xC3\xA9", "\xC3\x89t\xC3\xA9"}}},
      // A letter outside the BMP before the hash sign is read whole.
      {"\xF0\x9D\x90\x80#x #\xF0\x9D\x90\x80y", {{"\xF0\x9D\x90\x80y", "\xF0\x9D\x90\x80y"}}},
      {"#\xE3\x80\x80x", {}},  // ideographic space
  };
  for (const Case& c : cases) EXPECT_EQ(extractUniqueTags(c.text), c.tags) << c.text;
}

TEST(InsightsEngineTest, TopTagsCountDotsAndRankByCountThenLastUseThenKey) {
  // Dot 1 writes work twice but counts once; dot 3's "Work" is the newest form.
  const std::vector<Memo> memos{
      makeMemo("1", "#Work #work #zeta").created(stamp(2025, 1, 1)),
      makeMemo("2", "#work #alpha #beta").created(stamp(2025, 1, 2)),
      makeMemo("3", "#Work #beta #alpha").created(stamp(2025, 1, 3)),
      makeMemo("4", "#zeta #gamma").created(stamp(2025, 1, 3)),
      makeMemo("5", "#gamma").created(stamp(2025, 1, 3)),
  };
  const auto s = InsightsEngine::compute(memos, kNow);
  // work: 3; alpha, beta, gamma, zeta: 2 each. alpha, beta and gamma last
  // used on 3 January (gamma by two dots at the same time: the first keeps
  // its form), zeta also on 3 January: key order decides.
  EXPECT_THAT(s.topTags,
              ElementsAre(TagCount{"work", "Work", 3}, TagCount{"alpha", "alpha", 2}, TagCount{"beta", "beta", 2},
                          TagCount{"gamma", "gamma", 2}, TagCount{"zeta", "zeta", 2}));
  EXPECT_EQ(s.topTags[0].toString(), "TagCount(#Work: 3)");
  EXPECT_THAT(s.yearReview.topTags,
              ElementsAre(TagCount{"work", "Work", 3}, TagCount{"alpha", "alpha", 2}, TagCount{"beta", "beta", 2}));

  // Equal counts: the newer tag ranks first.
  const std::vector<Memo> tie{makeMemo("1", "#old").created(stamp(2025, 1, 1)),
                              makeMemo("2", "#new").created(stamp(2025, 1, 2))};
  EXPECT_THAT(InsightsEngine::compute(tie, kNow).topTags,
              ElementsAre(TagCount{"new", "new", 1}, TagCount{"old", "old", 1}));
}

TEST(InsightsEngineTest, TopTagsStopAtTen) {
  std::vector<Memo> memos;
  // Twelve tags used once each; t11 on 12 January is newest and leads, and only ten are kept.
  for (int i = 0; i < 12; ++i)
    memos.push_back(makeMemo(std::to_string(i), "#t" + std::to_string(i)).created(stamp(2025, 1, 1 + i)));
  const auto s = InsightsEngine::compute(memos, kNow);
  ASSERT_EQ(s.topTags.size(), 10u);
  EXPECT_EQ(s.topTags.front().key, "t11");
}

TEST(InsightsEngineTest, YearReviewBusiestMonthAndQuotes) {
  std::vector<Memo> memos;
  const int perMonth[] = {3, 5, 5};
  int n = 0;
  for (int m = 0; m < 3; ++m)
    for (int i = 0; i < perMonth[m]; ++i)
      memos.push_back(makeMemo(std::to_string(n++), "short").created(stamp(2024, m + 1, 1 + i)));
  memos.push_back(makeMemo("long", "  a longer\n\ntext   here ").created(stamp(2024, 5, 1)));
  memos.push_back(makeMemo("blank", "   ").created(stamp(2024, 6, 1)));
  const YearReviewSummary r = InsightsEngine::yearReview(memos, 2024);
  EXPECT_EQ(r.year, 2024);
  EXPECT_EQ(r.totalDots, 15);
  EXPECT_EQ(r.busiestMonth, 2);
  // No tags connect, so the longest non-blank dot is quoted after whitespace collapsing; "blank"
  // is no candidate.
  EXPECT_EQ(r.quote, "a longer text here");
  ASSERT_TRUE(r.quoteMemo.has_value());
  EXPECT_EQ(r.quoteMemo->id(), "long");

  // A year without dots gives a default review carrying only the year.
  const YearReviewSummary none = InsightsEngine::yearReview(memos, 2023);
  YearReviewSummary emptyReview;
  emptyReview.year = 2023;
  EXPECT_EQ(none, emptyReview);
}

TEST(InsightsEngineTest, YearReviewQuotesTheMostConnectedDot) {
  // d1 shares #a with d2 and d3 and #b with d2: two other dots, not three.
  // e shares #c with three dots of another year, so it wins with 3 although
  // d1 is longer.
  const std::vector<Memo> memos{
      makeMemo("d1", "#a #b the longest text of this year by far").created(stamp(2025, 1, 1)),
      makeMemo("d2", "#a #b").created(stamp(2025, 1, 2)),
      makeMemo("d3", "#a").created(stamp(2025, 1, 3)),
      makeMemo("e", "#c e").created(stamp(2025, 1, 4)),
      makeMemo("f", "#c").created(stamp(2024, 1, 1)),
      makeMemo("g", "#c").created(stamp(2024, 1, 2)),
      makeMemo("h", "#c").created(stamp(2023, 1, 2)),
  };
  const auto r = InsightsEngine::yearReview(memos, 2025);
  ASSERT_TRUE(r.quoteMemo.has_value());
  EXPECT_EQ(r.quoteMemo->id(), "e");
  EXPECT_EQ(r.quote, "#c e");
  // Without e's company, d1 (connected to 2, like d2 and d3) wins by length.
  const std::vector<Memo> fewer(memos.begin(), memos.begin() + 4);
  EXPECT_EQ(InsightsEngine::yearReview(fewer, 2025).quoteMemo->id(), "d1");
  // The review of today's year is the one compute gives.
  EXPECT_EQ(InsightsEngine::compute(memos, kNow).yearReview, r);
}

TEST(InsightsEngineTest, FormatQuote) {
  const std::string sixty(60, 'x');
  const std::string emoji = "\xF0\x9F\x98\x80";  // one code point, two UTF-16 units
  struct Case {
    std::string in;
    std::string out;
  };
  // The emoji is one code point, so 59 x's after it still fit in 60, and a 60th x forces the cut.
  const std::vector<Case> cases{
      {"  a  b\n\n c\t", "a b c"},
      {" \n ", ""},
      {sixty, sixty},
      {sixty + "y", sixty + "\xE2\x80\xA6"},
      {std::string(59, 'x') + " yz", std::string(59, 'x') + "\xE2\x80\xA6"},
      {emoji + std::string(59, 'x'), emoji + std::string(59, 'x')},
      {emoji + std::string(60, 'x'), emoji + std::string(59, 'x') + "\xE2\x80\xA6"},
  };
  for (const Case& c : cases) EXPECT_EQ(InsightsEngine::formatQuote(c.in), c.out) << c.in;
}

TEST(InsightsEngineTest, ShareHeatmapOfLastYearEndsWithTheWeekOfNewYearsEve) {
  const std::vector<Memo> memos{
      makeMemo("a", "x").created(stamp(2024, 12, 30)), makeMemo("b", "x").created(stamp(2024, 12, 30, 18)),
      makeMemo("c", "x").created(stamp(2025, 1, 1)),  // another year: not counted
  };
  // Only 2024 dots count: two on 30 December give count and level 2.
  const auto weeks = InsightsEngine::buildHeatmapForShare(memos, kNow, 2024);
  ASSERT_EQ(weeks.size(), 26u);
  // 31 December 2024 is a Tuesday: its week runs from 30 December to 5 January.
  const HeatmapWeek& last = weeks.back();
  EXPECT_EQ(last.days[0].dayKey(), 20241230);
  EXPECT_EQ(last.days[0].count, 2);
  EXPECT_EQ(last.days[0].level, 2);
  EXPECT_EQ(last.days[2].dayKey(), 20250101);
  EXPECT_EQ(last.days[2].count, 0);
  for (const HeatmapWeek& w : weeks)
    for (const HeatmapDay& d : w.days) EXPECT_FALSE(d.isToday || d.isFuture) << d.dayKey();

  // The current year is anchored on today, so today and the future days are flagged.
  const auto current = InsightsEngine::buildHeatmapForShare(memos, kNow, 2025);
  ASSERT_EQ(current.size(), 26u);
  EXPECT_TRUE(current.back().days[2].isToday);
  EXPECT_TRUE(current.back().days[3].isFuture);
}

TEST(InsightsEngineTest, ComputeGivesTheSameResultOnAnotherThread) {
  std::vector<Memo> memos;
  // Bodies with non-ASCII letters take the ICU lower-casing path on both threads.
  for (int i = 0; i < 300; ++i)
    memos.push_back(makeMemo(std::to_string(i),
                             "#t" + std::to_string(i % 17) + " \xC3\xA9t\xC3\xA9 #\xC3\x89" + std::to_string(i % 5))
                        .created(stamp(2024, 1 + i % 12, 1 + i % 28, i % 24)));
  const InsightsSnapshot here = InsightsEngine::compute(memos, kNow);
  InsightsSnapshot there;
  std::thread worker([&] { there = InsightsEngine::compute(memos, kNow); });
  worker.join();
  EXPECT_EQ(here, there);
}

}  // namespace
}  // namespace velmor::insights
