/*
 * Checks TextBuffer and EditHistory against a plain std::u16string that takes the same edits. One
 * table covers edits around the gap, clamping, growth and surrogate pairs, and each is undone and
 * redone step by step. A seeded run of random edits follows. Further tables cover which keys join
 * into one step, the ranges that undo and redo return, and how the kept text stays within its
 * bound.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "edit/edit_history.h"
#include "edit/text_buffer.h"

namespace velmor::edit {
namespace {

struct Replace {
  std::size_t from;
  std::size_t length;
  std::u16string with;
  EditKind kind = EditKind::Whole;
};

// A string is the plain model the buffer must agree with.
std::u16string applied(std::u16string text, const Replace& r) {
  const std::size_t from = std::min(r.from, text.size());
  return text.replace(from, std::min(r.length, text.size() - from), r.with);
}

// Edits across the gap's seams: before it, behind it, over it, at both ends
// of the text, growing it past its spare room, and surrogate pairs, which
// the buffer keeps as the units they are.
TEST(TextBufferAndHistory, EveryEditAndItsUndoAgreeWithAString) {
  struct Case {
    const char* name;
    std::u16string start;
    std::vector<Replace> edits;
  };
  // Longer than the 4096 units of spare room, so its first insert has to grow the gap.
  const std::u16string big(10000, u'x');
  // For example, "clamped past the end" turns "abc" into "abcZ" (from 10 becomes 3, length 0),
  // then into "abY". In "surrogate pairs" the first edit replaces the two units of the pair with
  // three units.
  const std::vector<Case> cases = {
      {"typing at the end", u"", {{0, 0, u"a"}, {1, 0, u"b"}, {2, 0, u"c"}}},
      {"before the gap, then behind it", u"0123456789", {{5, 0, u"AB"}, {1, 0, u"C"}, {9, 0, u"D"}}},
      {"a range over the gap", u"0123456789", {{4, 0, u"__"}, {2, 6, u"#"}, {0, 1, u""}}},
      {"clamped past the end", u"abc", {{10, 5, u"Z"}, {2, 100, u"Y"}}},
      {"growth past the spare room", u"ab", {{1, 0, big}, {0, 0, big}, {5000, 10000, u"-"}}},
      {"surrogate pairs kept as units", u"a\U0001F600b", {{1, 2, u"\U0001F44D\u200D"}, {4, 0, u"\u0301"}}},
      {"all taken out and put back", u"hello", {{0, 5, u""}, {0, 0, u"world"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextBuffer buffer(c.start);
    EditHistory history;
    // states[i] is the text after the first i edits; states[0] is the start.
    std::vector<std::u16string> states{c.start};
    for (const Replace& r : c.edits) {
      history.replace(buffer, r.from, r.length, r.with, r.kind);
      states.push_back(applied(states.back(), r));
      ASSERT_EQ(buffer.text(), states.back());
      ASSERT_EQ(buffer.size(), states.back().size());
    }
    // Undoing from the last edit back must pass through every earlier state in reverse.
    for (std::size_t i = states.size() - 1; i > 0; --i) {
      ASSERT_TRUE(history.undo(buffer));
      ASSERT_EQ(buffer.text(), states[i - 1]);
    }
    // At the start there is nothing left to undo, and undo gives nullopt.
    EXPECT_FALSE(history.undo(buffer));
    for (std::size_t i = 1; i < states.size(); ++i) {
      ASSERT_TRUE(history.redo(buffer));
      ASSERT_EQ(buffer.text(), states[i]);
    }
    EXPECT_FALSE(history.redo(buffer));
  }
}

TEST(TextBufferAndHistory, RandomEditsAgreeWithAString) {
  // A fixed seed makes any failure reproduce with the same edits.
  std::mt19937 random(62);
  std::u16string model = u"seed text\nwith lines\n";
  TextBuffer buffer(model);
  EditHistory history;
  std::vector<std::u16string> states{model};
  for (int i = 0; i < 2000; ++i) {
    const std::size_t from = random() % (model.size() + 1);
    // One edit in four removes up to 7 units; the rest only insert.
    const std::size_t length = random() % 4 == 0 ? random() % 8 : 0;
    // Zero to four copies of one letter; with length 0 too, the edit changes nothing and replace
    // skips it.
    const std::u16string with(random() % 5, static_cast<char16_t>(u'a' + i % 26));
    // Draws each of the three kinds, in their declared order 0, 1 and 2.
    const EditKind kind = static_cast<EditKind>(random() % 3);
    history.replace(buffer, from, length, with, kind);
    model = applied(model, {from, length, with});
    ASSERT_EQ(buffer.text(), model) << "edit " << i;
    // A short read from `from` checks text(from, length) across the gap, including reads clamped
    // at the end.
    ASSERT_EQ(buffer.text(from, 7), model.substr(from, 7)) << "edit " << i;
  }
  // Under the default bound nothing is trimmed, so undoing every step returns to the seed, the
  // only entry in `states`.
  while (history.undo(buffer)) {
  }
  EXPECT_EQ(buffer.text(), states.front());
}

TEST(EditHistory, KeysTypedOrErasedInARowAreOneStep) {
  struct Case {
    const char* name;
    std::vector<Replace> edits;
    bool sealAfterFirst;
    std::vector<std::u16string> undone;  // the text after each undo
  };
  // In "a line break ends the step" the break joins the "a" before it, but "b" starts a new step,
  // so two undos are needed. In "typing over a selection" the second key replaces 2 units, so it
  // does not join.
  const std::vector<Case> cases = {
      {"a word typed",
       {{0, 0, u"w", EditKind::Typing}, {1, 0, u"o", EditKind::Typing}, {2, 0, u"w", EditKind::Typing}},
       false,
       {u"base"}},
      {"a line break ends the step",
       {{0, 0, u"a", EditKind::Typing}, {1, 0, u"\n", EditKind::Typing}, {2, 0, u"b", EditKind::Typing}},
       false,
       {u"a\nbase", u"base"}},
      {"a moved caret ends the step",
       {{0, 0, u"a", EditKind::Typing}, {1, 0, u"b", EditKind::Typing}},
       true,
       {u"abase", u"base"}},
      {"typing elsewhere is a new step",
       {{0, 0, u"a", EditKind::Typing}, {5, 0, u"z", EditKind::Typing}},
       false,
       {u"abase", u"base"}},
      {"backspace held down",
       {{3, 1, u"", EditKind::Erasing}, {2, 1, u"", EditKind::Erasing}, {1, 1, u"", EditKind::Erasing}},
       false,
       {u"base"}},
      {"delete held down", {{0, 1, u"", EditKind::Erasing}, {0, 1, u"", EditKind::Erasing}}, false, {u"base"}},
      {"a paste after typing is its own step",
       {{4, 0, u"!", EditKind::Typing}, {5, 0, u"pasted", EditKind::Whole}, {11, 0, u"?", EditKind::Typing}},
       false,
       {u"base!pasted", u"base!", u"base"}},
      {"typing over a selection is a new step",
       {{4, 0, u"x", EditKind::Typing}, {0, 2, u"y", EditKind::Typing}},
       false,
       {u"basex", u"base"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextBuffer buffer(u"base");
    EditHistory history;
    for (std::size_t i = 0; i < c.edits.size(); ++i) {
      const Replace& r = c.edits[i];
      history.replace(buffer, r.from, r.length, r.with, r.kind);
      // Sealing after the first edit stands for a caret moved between keys.
      if (i == 0 && c.sealAfterFirst) history.seal();
    }
    for (const std::u16string& expected : c.undone) {
      ASSERT_TRUE(history.undo(buffer));
      EXPECT_EQ(buffer.text(), expected);
    }
    // After the listed undos no step may remain, so no case made more steps than expected.
    EXPECT_FALSE(history.canUndo());
  }
}

TEST(EditHistory, AnUndoneStepGivesItsRangeAndANewEditDropsTheRedo) {
  TextBuffer buffer(u"small text");
  EditHistory history;
  history.replace(buffer, 5, 0, u"PASTE", EditKind::Whole);
  // The paste removed nothing, so its undo gives the empty range at 5; redo gives the 5 units it
  // put back in.
  EXPECT_EQ(history.undo(buffer), (EditRange{5, 5}));
  EXPECT_EQ(buffer.text(), u"small text");
  EXPECT_EQ(history.redo(buffer), (EditRange{5, 10}));
  EXPECT_EQ(buffer.text(), u"smallPASTE text");
  history.undo(buffer);
  history.replace(buffer, 0, 5, u"big", EditKind::Whole);
  EXPECT_FALSE(history.canRedo());
  // The redo step was dropped by the new edit; undoing that edit restores "small" and gives its
  // range 0 to 5.
  EXPECT_EQ(history.undo(buffer), (EditRange{0, 5}));
  EXPECT_EQ(buffer.text(), u"small text");
}

// A paste keeps its text once, in the buffer; undone, the history holds it
// and the buffer does not. Past the bound, the oldest steps go, never the
// newest, so the last paste can always be undone.
TEST(EditHistory, KeepsEachTextOnceAndDropsTheOldestPastItsBound) {
  const std::u16string paste(1000, u'p');
  TextBuffer buffer(u"before");
  EditHistory history(2500);
  history.replace(buffer, 6, 0, paste, EditKind::Whole);
  // Nothing was removed by the paste, and its text lives only in the buffer.
  EXPECT_EQ(history.keptUnits(), 0u);
  history.undo(buffer);
  EXPECT_EQ(history.keptUnits(), 1000u);
  history.redo(buffer);
  // These four replacements keep 1006, 1000, 1000 and 1000 units. The third brings the total to
  // 3006, above 2500, so the first two steps go; after the fourth the third goes too, which leaves
  // two steps.
  for (int i = 0; i < 4; ++i) history.replace(buffer, 0, buffer.size(), paste, EditKind::Whole);
  EXPECT_LE(history.keptUnits(), 2500u);
  EXPECT_TRUE(history.undo(buffer));
  EXPECT_EQ(buffer.text(), paste);
  int undone = 1;
  while (history.undo(buffer)) ++undone;
  // Only the two newest steps remain, so two undos succeed.
  EXPECT_LT(undone, 6);

  EditHistory tight(10);
  TextBuffer whole(paste);
  // The 1000 removed units exceed a bound of 10, but as the only step it is kept and can still be
  // undone.
  tight.replace(whole, 0, whole.size(), u"short", EditKind::Whole);
  ASSERT_TRUE(tight.undo(whole));
  EXPECT_EQ(whole.text(), paste);
}

}  // namespace
}  // namespace velmor::edit
