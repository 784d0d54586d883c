#include "dropquill/core/draft_rest.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/unicode_text.h"
#include "dropquill/core/share_draft.h"
#include "dropquill/tests/joining_texts.h"
#include "dropquill/tests/long_shared_texts.h"

namespace velmor::dropquill {
namespace {

struct CutCase {
  const char* name;
  std::string draft;
  std::size_t whole, start;
  std::string editorPart;
};

TEST(EditorCut, CutsALongDraftWhereTheEditorsPartEndsCleanly) {
  const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";  // 18 bytes
  const std::string han = "\xE4\xB8\xAD";                                                                 // 中
  std::string hanRun;
  for (int i = 0; i < 12; ++i) hanRun += han;
  const std::vector<CutCase> cases = {
      {"a draft within the bound is held whole", "aaaa\nbbbb", 9, 4, "aaaa\nbbbb"},
      {"before the last line break within the start", "aaaa\nbbbb\ncccc\ndddd", 10, 12, "aaaa\nbbbb"},
      {"a CR LF stays whole", "aaaa\nbbbb\r\ncccc", 10, 10, "aaaa\nbbbb"},
      {"a line break in the first half only: before the last space", "a\nbbbbbb cccc dddd", 10, 14, "a\nbbbbbb cccc"},
      {"one paragraph: before the last space", "lorem ipsum dolor sit amet", 10, 13, "lorem ipsum"},
      {"Chinese without spaces: between two characters", hanRun, 10, 16, hanRun.substr(0, 15)},
      {"a joined emoji stays whole", "abcdef" + family + "ghij", 10, 12, "abcdef"},
      {"a letter keeps its combining marks", "abcdefe\xCC\x81\xCC\x81xyz", 8, 9, "abcdef"},
      {"a space that carries a mark goes with it", "aaaaaa \xCC\x81" + std::string(8, 'b'), 8, 9, "aaaaaa"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.draft.substr(0, editorCut(c.draft, c.whole, c.start)), c.editorPart) << c.name;
  }
}

// The characters of the rest with its end trimmed, counted whole.
std::size_t endTrimmedCount(const std::string& rest) { return graphemeCount(trimUnicode("a" + rest).substr(1)); }

// Counting the editor's text and the rest as one, for joins of characters
// that join across them (marks, joiners, regional indicators, CR LF,
// prepended signs, Hangul jamo, Indic conjuncts), white space and long runs
// of ASCII, also for a rest in which every character may join what comes
// before it: the same as counting the joined text whole.
TEST(DraftRest, CountsAsTheWholeDraftWhateverTheJoin) {
  std::mt19937 random(58);
  for (int round = 0; round < 5000; ++round) {
    const std::string rest = testing::joinedPieces(random);
    const DraftRest split(rest);
    ASSERT_EQ(split.characterCount(), endTrimmedCount(rest)) << '"' << rest << '"';
    // Several texts before the same rest, as the user types.
    for (int typed = 0; typed < 4; ++typed) {
      const std::string start = testing::joinedPieces(random);
      const std::string whole = start + rest;
      ASSERT_EQ(split.characterCountAfter(start), characterCount(whole)) << '"' << start << "\" + \"" << rest << '"';
      ASSERT_EQ(split.blankAfter(start), isBlank(whole)) << '"' << start << "\" + \"" << rest << '"';
    }
  }
}

// The three shapes of a long shared text, a megabyte each, cut as the window
// cuts them: the parts join to the draft, and the count is the whole's.
TEST(DraftRest, ALongDraftOfEachShapeSplitsAndCountsWhole) {
  using testing::TextShape;
  for (TextShape shape : {TextShape::Paragraph, TextShape::Lines, TextShape::Chinese}) {
    SCOPED_TRACE(testing::shapeName(shape));
    const std::string draft = testing::longSharedText(shape, 1 << 20);
    const std::size_t cut = editorCut(draft);
    EXPECT_LE(cut, kEditorStartBytes);
    EXPECT_GE(cut, kEditorStartBytes / 2);
    const std::string start = draft.substr(0, cut);
    const DraftRest rest(draft.substr(cut));
    const std::size_t whole = characterCount(draft);
    EXPECT_EQ(rest.characterCountAfter(start), whole);
    EXPECT_EQ(graphemeCount(start) + rest.characterCount(), whole);
    EXPECT_EQ(rest.characterCountAfter(start + " typed"), whole + 6);
    EXPECT_EQ(rest.characterCountAfter(""), characterCount(rest.bytes()));
  }
}

}  // namespace
}  // namespace velmor::dropquill
