/*
 * Tests the revisit and related-dot searches. Revisit::onThisDay lists dots from the same month
 * and day in other years. Revisit::randomOne picks one eligible dot from a seed.
 * RelatedMemos::compute and forThread collect same-tag and same-day dots for a single dot or for a
 * thread. Dates are built in local time through the fixture helpers, and kTrashed marks deleted
 * dots.
 */
#include "connect/related_memos.h"
#include "connect/revisit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "memo_fixture.h"

namespace velmor::connect {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::localAt;
using testing::makeMemo;
using testing::stampAt;

const std::string kTrashed = "2024-07-01T09:00:00.000000";

std::vector<std::string> ids(const std::vector<Memo>& memos) {
  std::vector<std::string> out;
  for (const Memo& m : memos) out.push_back(m.id());
  return out;
}

// Dots from the subject's own year, trashed dots, unparsable times and the excluded id are left
// out. Order is by year, newest first, and within a year by time, newest first: the 29th sorts
// before the 28th, and 20:00 before 09:00.
TEST(RevisitOnThisDay, MonthAndDayInOtherYearsNewestFirst) {
  const std::vector<Memo> memos = {
      makeMemo("2023-feb28", "a").created(stampAt(2023, 2, 28)),
      makeMemo("2024-feb28", "b").created(stampAt(2024, 2, 28, 9)),
      makeMemo("2024-feb29", "c").created(stampAt(2024, 2, 29)),
      makeMemo("2024-feb28-late", "d").created(stampAt(2024, 2, 28, 20)),
      makeMemo("2020-feb29", "e").created(stampAt(2020, 2, 29)),
      makeMemo("2025-feb28-same-year", "f").created(stampAt(2025, 2, 28)),
      makeMemo("2022-feb28-trashed", "g").created(stampAt(2022, 2, 28)).deleted(kTrashed),
      makeMemo("unparsed", "h").created("yesterday"),
      makeMemo("2019-feb28-excluded", "i").created(stampAt(2019, 2, 28)),
  };
  // A common year's 28 February also lists 29 February; within a year the newest first.
  EXPECT_THAT(ids(Revisit::onThisDay(memos, localAt(2025, 2, 28, 8), std::string_view("2019-feb28-excluded"))),
              ElementsAre("2024-feb29", "2024-feb28-late", "2024-feb28", "2023-feb28", "2020-feb29"));
  // In a leap year 28 February is only itself, and 29 February finds only 29 February.
  EXPECT_THAT(ids(Revisit::onThisDay(memos, localAt(2024, 2, 28))),
              ElementsAre("2025-feb28-same-year", "2023-feb28", "2019-feb28-excluded"));
  EXPECT_THAT(ids(Revisit::onThisDay(memos, localAt(2024, 2, 29))), ElementsAre("2020-feb29"));
}

// Years after the subject's year match as well, and they sort first because newest comes first.
TEST(RevisitOnThisDay, LaterYearsCountToo) {
  const std::vector<Memo> memos = {makeMemo("2019", "a").created(stampAt(2019, 5, 4)),
                                   makeMemo("2023", "b").created(stampAt(2023, 5, 4)),
                                   makeMemo("2021", "c").created(stampAt(2021, 5, 4))};
  EXPECT_THAT(ids(Revisit::onThisDay(memos, localAt(2021, 5, 4))), ElementsAre("2023", "2019"));
}

// now is mid-morning on 15 June. The pool spreads thirty dots over 1 to 28 May (days 1 and 2
// appear twice) and adds one dot with an unparsable time.
class RandomOne : public ::testing::Test {
 protected:
  const DateTime now = localAt(2024, 6, 15, 10);
  std::vector<Memo> pool() {
    std::vector<Memo> memos;
    for (int i = 0; i < 30; ++i) {
      memos.push_back(makeMemo("id" + std::to_string(100 + i), "dot").created(stampAt(2024, 5, 1 + i % 28)));
    }
    memos.push_back(makeMemo("unparsed", "dot").created("garbage"));
    return memos;
  }
};

// The pick may depend only on the seed: reversing or rotating the list must not change it.
TEST_F(RandomOne, SameSeedSamePickWhateverTheOrder) {
  std::vector<Memo> memos = pool();
  const auto first = Revisit::randomOne(memos, now, {std::nullopt, 42});
  std::reverse(memos.begin(), memos.end());
  const auto reversed = Revisit::randomOne(memos, now, {std::nullopt, 42});
  std::rotate(memos.begin(), memos.begin() + 7, memos.end());
  const auto rotated = Revisit::randomOne(memos, now, {std::nullopt, 42});
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->id(), reversed->id());
  EXPECT_EQ(first->id(), rotated->id());
}

// Across 400 seeds the excluded dot never wins, and the dot with an unparsable time wins at least
// once. In the second list, the deleted dot, the dot whose text is only white space and the dot
// created earlier on the same day are all ineligible, so no pick is made.
TEST_F(RandomOne, EligibleDotsOnly) {
  // Every seed in a range: never the excluded dot; an unparsed time can win.
  bool pickedUnparsed = false;
  for (std::int64_t seed = 0; seed < 400; ++seed) {
    const auto pick = Revisit::randomOne(pool(), now, {std::string("id105"), seed});
    ASSERT_TRUE(pick.has_value());
    EXPECT_NE(pick->id(), "id105");
    pickedUnparsed = pickedUnparsed || pick->id() == "unparsed";
  }
  EXPECT_TRUE(pickedUnparsed);

  const std::vector<Memo> none = {
      makeMemo("deleted", "dot").created(stampAt(2024, 1, 1)).deleted(kTrashed),
      makeMemo("blank", " \n\xE3\x80\x80").created(stampAt(2024, 1, 1)),
      makeMemo("today", "dot").created(stampAt(2024, 6, 15, 0, 5)),
  };
  EXPECT_EQ(Revisit::randomOne(none, now, {std::nullopt, 1}), std::nullopt);
  EXPECT_EQ(Revisit::randomOne({}, now), std::nullopt);
  const std::vector<Memo> one = {makeMemo("only", "dot").created(stampAt(2024, 6, 14))};
  EXPECT_EQ(Revisit::randomOne(one, now)->id(), "only");
}

// Tags match regardless of case. The subject itself and the trashed dot are never returned. Only
// five same-tag dots are kept; t6 and t7 fall outside those five and reappear under on this day,
// because they share the subject's month and day, ordered newest year first before day2019.
TEST(RelatedCompute, SameTagFirstFiveThenOnThisDay) {
  const Memo me = makeMemo("me", "reading #Books").created(stampAt(2024, 6, 15));
  std::vector<Memo> candidates = {me, makeMemo("trashed", "#books").created(stampAt(2024, 6, 1)).deleted(kTrashed)};
  for (int i = 1; i <= 7; ++i) {
    // Tag candidates 6 and 7 fall on 15 June of other years.
    const int year = i >= 6 ? 2015 + i : 2024;
    candidates.push_back(makeMemo("t" + std::to_string(i), "#BOOKS " + std::to_string(i))
                             .created(stampAt(year, i >= 6 ? 6 : 5, i >= 6 ? 15 : i)));
  }
  candidates.push_back(makeMemo("day2019", "plain").created(stampAt(2019, 6, 15)));
  candidates.push_back(makeMemo("other", "#films").created(stampAt(2024, 6, 2)));

  const RelatedMemos r = RelatedMemos::compute(candidates, me);
  EXPECT_THAT(ids(r.sameTag), ElementsAre("t1", "t2", "t3", "t4", "t5"));
  EXPECT_THAT(ids(r.onThisDay), ElementsAre("t7", "t6", "day2019"));
  EXPECT_THAT(r.similar, IsEmpty());

  const Memo untagged = makeMemo("plain", "no tags").created(stampAt(2024, 6, 15));
  const RelatedMemos u = RelatedMemos::compute(candidates, untagged);
  EXPECT_THAT(u.sameTag, IsEmpty());
  EXPECT_THAT(ids(u.onThisDay), ElementsAre("t7", "t6", "day2019"));

  // Without a readable creation time there is no day to match, so on this day stays empty even
  // though the tag matches.
  const Memo undated = makeMemo("undated", "#books").created("?");
  EXPECT_THAT(RelatedMemos::compute(candidates, undated).onThisDay, IsEmpty());
  EXPECT_TRUE(RelatedMemos::none().isEmpty());
}

// Tags are gathered from every member of the thread (here the annotation's #Paris), but only the
// root's date drives on this day, so note-day stays out.
TEST(RelatedForThread, AnyTagOfTheThreadAndTheRootsDay) {
  const Memo root = makeMemo("root", "trip").created(stampAt(2024, 3, 3));
  const Memo note = makeMemo("n1", "see #Paris").created(stampAt(2024, 4, 4)).parent("root");
  const std::vector<Memo> candidates = {
      root,
      note,
      makeMemo("paris", "#paris again").created(stampAt(2023, 1, 1)),
      makeMemo("root-day", "x").created(stampAt(2022, 3, 3)),
      makeMemo("note-day", "x").created(stampAt(2022, 4, 4)),
  };
  const RelatedMemos r = RelatedMemos::forThread(candidates, {note}, root);
  EXPECT_THAT(ids(r.sameTag), ElementsAre("paris"));
  EXPECT_THAT(ids(r.onThisDay), ElementsAre("root-day"));
}

}  // namespace
}  // namespace velmor::connect
