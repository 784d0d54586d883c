/*
 * Tests query parsing and filtering. SearchQuery::parse splits a query into tag terms and plain
 * words. SearchIndex::rebuild takes a list of dots, and filter returns indexes into that list in
 * list order. extractHighlight keeps the non-tag text for highlighting.
 */
#include "connect/search_filter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "connect/text16.h"
#include "memo_fixture.h"

namespace velmor::connect {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using testing::makeMemo;

std::vector<Memo> dots() {
  return {
      makeMemo("a", "Notes from the #work meeting").created("2024-01-01 10:00:00"),
      makeMemo("b", "#Work: quarterly NOTES").created("2024-01-02 10:00:00"),
      makeMemo("c", "coffee at the corner shop #idea").created("2024-01-03 10:00:00"),
      makeMemo("d", "Coffee shop without a tag").created("2024-01-04 10:00:00"),
      makeMemo("e", "price is 5# per unit; also #workshop notes").created("2024-01-05 10:00:00"),
      makeMemo("f", "Straße und ÄPFEL").created("2024-01-06 10:00:00"),
  };
}

std::vector<std::string> ids(const std::vector<Memo>& list, const std::vector<std::size_t>& at) {
  std::vector<std::string> out;
  for (std::size_t i : at) out.push_back(list[i].id());
  return out;
}

// A tag term matches a dot whose text holds the tag's raw form, so #workshop in e satisfies #Work
// and #wor. Every plain word must also occur, compared without case, including non-ASCII letters
// as in f.
TEST(SearchFilter, QueriesFindTheirDotsInListOrder) {
  const auto list = dots();
  SearchIndex index;
  index.rebuild(list);
  struct Case {
    const char* query;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"   \u3000 ", {}},
      // A lone hash sign is no tag: it is looked for as a character.
      {"#", {"a", "b", "c", "e"}},
      // A tag in any case matches the tag and its raw form (so "#workshop"
      // holds "#work"); words must occur too.
      {"#Work notes", {"a", "b", "e"}},
      // The raw form also finds a longer tag that starts with it.
      {"#wor", {"a", "b", "e"}},
      {"coffee #idea shop", {"c"}},
      {"coffee shop", {"c", "d"}},
      {"  COFFEE  ", {"c", "d"}},
      {"äpfel straße", {"f"}},
      {"#nothing", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(ids(list, index.filter(toUtf16(c.query))), c.expected);
  }
}

TEST(SearchFilter, QueryPartsAndHighlight) {
  // The term stores the lower-cased key and the lower-cased raw form with its hash sign; the
  // remaining text becomes plain words.
  const SearchQuery q = SearchQuery::parse(u"  #Work notes  ");
  ASSERT_EQ(q.terms.size(), 1u);
  EXPECT_EQ(q.terms[0], (SearchTerm{u"work", u"#work"}));
  EXPECT_THAT(q.words, ElementsAre(u"notes"));
  EXPECT_THAT(SearchQuery::parse(u"#").words, ElementsAre(u"#"));
  EXPECT_TRUE(SearchQuery::parse(u" \t ").empty());

  struct Case {
    std::u16string query;
    std::u16string highlight;
  };
  // Highlight drops tag terms and trims the ends, but the text between the words stays one phrase
  // with its inner spaces.
  const std::vector<Case> cases = {
      {u"#Work notes", u"notes"},
      {u"coffee #idea shop", u"coffee   shop"},  // one phrase, inner spaces kept
      {u"#only #tags", u""},
      {u"   ", u""},
      {u"#", u"#"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.query));
    EXPECT_EQ(extractHighlight(c.query), c.highlight);
  }
}

// Rebuilding replaces the index wholesale: filter sees the added dot, and after an empty rebuild
// it finds nothing.
TEST(SearchFilter, RebuildFollowsTheList) {
  auto list = dots();
  SearchIndex index;
  index.rebuild(list);
  EXPECT_THAT(ids(list, index.filter(u"#idea")), ElementsAre("c"));
  list.push_back(makeMemo("g", "another #IDEA").created("2024-01-07 10:00:00"));
  index.rebuild(list);
  EXPECT_THAT(ids(list, index.filter(u"#idea")), ElementsAre("c", "g"));
  index.rebuild({});
  EXPECT_THAT(index.filter(u"#idea"), IsEmpty());
}

}  // namespace
}  // namespace velmor::connect
