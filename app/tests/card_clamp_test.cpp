// The running app, offscreen, on a narrow window and a wide one: a collapsed
// card of a long dot full of tags in bold, links and, in the search results,
// marks in bold shows fifteen lines, the last ending in an ellipsis, and
// never a sixteenth, on the home list and in the search results.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>

#include <cmath>
#include <string>
#include <vector>

#include "app_start_fixture.h"
#include "data/app_data.h"
#include "item_search.h"
#include "main/app_main.h"
#include "qt_wait.h"
#include "window_touch.h"

namespace velmor::app {
namespace {

using testing::findAll;
using testing::findItem;
using velmor::testing::waitUntil;

std::string repeated(const std::string& unit, std::size_t length) {
  std::string out;
  while (out.size() < length) out += unit;
  return out;
}

// Dots whose lines are wider in bold than in plain text, each many lines
// long at either width; each holds "note" for the search.
const std::vector<std::string>& dots() {
  static const std::vector<std::string> texts = {
      repeated("#meeting note #todo #reading-list word #idea #wochenende ", 3000),
      repeated("#tag www.example.org/path/to/page #another https://links.example.com/a?b=c note ", 3000),
      repeated("Notes on the note that the meeting brought, #note and notebooks, then more. ", 3000),
      repeated("#tag\n#another longer line with #tags and #more #tags, a note\n", 3000),
      repeated("#标签 中文的文字 עברית #תגית Русский #тег 🙂🎉 note #tag العربية ",
               3000),
  };
  return texts;
}

class CardClampTest : public testing::AppStartTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    AppStartTest::SetUp();
    createReturningUser(3);
    ASSERT_EQ(appMain(host), 0);
    window = qobject_cast<QQuickWindow*>(currentWindow());
    ASSERT_NE(window, nullptr);
    ASSERT_NO_FATAL_FAILURE(showAt(window, GetParam(), 844));
    ASSERT_TRUE(waitUntil([&] { return find("homeList") != nullptr; }));
    animations.wait(400);
  }
  void TearDown() override {
    if (window) window->close();
  }

  QQuickItem* find(const char* name) const { return findItem(window->contentItem(), QString::fromLatin1(name)); }

  // The visible cards under `view` of the dots written here, each once it
  // shows its text.
  static std::vector<QQuickItem*> cardsOfDots(QQuickItem* view) {
    std::vector<QQuickItem*> out;
    for (QQuickItem* card : findAll(view, QStringLiteral("memoCard"))) {
      const QString content = card->property("memo").toMap().value(QStringLiteral("content")).toString();
      if (!card->isVisible() || content.isEmpty()) continue;
      for (const std::string& dot : dots()) {
        if (content == QString::fromStdString(dot)) out.push_back(card);
      }
    }
    return out;
  }

  // Every collapsed card of the dots under `view` shows 15 lines of its text,
  // the last ending in an ellipsis, and as high as 15 lines.
  static void expectFifteenLines(const std::vector<QQuickItem*>& cards) {
    for (QQuickItem* card : cards) {
      const QString content = card->property("memo").toMap().value(QStringLiteral("content")).toString();
      SCOPED_TRACE(content.left(40).toStdString());
      ASSERT_FALSE(card->property("expanded").toBool());
      QQuickItem* text = findItem(card, QStringLiteral("memoText"));
      ASSERT_NE(text, nullptr);
      // The lines its rich text takes (a Text of rich text counts none in
      // its lineCount): all as high as the fixed line height but the last,
      // a little less.
      EXPECT_EQ(std::ceil(text->height() / text->property("lineHeight").toReal()), 15)
          << "clamped at " << text->property("clampEnd").toInt() << " at " << text->width() << " px";
      EXPECT_TRUE(text->property("text").toString().contains(QChar(0x2026)));
      QQuickItem* toggle = findItem(card, QStringLiteral("expandToggle"));
      EXPECT_TRUE(toggle && toggle->isVisible());
    }
  }

  // Checks the cards of the dots under `view` while `step` moves it down,
  // until each dot's card has been seen.
  template <class Step>
  void checkAllDown(QQuickItem* view, Step step) {
    QSet<QString> seen;
    for (int moves = 0; moves < 200 && seen.size() < static_cast<qsizetype>(dots().size()); ++moves) {
      const std::vector<QQuickItem*> cards = cardsOfDots(view);
      ASSERT_NO_FATAL_FAILURE(expectFifteenLines(cards));
      for (QQuickItem* card : cards) seen.insert(card->property("memo").toMap().value("content").toString());
      step();
      ASSERT_TRUE(waitUntil([&] {
        animations.wait(16);
        return !view->property("moving").toBool();
      }));
    }
    EXPECT_EQ(seen.size(), static_cast<qsizetype>(dots().size()));
  }

  QQuickWindow* window = nullptr;
};

// The dots on the home list, then found by the search with their marks:
// every card of them shows its 15 lines and no more.
TEST_P(CardClampTest, ACollapsedCardShowsFifteenLinesWhateverItsRuns) {
  for (const std::string& dot : dots()) AppData::store().add(dot, "app");
  QQuickItem* list = find("homeList");
  ASSERT_TRUE(waitUntil([&] { return !cardsOfDots(list).empty(); }));
  animations.wait(400);
  {
    SCOPED_TRACE("home");
    checkAllDown(list, [&] { QTest::keyClick(window, Qt::Key_PageDown); });
  }

  QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(waitUntil([&] {
    QQuickItem* field = find("searchField");
    return field && field->hasActiveFocus();
  }));
  for (const char c : std::string("note")) QTest::keyClick(window, c);
  // The results, once the first card shows its marks.
  QQuickItem* results = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    results = find("searchResults");
    const std::vector<QQuickItem*> cards = results ? cardsOfDots(results) : std::vector<QQuickItem*>{};
    return !cards.empty() &&
           findItem(cards.front(), "memoText")->property("text").toString().contains("font-weight:700");
  }));
  animations.wait(400);
  SCOPED_TRACE("search results");
  checkAllDown(results, [&] { testing::wheelDown(window, animations); });
}

INSTANTIATE_TEST_SUITE_P(Widths, CardClampTest, ::testing::Values(390, 1200),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

}  // namespace
}  // namespace velmor::app
