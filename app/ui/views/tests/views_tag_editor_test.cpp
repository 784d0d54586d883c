/*
 * Tests the tag editor: a TextEdit wired to TagHighlightingController and TagSuggestionModel. The
 * controller reads the editor's text together with any input-method pre-edit and colours tags in
 * its document. The model builds the suggestion strip for the tag word at the caret from a
 * TagIndex. The fixture installs a FixedTagIndex in the provider scope and loads three known tags.
 * Each test then sets text and caret or sends QInputMethodEvents, and reads back the strip, the
 * controller's value, or the editor's text, caret and undo stack.
 */
#include <gtest/gtest.h>

#include <QInputMethodEvent>
#include <QQuickTextDocument>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "connect/tag_index.h"
#include "connect/text16.h"
#include "fixed_tag_index.h"
#include "haptics/recording_haptics.h"
#include "qt_wait.h"
#include "ui/views/tag_highlighting_controller.h"
#include "ui/views/tag_suggestion_model.h"
#include "views_test_support.h"

namespace velmor::app {
namespace {

using connect::EditorValue;
using connect::TagIndex;
using connect::TagSuggestion;

// Builds an index entry with the key, pinyin and initials derived from the display text. A larger
// day means a more recent lastUsed.
TagIndex::IndexedTag entry(std::u16string display, int count, int day) {
  const TagIndex::Pinyin py = TagIndex::pinyinOf(display);
  TagIndex::IndexedTag t;
  t.key = connect::lowerRoot(display);
  t.display = std::move(display);
  t.pinyin = py.pinyin;
  t.initials = py.initials;
  t.count = count;
  t.lastUsed = DateTime::local(static_cast<std::int64_t>(day) * 86'400'000'000LL);
  return t;
}

// "work" is the most recent (day 3), "homework" is the most used (count 9), and the Chinese tag is
// the oldest. The empty-query case below orders them by recency.
TagIndex knownTags() { return TagIndex({entry(u"work", 5, 3), entry(u"homework", 9, 2), entry(u"学习", 2, 1)}); }

class TagEditorTest : public testing::ViewsQmlTest {
 protected:
  void SetUp() override {
    tagIndex = &testing::FixedTagIndex::install(providers.scope());
    load(R"(
      TextEdit { id: edit; objectName: "edit"; width: 300; height: 100; textFormat: TextEdit.PlainText; focus: true }
      TagHighlightingController { id: tags; objectName: "tags"; editor: edit }
      TagSuggestionModel { objectName: "bar"; controller: tags }
    )");
    ASSERT_TRUE(window);
    edit = find("edit");
    tags = find<TagHighlightingController>("tags");
    bar = find<TagSuggestionModel>("bar");
    ASSERT_TRUE(edit && tags && bar);
    tagIndex->set(knownTags());
  }

  // Text is set before the caret so the caret is clamped against the new text, not the old one.
  void type(const QString& text, int caret) {
    edit->setProperty("text", text);
    edit->setProperty("cursorPosition", caret);
  }
  // The event carries no attributes, so it only sets the pre-edit string, which the editor shows
  // but does not add to its text.
  void preedit(const QString& composing) {
    QInputMethodEvent event(composing, {});
    QCoreApplication::sendEvent(edit, &event);
  }
  QString text() const { return edit->property("text").toString(); }
  int caret() const { return edit->property("cursorPosition").toInt(); }
  // New-tag suggestions get a "+" prefix so one list can show both the order and which entry would
  // create a tag.
  std::vector<std::u16string> offered() const {
    std::vector<std::u16string> out;
    for (const TagSuggestion& s : bar->suggestions()) out.push_back(s.isNew ? u"+" + s.tag : s.tag);
    return out;
  }

  QQuickItem* edit = nullptr;
  TagHighlightingController* tags = nullptr;
  TagSuggestionModel* bar = nullptr;
  testing::FixedTagIndex* tagIndex = nullptr;
};

TEST_F(TagEditorTest, PinyinInThePreeditFindsTheChineseTagWithoutANewItem) {
  type("#", 1);
  preedit("xuexi");
  // The pre-edit is not in the editor's text, but the tag code sees it.
  EXPECT_EQ(text(), "#");
  // The controller's value splices the pre-edit in at the caret: "#" plus "xuexi" gives composing
  // offsets 1 to 6.
  EXPECT_EQ(tags->value().text, u"#xuexi");
  EXPECT_EQ(tags->value().composingStart, 1);
  EXPECT_EQ(tags->value().composingEnd, 6);
  EXPECT_TRUE(tags->composing());
  // While composing, the pinyin matches the Chinese tag and no new-tag item is offered.
  EXPECT_EQ(offered(), std::vector<std::u16string>{u"学习"});

  // The same letters committed: the new-tag item comes back.
  QInputMethodEvent commit;
  commit.setCommitString("xuexi");
  QCoreApplication::sendEvent(edit, &commit);
  EXPECT_EQ(text(), "#xuexi");
  EXPECT_EQ(offered(), (std::vector<std::u16string>{u"学习", u"+xuexi"}));
}

TEST_F(TagEditorTest, PickingWhileComposingCommitsFirstAndKeepsUndo) {
  // Here "xx" matches the Chinese tag through the stored initials.
  type("note #", 6);
  preedit("xx");
  ASSERT_EQ(offered(), std::vector<std::u16string>{u"学习"});
  // Picking commits the pre-edit first, then replaces the query and appends a space. The caret
  // ends at 6 + 2 + 1 = 9.
  ASSERT_TRUE(tags->applyTag(QString::fromUtf8("学习")));
  EXPECT_EQ(text(), QString::fromUtf8("note #学习 "));
  EXPECT_EQ(edit->property("preeditText").toString(), "");
  EXPECT_EQ(caret(), 9);
  EXPECT_FALSE(tags->composing());
  EXPECT_TRUE(bar->empty());  // no tag word at the caret any more

  // The pick is on the editor's undo stack, behind the committed letters.
  ASSERT_TRUE(edit->property("canUndo").toBool());
  QStringList undone;
  // Undo is capped at five steps to avoid spinning forever. The committed "note #xx" must be one
  // of the states the undo walk passes through.
  while (edit->property("canUndo").toBool() && undone.size() < 5) {
    QMetaObject::invokeMethod(edit, "undo");
    undone << text();
  }
  EXPECT_TRUE(undone.contains("note #xx")) << undone.join(" | ").toStdString();
}

// A pick uses the text as it is now, not the offsets of the strip's last
// build: the query is found again at the caret, or nothing happens.
TEST_F(TagEditorTest, PickOnAChangedTextUsesTheQueryAtTheCaret) {
  const struct {
    const char* label;
    QString changedText;
    int changedCaret;
    bool applied;
    QString result;
    int resultCaret;
  } cases[] = {
      {"word shortened", "note #w", 7, true, "note #work ", 11},
      {"hash deleted", "note wo", 7, false, "note wo", 7},
      {"text cleared", "", 0, false, "", 0},
      {"caret inside the next word", "#wo next", 3, true, "#work next", 6},
      {"caret moved off the tag", "#wo hello", 9, false, "#wo hello", 9},
      {"fullwidth hash kept", QString::fromUtf8("＃wo"), 3, true, QString::fromUtf8("＃work "), 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    type("note #wo", 8);
    // The pick is taken from the strip as built for "#wo", then applied to text that has since
    // changed.
    ASSERT_EQ(bar->tagAt(0), "work");  // the strip as built for "#wo"
    const QString picked = bar->tagAt(0);
    type(c.changedText, c.changedCaret);
    EXPECT_EQ(tags->applyTag(picked), c.applied);
    EXPECT_EQ(text(), c.result);
    EXPECT_EQ(caret(), c.resultCaret);
  }
}

TEST_F(TagEditorTest, StripFollowsTheWordAtTheCaret) {
  type("note #wo", 8);
  // "work" and "homework" both contain "wo", and the query itself is offered as a new tag last.
  EXPECT_EQ(offered(), (std::vector<std::u16string>{u"work", u"homework", u"+wo"}));
  EXPECT_EQ(bar->query(), "wo");
  // Emphasis as the chip draws it: "wo" inside "homework".
  const QModelIndex second = bar->index(1);
  // In "homework", "wo" spans offsets 4 to 6, and the chip emphasises that range.
  EXPECT_EQ(bar->data(second, TagSuggestionModel::MatchStartRole).toInt(), 4);
  EXPECT_EQ(bar->data(second, TagSuggestionModel::MatchEndRole).toInt(), 6);

  type("#", 1);  // the empty query: most recently used first, no new item
  EXPECT_EQ(offered(), (std::vector<std::u16string>{u"work", u"homework", u"学习"}));

  tagIndex->set(TagIndex({entry(u"work", 5, 3)}));
  // An exact, complete match with nothing else to offer leaves the strip empty.
  type("#work", 5);  // complete and the only match
  EXPECT_TRUE(bar->empty());
  // Each pair is a text and its caret: a hash inside a word, a caret inside a word, a hash inside
  // a URL, and a word holding a dot. Every one must leave the strip empty.
  for (const auto& [t, c] : {std::pair<QString, int>{"a#b", 3}, {"#ab c", 2}, {"ftp://x/#a", 10}, {"#a.b", 4}}) {
    type(t, c);
    EXPECT_TRUE(bar->empty()) << t.toStdString();
  }
}

// Each run is start, end, is-tag, is-composing, and the runs tile the whole text. A composing
// range inside a tag splits it into a plain-tag part and a composing part.
TEST(TagHighlightRuns, PiecesOfTagsAndComposingText) {
  using Runs = std::vector<TagTextRun>;
  const struct {
    const char* label;
    std::u16string text;
    int composingStart, composingEnd;
    Runs expected;
  } cases[] = {
      {"tag", u"see #tag", -1, -1, Runs{{0, 4, false, false}, {4, 8, true, false}}},
      {"composing the tag", u"see #tag", 5, 8, Runs{{0, 4, false, false}, {4, 5, true, false}, {5, 8, true, true}}},
      {"no tag", u"plain", -1, -1, Runs{{0, 5, false, false}}},
      {"inside a URL", u"https://x.io/#a", -1, -1, Runs{{0, 15, false, false}}},
      {"composing, no tag", u"ab", 0, 1, Runs{{0, 1, false, true}, {1, 2, false, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(TagHighlightingController::buildRuns(c.text, c.composingStart, c.composingEnd, true), c.expected);
  }
  // Without the composing flag the range is not looked at.
  EXPECT_EQ(TagHighlightingController::buildRuns(u"see #tag", 5, 8, false),
            (Runs{{0, 4, false, false}, {4, 8, true, false}}));
}

TEST_F(TagEditorTest, EditorDocumentColoursItsTags) {
  tags->setTagColor(QColor("#ff3b30"));
  type("see #tag\nhttps://x.io/#no and #zwei", 0);
  auto* document = edit->property("textDocument").value<QQuickTextDocument*>()->textDocument();
  auto formatsOf = [&](int block) {
    std::vector<std::tuple<int, int, QColor, int>> out;
    for (const QTextLayout::FormatRange& r : document->findBlockByNumber(block).layout()->formats()) {
      out.emplace_back(r.start, r.length, r.format.foreground().color(), r.format.fontWeight());
    }
    return out;
  };
  // The formats appear only after the event loop has run, so the test polls for them. The recolour
  // below, by contrast, is checked without waiting.
  ASSERT_TRUE(velmor::testing::waitUntil([&] { return !formatsOf(0).empty(); }));
  using F = std::vector<std::tuple<int, int, QColor, int>>;
  EXPECT_EQ(formatsOf(0), (F{{4, 4, QColor("#ff3b30"), 500}}));
  EXPECT_EQ(formatsOf(1), (F{{21, 5, QColor("#ff3b30"), 500}}));
  // A new colour repaints the tags already there.
  tags->setTagColor(QColor("#007aff"));
  EXPECT_EQ(formatsOf(0), (F{{4, 4, QColor("#007aff"), 500}}));
}

}  // namespace
}  // namespace velmor::app
