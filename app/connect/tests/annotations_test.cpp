/*
 * Tests three groups of annotation helpers. AnnotationDelta::between turns two times into a
 * calendar distance. AnnotationTimeline::assemble builds a thread view from the active dots, the
 * annotation candidates, a highlighted id, a handed dot, the opened id and the trashed dots.
 * AnnotationText::snippet shortens text for display. The timeline cases share one fixture: a root
 * and two annotations on consecutive days. Expectations compare ids rather than whole dots, so a
 * failure prints short values.
 */
#include "connect/annotations.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "memo_fixture.h"

namespace velmor::connect {

// gtest looks up PrintTo in the value's own namespace; with it, a failed comparison of deltas
// shows toString() instead of raw bytes.
void PrintTo(const AnnotationDelta& d, std::ostream* os) { *os << d.toString(); }

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::localAt;
using testing::makeMemo;
using testing::stampAt;

// The unit follows the local calendar dates, not elapsed time. Under seven days it counts days;
// from seven days up to a calendar month it counts whole weeks, rounded down (30 days gives 4
// weeks); then it counts months and years. A month ending on a day that the target month lacks is
// clamped, so 31 January to 28 February is one month but to 27 February is 27 days, which gives 3
// weeks.
TEST(AnnotationDeltaBetween, CalendarDistances) {
  struct Case {
    const char* name;
    DateTime from;
    DateTime to;
    AnnotationDelta expected;
  };
  // A later-to-earlier pair yields sameDay, not a negative distance.
  const std::vector<Case> cases = {
      {"across midnight", localAt(2024, 3, 10, 23, 50), localAt(2024, 3, 11, 0, 5), AnnotationDelta::days(1)},
      {"same date", localAt(2024, 3, 11, 8), localAt(2024, 3, 11, 22), AnnotationDelta::sameDay()},
      {"to before from", localAt(2024, 3, 12), localAt(2024, 3, 11), AnnotationDelta::sameDay()},
      {"six days", localAt(2023, 1, 1), localAt(2023, 1, 7), AnnotationDelta::days(6)},
      {"seven days", localAt(2023, 1, 1), localAt(2023, 1, 8), AnnotationDelta::weeks(1)},
      {"two weeks", localAt(2023, 1, 1), localAt(2023, 1, 15), AnnotationDelta::weeks(2)},
      {"thirty days", localAt(2023, 1, 1), localAt(2023, 1, 31), AnnotationDelta::weeks(4)},
      {"month end to shorter month end", localAt(2023, 1, 31), localAt(2023, 2, 28), AnnotationDelta::months(1)},
      {"one day short of it", localAt(2023, 1, 31), localAt(2023, 2, 27), AnnotationDelta::weeks(3)},
      {"mid-month, a day short", localAt(2023, 1, 15), localAt(2023, 2, 14), AnnotationDelta::weeks(4)},
      {"mid-month", localAt(2023, 1, 15), localAt(2023, 2, 15), AnnotationDelta::months(1)},
      {"leap day to a year later", localAt(2024, 2, 29), localAt(2025, 2, 28), AnnotationDelta::years(1)},
      {"eleven months", localAt(2023, 5, 10), localAt(2024, 5, 9), AnnotationDelta::months(11)},
      {"years and months", localAt(2023, 3, 15), localAt(2024, 5, 20), AnnotationDelta::yearsMonths(1, 2)},
      {"whole years", localAt(2020, 6, 1), localAt(2023, 6, 1), AnnotationDelta::years(3)},
      // Berlin loses an hour on 31 March 2024: 22.5 real hours, one calendar day.
      {"spring forward", localAt(2024, 3, 30, 23, 30), localAt(2024, 3, 31, 23, 0), AnnotationDelta::days(1)},
      // ... and gains one on 27 October 2024: 48 real hours and more, still one day.
      {"fall back", localAt(2024, 10, 26, 0, 30), localAt(2024, 10, 27, 23, 45), AnnotationDelta::days(1)},
      // 23:30 UTC on 1 January is already 2 January in Berlin.
      {"UTC form read as local", DateTime::inUtc(localAt(2024, 1, 2, 0, 30).micros), localAt(2024, 1, 2, 23),
       AnnotationDelta::sameDay()},
  };
  // The name streamed into each check says which row failed, because all rows run in one test.
  for (const Case& c : cases) {
    EXPECT_EQ(AnnotationDelta::between(c.from, c.to), c.expected) << c.name;
  }
}

// Kind takes part in equality and hashing, so years(1) and yearsMonths(1, 0) must stay apart even
// though they span the same time.
TEST(AnnotationDeltaValue, TextFormsAndHash) {
  EXPECT_EQ(AnnotationDelta::sameDay().toString(), "AnnotationDelta.sameDay");
  EXPECT_EQ(AnnotationDelta::weeks(2).toString(), "AnnotationDelta.weeks(2)");
  EXPECT_EQ(AnnotationDelta::yearsMonths(1, 2).toString(), "AnnotationDelta.yearsMonths(1, 2)");
  EXPECT_EQ(toString(AnnotationDeltaKind::yearsMonths), "AnnotationDeltaKind.yearsMonths");
  EXPECT_EQ(toString(RootMemoStatus::inTrash), "RootMemoStatus.inTrash");
  EXPECT_NE(AnnotationDelta::days(1), AnnotationDelta::weeks(1));
  EXPECT_NE(AnnotationDelta::years(1).hash(), AnnotationDelta::yearsMonths(1, 0).hash());
}

std::vector<std::string> ids(const std::vector<Memo>& memos) {
  std::vector<std::string> out;
  for (const Memo& m : memos) out.push_back(m.id());
  return out;
}

// Turns an optional dot into an optional id, so a check can compare it directly with a string
// literal or with nullopt.
std::optional<std::string> idOf(const std::optional<Memo>& m) {
  return m ? std::optional<std::string>(m->id()) : std::nullopt;
}

// Shared thread: root r with annotations a1 and a2, created on successive days; trashed is the
// deletion stamp used by cases that need a dot in the trash.
class Timeline : public ::testing::Test {
 protected:
  const std::string trashed = std::string("2024-06-20T10:00:00.000000");
  Memo root = makeMemo("r", "root").created(stampAt(2024, 6, 1));
  Memo a1 = makeMemo("a1", "first").created(stampAt(2024, 6, 2)).parent("r");
  Memo a2 = makeMemo("a2", "second").created(stampAt(2024, 6, 3)).parent("r");
};

// Annotations sort by memo time, then by id: u has no parsable time and sorts first as the epoch,
// v falls back to its update time (evening of the 1st) and lands before a1, and a1 and b tie at
// noon on the 2nd, so the id decides. With the root active and no highlight, both focus and
// annotate target are the root.
TEST_F(Timeline, ActiveRootWithOrderedAnnotations) {
  // Same time: by id. No parsable time at all: the epoch, so first.
  const Memo tieB = makeMemo("b", "tie").created(stampAt(2024, 6, 2)).parent("r");
  const Memo undated = makeMemo("u", "?").created("nope").parent("r");
  const Memo byUpdate = makeMemo("v", "?").created("nope").parent("r").updated(stampAt(2024, 6, 1, 18));
  const std::vector<Memo> active = {root, a2, tieB, a1, undated, byUpdate};
  const auto t =
      AnnotationTimeline::assemble(active, {a2, tieB, a1, undated, byUpdate}, std::nullopt, std::nullopt, "a1", {});
  EXPECT_EQ(t.rootId(), "r");
  EXPECT_EQ(t.rootStatus(), RootMemoStatus::active);
  EXPECT_THAT(ids(t.annotations()), ElementsAre("u", "v", "a1", "b", "a2"));
  EXPECT_THAT(t.threadIds(), ElementsAre("r", "u", "v", "a1", "b", "a2"));
  EXPECT_EQ(idOf(t.opened()), "a1");
  EXPECT_TRUE(t.isThread());
  EXPECT_EQ(idOf(t.focusedMemo()), "r");
  EXPECT_EQ(idOf(t.annotateTarget()), "r");
}

// The root is found only in the trashed list, yet root() still returns it. The trashed annotation
// a3 is dropped although it came in the annotation list. With the root in the trash, focus and
// annotate target follow the highlighted a2.
TEST_F(Timeline, RootInTheTrash) {
  const Memo trashedRoot = makeMemo("r", "root").created(stampAt(2024, 6, 1)).deleted(trashed);
  const Memo trashedNote = makeMemo("a3", "gone").created(stampAt(2024, 6, 4)).deleted(trashed).parent("r");
  const auto t = AnnotationTimeline::assemble({a1, a2}, {a1, trashedNote, a2}, std::string("a2"), std::nullopt, "a1",
                                              {trashedRoot, trashedNote});
  EXPECT_EQ(t.rootStatus(), RootMemoStatus::inTrash);
  EXPECT_EQ(idOf(t.root()), "r");
  EXPECT_THAT(ids(t.annotations()), ElementsAre("a1", "a2"));
  EXPECT_EQ(idOf(t.focusedMemo()), "a2");
  EXPECT_EQ(idOf(t.annotateTarget()), "a2");
}

// When the opened id matches nothing, it becomes the root id itself and every optional part stays
// empty.
TEST_F(Timeline, NothingFound) {
  const auto t = AnnotationTimeline::assemble({root}, {}, std::nullopt, std::nullopt, "zzz", {});
  EXPECT_EQ(t.rootId(), "zzz");
  EXPECT_EQ(t.rootStatus(), RootMemoStatus::missing);
  EXPECT_EQ(t.root(), std::nullopt);
  EXPECT_EQ(t.opened(), std::nullopt);
  EXPECT_EQ(t.focusedMemo(), std::nullopt);
  EXPECT_EQ(t.annotateTarget(), std::nullopt);
  EXPECT_FALSE(t.isThread());
}

// With both lists empty, the handed dot stands in. As a root it is active and alone. As an
// annotation its parent id becomes the root id, the root counts as missing and the dot is the only
// annotation and the annotate target.
TEST_F(Timeline, BeforeTheListsArriveTheHandedDotStandsIn) {
  const auto asRoot = AnnotationTimeline::assemble({}, {}, std::nullopt, root, "r", {});
  EXPECT_EQ(asRoot.rootStatus(), RootMemoStatus::active);
  EXPECT_EQ(idOf(asRoot.root()), "r");
  EXPECT_FALSE(asRoot.isThread());

  const auto asNote = AnnotationTimeline::assemble({}, {}, std::nullopt, a1, "a1", {});
  EXPECT_EQ(asNote.rootId(), "r");
  EXPECT_EQ(asNote.rootStatus(), RootMemoStatus::missing);
  EXPECT_THAT(ids(asNote.annotations()), ElementsAre("a1"));
  EXPECT_TRUE(asNote.isThread());
  EXPECT_EQ(idOf(asNote.annotateTarget()), "a1");
  EXPECT_EQ(AnnotationTimeline::resolveRootId({}, a1, "a1", {}), "r");
  EXPECT_EQ(AnnotationTimeline::resolveRootId({root}, std::nullopt, "r", {}), "r");
}

// The highlighted id is in no list, so focus falls back in order: an active root, then the opened
// dot, then the last annotation when the opened dot is in the trash.
TEST_F(Timeline, FocusFallsBackWhenTheHighlightLeftTheThread) {
  const Memo deletedOpened = makeMemo("a9", "x").created(stampAt(2024, 6, 9)).deleted(trashed).parent("r");
  // Root active: the root.
  auto t = AnnotationTimeline::assemble({root, a1}, {a1}, std::string("gone"), std::nullopt, "a1", {});
  EXPECT_EQ(idOf(t.focusedMemo()), "r");
  // Root missing: the opened dot.
  t = AnnotationTimeline::assemble({a1, a2}, {a1, a2}, std::string("gone"), std::nullopt, "a1", {});
  EXPECT_EQ(idOf(t.focusedMemo()), "a1");
  // Root missing and the opened dot deleted: the last annotation.
  t = AnnotationTimeline::assemble({a1, a2}, {a1, a2}, std::string("gone"), std::nullopt, "a9", {deletedOpened});
  EXPECT_EQ(idOf(t.focusedMemo()), "a2");
  EXPECT_EQ(idOf(t.annotateTarget()), "a2");
}

// Any run of white space folds into one space and the ends are trimmed. The limit counts code
// points, not UTF-16 units: forty emoji (80 units) pass unchanged, while a forty-first character
// is replaced by a single trailing marker.
TEST(AnnotationSnippet, FoldsWhiteSpaceAndCutsAtFortyCodePoints) {
  const std::string forty(40, 'x');
  std::string emoji40;
  for (int i = 0; i < 40; ++i) emoji40 += "\xF0\x9F\x98\x80";  // U+1F600, two UTF-16 units
  struct Case {
    std::string text;
    std::string expected;
  };
  for (const Case& c : std::vector<Case>{
           {"  hello \n\n\t world  ", "hello world"},
           {"a\xE3\x80\x80\xC2\xA0"
            "b",
            "a b"},
           {forty, forty},
           {forty + "y", forty + "\xE2\x80\xA6"},
           {emoji40, emoji40},
           {emoji40 + "z", emoji40 + "\xE2\x80\xA6"},
           {" \t\xE3\x80\x80\n", ""},
           {"", ""},
       }) {
    EXPECT_EQ(AnnotationText::snippet(c.text), c.expected) << c.text;
  }
}

}  // namespace
}  // namespace velmor::connect
