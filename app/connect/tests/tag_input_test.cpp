/*
 * Tests TagInput, which finds the tag word being typed at the caret of an EditorValue and replaces
 * it with a picked tag. The helpers at and marked convert between a "|" caret marker and the
 * value's selection, so each case reads as before and after text. The cases cover where a query
 * starts, where none exists (hash glued to a word, inside URLs, caret before the word's end), the
 * composing flag, and how a pick reshapes the text.
 */
#include "connect/tag_input.h"

#include <gtest/gtest.h>

#include <optional>

#include "connect/text16.h"

namespace velmor::connect {
namespace {

// "|" marks the caret in these texts; it is taken out of the value.
EditorValue at(std::u16string marked) {
  // Each marked text must hold one "|"; its offset becomes a collapsed caret once the marker is
  // erased.
  const auto caret = marked.find(u'|');
  marked.erase(caret, 1);
  return EditorValue::withCaret(std::move(marked), static_cast<int>(caret));
}

std::u16string marked(const EditorValue& v) {
  std::u16string s = v.text;
  // Only selectionEnd is drawn, so the caller checks separately that the selection is collapsed.
  s.insert(static_cast<std::size_t>(v.selectionEnd), u"|");
  return s;
}

// A TagQuery spans from the hash to the caret, for example "note #wo|" gives [5,8) with text "wo";
// a fullwidth hash counts as one unit, like "#".
TEST(TagInputActiveQuery, WordAtTheCaret) {
  struct Case {
    std::u16string text;
    std::optional<TagQuery> expected;
  };
  const std::vector<Case> cases = {
      {u"note #wo|", TagQuery{5, 8, u"wo", false}},
      {u"#|", TagQuery{0, 1, u"", false}},
      {u"(#ta|)", TagQuery{1, 4, u"ta", false}},
      {u"\uFF03学|", TagQuery{0, 2, u"学", false}},
      {u"http://x.io #a|", TagQuery{12, 14, u"a", false}},
      {u"x\u3000#a|", TagQuery{2, 4, u"a", false}},
      {u"a#b|", std::nullopt},
      {u"#ab|c", std::nullopt},
      {u"ftp://x/#a|", std::nullopt},
      {u"www.x.io/#a|", std::nullopt},
      {u"#a.b|", std::nullopt},
      {u"# a|", std::nullopt},
      {u"abc|", std::nullopt},
      {u"|#a", std::nullopt},
      // A letter outside the Basic Multilingual Plane is two units, neither a tag character.
      {u"#\U00010400|", std::nullopt},
  };
  for (const Case& c : cases) {
    // The text is printed as UTF-8 so a failing case can be identified.
    EXPECT_EQ(TagInput::activeQuery(at(c.text)), c.expected) << toUtf8(c.text);
  }
}

// A range selection, a missing caret (-1) and a caret past the end (4 in a 3-unit text) each yield
// no query.
TEST(TagInputActiveQuery, SelectionMustBeACaretInsideTheText) {
  EditorValue v{u"#ab", 1, 3, -1, -1};
  EXPECT_EQ(TagInput::activeQuery(v), std::nullopt);
  v = {u"#ab", -1, -1, -1, -1};
  EXPECT_EQ(TagInput::activeQuery(v), std::nullopt);
  v = {u"#ab", 4, 4, -1, -1};
  EXPECT_EQ(TagInput::activeQuery(v), std::nullopt);
}

// The flag is set only when the composing range is non-empty and reaches past the hash: (0,4)
// overlaps "xuexi", while (0,3) ends at the hash.
TEST(TagInputActiveQuery, ComposingOverlapsTheTypedWord) {
  struct Case {
    int composingStart;
    int composingEnd;
    bool expected;
  };
  // "ab #xuexi|": hash at 3, caret at 9.
  for (const Case& c : std::vector<Case>{{4, 9, true},   // the pre-edit behind the hash
                                         {0, 4, true},   // ends just after the hash
                                         {0, 3, false},  // ends at the hash
                                         {9, 9, false},  // empty
                                         {-1, -1, false}}) {
    EditorValue v{u"ab #xuexi", 9, 9, c.composingStart, c.composingEnd};
    const auto q = TagInput::activeQuery(v);
    ASSERT_TRUE(q.has_value());
    EXPECT_EQ(q->isComposing, c.expected) << c.composingStart << "-" << c.composingEnd;
  }
  EXPECT_EQ((TagQuery{3, 9, u"xuexi", true}).toString(), "TagQuery(#xuexi, 3-9, composing)");
}

// A space follows the tag and the caret goes after it; an existing space is reused, a newline is
// kept with the caret placed after it, and before a comma a space is inserted.
TEST(TagInputApply, ReplacesTheWordKeepsTheHashAndPlacesTheCaret) {
  struct Case {
    std::u16string before;
    std::u16string tag;
    std::u16string after;
  };
  const std::vector<Case> cases = {
      {u"note #wo|", u"work", u"note #work |"},
      {u"#wo| next", u"work", u"#work |next"},
      {u"\uFF03wo|", u"work", u"\uFF03work |"},
      {u"#wo|\nnext", u"work", u"#work\n|next"},
      {u"#|", u"学习", u"#学习 |"},
      {u"a #wo|, b", u"work", u"a #work |, b"},
  };
  for (const Case& c : cases) {
    EditorValue value = at(c.before);
    // A composing range is set before each apply, so the later check shows that apply clears it.
    value.composingStart = 1;
    value.composingEnd = 3;
    const auto query = TagInput::activeQuery(value);
    ASSERT_TRUE(query.has_value()) << toUtf8(c.before);
    const EditorValue applied = TagInput::apply(value, *query, c.tag);
    EXPECT_EQ(marked(applied), c.after) << toUtf8(c.before);
    EXPECT_EQ(applied.selectionStart, applied.selectionEnd);
    EXPECT_FALSE(applied.hasComposing());
  }
}

// Apply leaves the value unchanged when the query's range no longer fits the text; applyAtCaret
// finds the query again in the current text and gives none when no tag word is at the caret.
TEST(TagInputApply, PickUsesTheCurrentTextNotTheStripsOldQuery) {
  // The strip was built for "note #wo|"; the user deleted text before picking.
  const TagQuery stale{5, 8, u"wo", false};
  const EditorValue now = at(u"#w|");
  EXPECT_EQ(TagInput::apply(now, stale, u"work"), now);
  const auto picked = TagInput::applyAtCaret(now, u"work");
  ASSERT_TRUE(picked.has_value());
  EXPECT_EQ(marked(*picked), u"#work |");
  EXPECT_EQ(TagInput::applyAtCaret(at(u"no tag|"), u"work"), std::nullopt);
}

}  // namespace
}  // namespace velmor::connect
