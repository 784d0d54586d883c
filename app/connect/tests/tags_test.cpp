/*
 * Tests Tags: parse finds tag matches (UTF-16 offsets, raw spelling, lower-cased key) in UTF-16 or
 * UTF-8 text; keysOf lists distinct keys; memoHasTag checks a memo against an asked tag; topTags
 * ranks display names. A grammar table drives parse through word boundaries, joiners, scripts,
 * astral letters and URLs. The TopTags fixture dates memos relative to a fixed noon.
 */
#include "connect/tags.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "connect/text16.h"
#include "memo_fixture.h"

namespace velmor::connect {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::localMicros;
using testing::makeMemo;
using testing::stampAt;

// Leaves out the key, so the grammar table compares only positions and raw spelling.
struct Found {
  int start;
  int end;
  std::u16string raw;
  friend bool operator==(const Found&, const Found&) = default;
};

void PrintTo(const Found& f, std::ostream* os) { *os << "#" << toUtf8(f.raw) << " " << f.start << "-" << f.end; }

struct ParseCase {
  const char* name;
  std::u16string text;
  std::vector<Found> expected;
};

std::vector<Found> found(std::u16string_view text) {
  std::vector<Found> out;
  for (const TagMatch& m : Tags::parse(text)) out.push_back({m.start, m.end, m.raw});
  return out;
}

// Start is the hash's offset and end is one past the body; for example, the emoji's two units plus
// a space put the hash at 3, and an astral letter makes "#𐐀x" end at 4.
TEST(TagsParse, GrammarTable) {
  const std::vector<ParseCase> cases = {
      {"two spellings", u"#Idea and #idea", {{0, 5, u"Idea"}, {10, 15, u"idea"}}},
      {"hash inside a word", u"a#b", {}},
      {"underscore before hash", u"_#x", {}},
      {"brackets", u"(#x)", {{1, 3, u"x"}}},
      {"digits only", u"#123", {{0, 4, u"123"}}},
      {"joiners, final dot left out", u"#x1.2-beta.", {{0, 10, u"x1.2-beta"}}},
      {"double joiner ends the tag", u"#a..b", {{0, 2, u"a"}}},
      {"trailing hyphen", u"#a-", {{0, 2, u"a"}}},
      {"underscore in body", u"#a_b!", {{0, 4, u"a_b"}}},
      {"second hash of two", u"##a", {{1, 3, u"a"}}},
      {"lone hash", u"# a #", {}},
      {"fullwidth hash with Chinese", u"记录 \uFF03学习 ok", {{3, 6, u"学习"}}},
      {"hash right behind an ideograph", u"记录\uFF03学习", {}},
      {"Devanagari with vowel signs",
       u"#\u0939\u093F\u0928\u094D\u0926\u0940 x",
       {{0, 7, u"\u0939\u093F\u0928\u094D\u0926\u0940"}}},
      {"astral letter is a tag character", u"#\U00010400x", {{0, 4, u"\U00010400x"}}},
      {"astral letter before the hash", u"\U00010400#x", {}},
      {"offsets count UTF-16 units", u"\U0001F600 #tag", {{3, 7, u"tag"}}},
      {"keycap sequence", u"#\uFE0F\u20E3 1", {}},
      {"variation selector ends the body", u"#a\uFE0F b", {{0, 2, u"a"}}},
      {"fragment inside a URL", u"see ftp://files/#frag #real", {{22, 27, u"real"}}},
      {"web prefix and host", u"www.example.com/#tag", {}},
      {"upper-case web prefix is no URL", u"WWW.example.com/#tag", {{16, 20, u"tag"}}},
      {"web prefix later in the same word", u"#tag/www.x.io", {{0, 4, u"tag"}}},
      {"two URLs in one word", u"http://a/b,ftp://c/#d", {}},
      {"tag after a URL", u"https://x.io/a #b", {{15, 17, u"b"}}},
      {"URL ends at ideographic space", u"http://x\u3000#y", {{9, 11, u"y"}}},
  };
  for (const ParseCase& c : cases) {
    // The case name labels a failing row.
    EXPECT_EQ(found(c.text), c.expected) << c.name;
  }
}

TEST(TagsParse, KeysAreRootLowerCaseAndUtf8InputGivesUtf16Offsets) {
  // "é" is two bytes but one UTF-16 unit, so the hash sits at 2, and the second one at 9 (é,
  // space, six units of "#Ärger", space).
  const std::vector<TagMatch> m = Tags::parse(std::string_view("é #Ärger #\xF0\x90\x90\x80x"));
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].start, 2);
  EXPECT_EQ(m[0].key, u"ärger");
  EXPECT_EQ(m[1].start, 9);
  EXPECT_EQ(m[1].key, u"\U00010428x");  // Deseret capital lower-cases to its small letter
  // Turkish dotted capital I lower-cases as the root locale does, not as Turkish.
  EXPECT_EQ(Tags::parse(std::u16string_view(u"#\u0130")).at(0).key, u"i\u0307");
}

// Equality and hash ignore the key and compare start, end and raw only.
TEST(TagsParse, MatchEqualityIgnoresKeyAndPrints) {
  TagMatch a{0, 2, u"a", u"a"};
  TagMatch b{0, 2, u"a", u"x"};
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.hash(), b.hash());
  EXPECT_NE(a, (TagMatch{1, 3, u"a", u"a"}));
  EXPECT_EQ(a.toString(), "TagMatch(#a, 0-2)");
}

// Keys come lower-cased, each once, in the order they first appear.
TEST(TagsKeysOf, EachKeyOnceInFirstOrder) {
  EXPECT_THAT(Tags::keysOf(std::string_view("#Idea and #idea then #b #IDEA")), ElementsAre(u"idea", u"b"));
  EXPECT_THAT(Tags::keysOf(std::string_view("no tags")), IsEmpty());
}

// The asked tag may carry one hash of either kind and Unicode white space at its ends (ideographic
// space, no-break space); a doubled hash, a bare hash, an empty string and a prefix do not match;
// the memo is deleted and still matches.
TEST(TagsMemoHasTag, AskedTagForms) {
  const Memo m = makeMemo("1", "Some #IDEA here").created(stampAt(2024, 5, 1)).deleted("2024-05-02");
  struct Case {
    const char* asked;
    bool expected;
  };
  for (const Case& c : std::vector<Case>{{"#Idea", true},
                                         {"\xEF\xBC\x83idea", true},
                                         {"  idea ", true},
                                         {"\xE3\x80\x80idea\xC2\xA0", true},
                                         {"##idea", false},
                                         {"#", false},
                                         {"", false},
                                         {"ide", false}}) {
    EXPECT_EQ(Tags::memoHasTag(m, std::string_view(c.asked)), c.expected) << c.asked;
  }
  EXPECT_TRUE(Tags::memoHasTag(m, std::u16string_view(u"idea")));
}

class TopTags : public ::testing::Test {
 protected:
  const std::int64_t now = localMicros(2024, 6, 30, 12);
  std::string daysAgo(int days) {
    // One day is 86,400,000,000 microseconds, counted back from noon on June 30.
    return Stamp::formatMicros(now - static_cast<std::int64_t>(days) * 86'400'000'000LL);
  }
};

// fun, used today, leads work's three dots from 20 to 22 days ago; the deleted memo 5 adds nothing
// to either tag.
TEST_F(TopTags, RecentUseOutranksCountWithinTwoWeeks) {
  const std::vector<Memo> memos = {
      makeMemo("1", "#work").created(daysAgo(20)),
      makeMemo("2", "#Work again").created(daysAgo(21)),
      makeMemo("3", "#work #work twice in one dot").created(daysAgo(22)),
      makeMemo("4", "#fun").created(daysAgo(0)),
      makeMemo("5", "#work #trash").created(daysAgo(0)).deleted("2024-06-30"),
  };
  EXPECT_THAT(Tags::topTags(memos, now), ElementsAre(u"fun", u"work"));
}

// Memos 1 and 3 tie at 30 days, and memo 1, met first, names Alpha; Alpha has 3 dots and gamma 2,
// ahead of the one-dot tags.
TEST_F(TopTags, DisplayFollowsLatestDotAndTiesGoByKey) {
  const std::vector<Memo> memos = {
      makeMemo("1", "#beta #Alpha").created(daysAgo(30)),
      makeMemo("2", "#ALPHA").created(daysAgo(40)),
      makeMemo("3", "#alpha first of equal time").created(daysAgo(30)),
      makeMemo("4", "#gamma").created(daysAgo(30)),
      makeMemo("5", "#Gamma").created(daysAgo(30)),
      makeMemo("6", "#zeta #eta").created(daysAgo(30)),
  };
  // Of dots with equal time the one met first names the tag; beta, eta and
  // zeta tie on score, time and count and go by key.
  EXPECT_THAT(Tags::topTags(memos, now), ElementsAre(u"Alpha", u"gamma", u"beta", u"eta", u"zeta"));
}

// Twenty tags t100 to t119 dated 0 to 19 days ago; the limit keeps t100 to t113, and "old", whose
// time does not parse, is dated at the epoch and falls outside.
TEST_F(TopTags, FourteenAtMostAndUnparsedTimesRankAsTheEpoch) {
  std::vector<Memo> memos;
  for (int i = 0; i < 20; ++i) {
    memos.push_back(makeMemo(std::to_string(i), "#t" + std::to_string(100 + i)).created(daysAgo(i)));
  }
  memos.push_back(makeMemo("x", "#old #old").created("not a time"));
  const auto top = Tags::topTags(memos, now);
  ASSERT_EQ(top.size(), Tags::kTopTagLimit);
  EXPECT_EQ(top.front(), u"t100");
  EXPECT_EQ(top.back(), u"t113");
  EXPECT_THAT(Tags::topTags({}, now), IsEmpty());
}

}  // namespace
}  // namespace velmor::connect
