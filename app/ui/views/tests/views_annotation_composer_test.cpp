/*
 * Tests the annotation composer, first through its controller alone and then through the
 * AnnotationComposer view in a test window. The controller tests cover three things: blank text
 * cannot be saved, a save hands trimmed text to the submit callback, and oneLine flattens a quote.
 * A false answer from the callback returns the controller to editing with the text as typed, while
 * a true answer leaves it saving. The view tests cover tag suggestions from an installed tag
 * index, tapping a chip, the recorded haptic, the editor's line height and box limits, and
 * Ctrl+Enter.
 */
#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QInputMethodEvent>

#include "fixed_tag_index.h"
#include "haptics/recording_haptics.h"
#include "qt_wait.h"
#include "ui/views/annotation_composer_controller.h"
#include "ui/views/tag_suggestion_model.h"
#include "views_test_support.h"

namespace velmor::app {
namespace {

using velmor::testing::waitUntil;

TEST(AnnotationComposerState, SaveNeedsTextAndReturnsToEditingUnlessAccepted) {
  AnnotationComposerController c;
  // None of these has a visible character, and the last is the ideographic space, so blank text
  // must include Unicode whitespace as well as ASCII.
  for (const char* blank : {"", "   ", " \n\t\n", "\u3000"}) {
    c.setText(QString::fromUtf8(blank));
    EXPECT_FALSE(c.canSave()) << blank;
  }
  QStringList submitted;
  bool answer = false;
  // The immediately invoked coroutine lambda takes `answer` by value, so each save answers with
  // the value it had at that call.
  c.setOnSubmit([&](QString text) -> QCoro::Task<bool> {
    submitted << text;
    return [](bool a) -> QCoro::Task<bool> { co_return a; }(answer);
  });
  c.setText("  a thought \n");
  ASSERT_TRUE(c.canSave());

  c.save();
  // With the answer false, saving clears once the task ends, and the callback received "  a
  // thought \n" trimmed at both ends.
  ASSERT_TRUE(waitUntil([&] { return !c.saving(); }));  // not accepted: editing again
  EXPECT_EQ(submitted, QStringList{"a thought"});
  EXPECT_EQ(c.text(), "  a thought \n");  // the text stays as typed
  EXPECT_TRUE(c.canSave());

  answer = true;
  c.save();
  // Gives the accepted task 50 ms of event loop before its state is read.
  velmor::testing::spin(50);
  EXPECT_TRUE(c.saving());  // accepted: stays saving until the caller removes it
  EXPECT_FALSE(c.canSave());
  // A save while already saving is ignored, so only the two earlier saves reached the callback.
  c.save();
  EXPECT_EQ(submitted.size(), 2);
}

TEST(AnnotationComposerState, QuoteOnOneLine) {
  // Here the outer whitespace is dropped and each run of newlines, spaces or tabs inside becomes
  // one space.
  EXPECT_EQ(AnnotationComposerController::oneLine("  first\n\n second\tthird  "), "first second third");
  EXPECT_EQ(AnnotationComposerController::oneLine(" \n "), "");
}

class AnnotationComposerView : public testing::ViewsQmlTest {
 protected:
  // Holds the haptic kinds requested during a test, so a tap's feedback can be checked afterwards.
  platform::RecordingHaptics haptics;
};

TEST_F(AnnotationComposerView, EditorSuggestsTagsAndSubmitsTrimmedText) {
  // The composer's suggestion model reads this index, so the tags the test sets become the
  // suggestions.
  auto& tagIndex = testing::FixedTagIndex::install(providers.scope());
  load(R"(
    id: root
    property var submitted: []
    property string cancelled: "-"
    AnnotationComposer {
      objectName: "composer"
      width: root.width
      anchors.bottom: parent.bottom
      initialText: "see #wo"
      quote: "line one\n  line two"
      submitAction: function(text) { root.submitted = root.submitted.concat([text]); return false }
      cancelAction: function(text) { root.cancelled = text }
    }
  )");
  ASSERT_TRUE(window);
  QQuickItem* editor = findItem("composerEditor");
  ASSERT_TRUE(editor);
  // "see #wo" is seven characters long, so 7 is the end of the text.
  EXPECT_EQ(editor->property("cursorPosition").toInt(), 7);  // caret at the end of the initial text

  auto* bar = window->findChild<TagSuggestionModel*>();
  ASSERT_TRUE(bar);
  tagIndex.set(connect::TagIndex({{u"work", u"work", {}, {}, 3, DateTime::local(0)}}));
  // The two rows are the matching tag plus the item for a new tag.
  ASSERT_EQ(bar->count(), 2);  // work and the new-tag item
  QQuickItem* list = findItem("tagSuggestionList");
  // Once there are suggestions the strip becomes visible at 48 px tall.
  ASSERT_TRUE(waitUntil([&] { return list && list->height() == 48 && list->isVisible(); }));

  // Tapping the first chip applies it at the caret.
  QQuickItem* chip = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    // Chips are children of the list's contentItem; this polls until the delegate for "work"
    // exists.
    for (QQuickItem* i : list->property("contentItem").value<QQuickItem*>()->childItems()) {
      if (i->property("tag").toString() == "work") chip = i;
    }
    return chip != nullptr;
  }));
  ASSERT_TRUE(animations.wait(300));  // the strip has grown to its height
  QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre(chip));
  // The chip replaces the partial "#wo" with "#work" followed by a space.
  ASSERT_TRUE(waitUntil([&] { return editor->property("text").toString() == "see #work "; }));
  EXPECT_EQ(haptics.calls.back(), platform::Haptics::Kind::SelectionClick);

  auto* composer = findItem("composer");
  auto* state = composer->property("controller").value<AnnotationComposerController*>();
  ASSERT_TRUE(state);
  // submitAction answers false synchronously, so the result is checked without waiting, and the
  // submitted text is trimmed.
  state->save();
  EXPECT_EQ(window->property("submitted").toStringList(), QStringList{"see #work"});
  EXPECT_FALSE(state->saving());  // answered false: editing again, text intact
  EXPECT_EQ(editor->property("text").toString(), "see #work ");

  // Text set on the editor reaches the controller, which then refuses whitespace-only text.
  editor->setProperty("text", " \n ");
  EXPECT_FALSE(state->canSave());
}

// The editor's lines stand 1.5 × 16 px apart, its box holds one to six of
// them, and Ctrl+Enter saves when Save is enabled.
TEST_F(AnnotationComposerView, LinesOneAndAHalfHighBoxOfOneToSixAndCtrlEnterSaves) {
  load(R"(
    id: root
    property var submitted: []
    AnnotationComposer {
      objectName: "composer"
      width: root.width
      anchors.bottom: parent.bottom
      submitAction: function(text) { root.submitted = root.submitted.concat([text]); return false }
    }
  )");
  ASSERT_TRUE(window);
  QQuickItem* editor = findItem("composerEditor");
  ASSERT_TRUE(editor);
  // Ctrl+Enter below goes to the focused editor, so focus must be in place first.
  ASSERT_TRUE(waitUntil([&] { return editor->hasActiveFocus(); }));
  QQuickItem* box = editor->parentItem();
  while (box && !box->inherits("QQuickScrollView")) box = box->parentItem();
  ASSERT_TRUE(box);
  const auto linesOf = [&](int n) {
    QStringList lines;
    for (int i = 0; i < n; ++i) lines << QStringLiteral("line %1").arg(i);
    editor->setProperty("text", lines.join('\n'));
    // Lets the bindings update contentHeight and the box height before they are read.
    QCoreApplication::processEvents();
    return std::pair{editor->property("contentHeight").toReal(), box->height()};
  };
  const auto [one, oneBox] = linesOf(1);
  const auto [two, twoBox] = linesOf(2);
  // One line is 1.5 × 16 = 24 px, and the box fits a single line exactly.
  EXPECT_NEAR(two - one, 24, 0.5);
  EXPECT_NEAR(oneBox, one, 0.5);
  const auto [six, sixBox] = linesOf(6);
  EXPECT_NEAR(six - one, 5 * 24, 1);
  EXPECT_NEAR(sixBox, six, 0.5);
  // Past six lines the text keeps growing while the box stays at its six-line height.
  const auto [ten, tenBox] = linesOf(10);
  EXPECT_GT(ten, six);
  EXPECT_NEAR(tenBox, sixBox, 0.5);

  QTest::keyClick(window.get(), Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(window->property("submitted").toStringList().size(), 1);
  editor->setProperty("text", "  ");
  // Whitespace-only text disables Save, so the shortcut adds no submission.
  QTest::keyClick(window.get(), Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(window->property("submitted").toStringList().size(), 1);
}

}  // namespace
}  // namespace velmor::app
