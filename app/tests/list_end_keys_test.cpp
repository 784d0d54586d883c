// The running app, offscreen, driven by its keys on a narrow window and a
// wide one: End and Ctrl+End reach the end of the home list, of the search
// results and of the detail screen, Home and Ctrl+Home their top, at once,
// with a long dot expanded in a card between other dots (lists that know the
// heights only of the rows they have made, and a card as high as its whole
// text).
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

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

using testing::findItem;
using testing::sceneRect;
using testing::tap;
using velmor::testing::waitUntil;

// 2 MiB of prose in paragraphs, as a pasted book would be.
std::string longProse() {
  const std::string unit = "A long pasted text goes on and on, line after line, with #words and www.links.org ";
  std::string text;
  for (int n = 1; text.size() + unit.size() < 2 * 1024 * 1024; ++n) {
    text += unit;
    if (n % 8 == 0) text += '\n';
  }
  return text;
}

struct LongText {
  const char* name;
  std::string text;
};
// The long texts a card is expanded with: prose, and empty lines.
std::vector<LongText> longTexts() {
  return {{"2 MiB of prose", longProse()},
          {"100,000 empty lines", "The first line" + std::string(100000, '\n') + "The last line"}};
}

class ListEndKeysTest : public testing::AppStartTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    AppStartTest::SetUp();
    createReturningUser(2);
    ASSERT_EQ(appMain(host), 0);
    window = qobject_cast<QQuickWindow*>(currentWindow());
    ASSERT_NE(window, nullptr);
    ASSERT_NO_FATAL_FAILURE(showAt(window, GetParam(), 844));
    ASSERT_TRUE(waitUntil([&] { return (list = findItem(window->contentItem(), "homeList")) != nullptr; }));
    animations.wait(400);
  }
  void TearDown() override {
    if (window) window->close();
  }

  // The item of row `row` of `view` (the home list by default), or null
  // while it has none.
  QQuickItem* rowItem(int row, QQuickItem* view = nullptr) const {
    QQuickItem* item = nullptr;
    QMetaObject::invokeMethod(view ? view : list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, row));
    return item && item->isVisible() ? item : nullptr;
  }
  int rows(QQuickItem* view = nullptr) const { return (view ? view : list)->property("count").toInt(); }

  // The card of the dot `id` in `view` (the home list by default), or null
  // while it has none.
  QQuickItem* cardOf(const std::string& id, QQuickItem* view = nullptr) const {
    for (int row = 0; row < rows(view); ++row) {
      QQuickItem* item = rowItem(row, view);
      if (item && item->property("memoId").toString().toStdString() == id)
        return item->objectName() == QLatin1String("memoCard") ? item : findItem(item, "memoCard");
    }
    return nullptr;
  }
  // The Expand / Collapse of that card.
  QQuickItem* toggleOf(const std::string& id, QQuickItem* view = nullptr) const {
    QQuickItem* card = cardOf(id, view);
    return card ? findItem(card, "expandToggle") : nullptr;
  }

  // A new dot of `text`, its card on top of the home list.
  std::string addDot(const std::string& text) {
    const std::string id = AppData::store().add(text, "app").id();
    EXPECT_TRUE(waitUntil([&] { return cardOf(id) != nullptr; }));
    animations.wait(400);
    return id;
  }

  // Whether `item` stands wholly within what `view` (the home list by
  // default) shows.
  bool onScreen(QQuickItem* item, QQuickItem* view = nullptr) const {
    if (!item) return false;
    const QRectF shownBy = sceneRect(view ? view : list);
    const QRectF shown = sceneRect(item);
    return shown.top() >= shownBy.top() - 0.5 && shown.bottom() <= shownBy.bottom() + 0.5;
  }

  // End and Home, with Ctrl and without, on `view` with the long dot `id`
  // expanded in it: End shows the last row at the end of the list's room and
  // the card's Collapse, Home the list's top, at once (animation time only
  // for the rows made there to settle).
  void expectKeysReachTheEnds(QQuickItem* view, const std::string& id) {
    const auto number = [&](const char* name) { return view->property(name).toDouble(); };
    const struct {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
    } presses[] = {{Qt::Key_End, Qt::NoModifier},
                   {Qt::Key_Home, Qt::NoModifier},
                   {Qt::Key_End, Qt::ControlModifier},
                   {Qt::Key_Home, Qt::ControlModifier}};
    for (const auto& press : presses) {
      const bool toEnd = press.key == Qt::Key_End;
      SCOPED_TRACE(std::string(press.modifiers ? "Ctrl+" : "") + (toEnd ? "End" : "Home"));
      QTest::keyClick(window, press.key, press.modifiers);
      animations.wait(300);
      if (toEnd) {
        QQuickItem* last = rowItem(rows(view) - 1, view);
        ASSERT_TRUE(onScreen(last, view)) << "list at " << number("contentY");
        EXPECT_NEAR(sceneRect(last).bottom(), sceneRect(view).bottom() - number("bottomMargin"), 1);
        EXPECT_TRUE(onScreen(toggleOf(id, view), view)) << "list at " << number("contentY");
      } else {
        EXPECT_TRUE(onScreen(rowItem(0, view), view)) << "list at " << number("contentY");
        EXPECT_NEAR(number("contentY"), number("originY") - number("topMargin"), 0.5);
      }
    }
  }

  QQuickWindow* window = nullptr;
  QQuickItem* list = nullptr;
};

// The long dot's card expanded with three dots above it and two below; End
// shows the last dot above the "+" button's room and the card's Collapse, at
// once, and Home the list's top.
TEST_P(ListEndKeysTest, EndAndHomeReachTheListsEndsPastALongExpandedCard) {
  for (const LongText& t : longTexts()) {
    SCOPED_TRACE(t.name);
    const std::string id = addDot(t.text);
    const auto toggle = [&] { return toggleOf(id); };
    ASSERT_NE(toggle(), nullptr);
    tap(window, toggle());
    ASSERT_TRUE(waitUntil([&] { return cardOf(id) && cardOf(id)->property("expanded").toBool(); }));
    std::vector<std::string> added = {id};
    for (int i = 0; i < 3; ++i) added.push_back(addDot("A dot above the long one, " + std::to_string(i)));

    ASSERT_NO_FATAL_FAILURE(expectKeysReachTheEnds(list, id));

    // At the end, the card's Collapse folds it.
    QTest::keyClick(window, Qt::Key_End);
    animations.wait(300);
    ASSERT_TRUE(onScreen(toggle()));
    tap(window, toggle());
    ASSERT_TRUE(waitUntil([&] { return cardOf(id) && !cardOf(id)->property("expanded").toBool(); }));

    // The dots of this text go, for the next.
    QTest::keyClick(window, Qt::Key_Home);
    for (const std::string& dot : added) AppData::store().moveToTrash(dot);
    ASSERT_TRUE(waitUntil([&] { return rows() == 2; }));
    animations.wait(400);
  }
}

// The same in the search results: the long dot and dots above and below it
// found by a word they share, the long one expanded among them.
TEST_P(ListEndKeysTest, EndAndHomeReachTheEndsOfSearchResultsPastALongExpandedCard) {
  for (const LongText& t : longTexts()) {
    SCOPED_TRACE(t.name);
    std::vector<std::string> added;
    for (int i = 0; i < 3; ++i) added.push_back(addDot("A zanzibar dot below the long one, " + std::to_string(i)));
    const std::string id = addDot("zanzibar " + t.text);
    added.push_back(id);
    for (int i = 0; i < 3; ++i) added.push_back(addDot("A zanzibar dot above the long one, " + std::to_string(i)));

    QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
    QQuickItem* field = nullptr;
    ASSERT_TRUE(waitUntil([&] {
      field = findItem(window->contentItem(), "searchField");
      return field && field->hasActiveFocus();
    }));
    for (const char c : std::string("zanzibar")) QTest::keyClick(window, c);
    QQuickItem* results = nullptr;
    ASSERT_TRUE(waitUntil([&] {
      results = findItem(window->contentItem(), "searchResults");
      return results && rows(results) == 7 && cardOf(id, results);
    }));
    animations.wait(400);
    // Its Expand, paged to while it is below the list.
    const auto toggle = [&] { return toggleOf(id, results); };
    for (int page = 0; page < 10 && toggle() && !onScreen(toggle(), results); ++page) {
      QTest::keyClick(window, Qt::Key_PageDown);
      animations.wait(300);
    }
    ASSERT_TRUE(onScreen(toggle(), results));
    tap(window, toggle());
    ASSERT_TRUE(waitUntil([&] { return cardOf(id, results) && cardOf(id, results)->property("expanded").toBool(); }));
    // Home and End are the list's once the field lets the focus go.
    QTest::keyClick(window, Qt::Key_Tab);
    ASSERT_TRUE(waitUntil([&] { return !field->hasActiveFocus(); }));
    ASSERT_NO_FATAL_FAILURE(expectKeysReachTheEnds(results, id));

    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return findItem(window->contentItem(), "searchPage") == nullptr; }));
    for (const std::string& dot : added) AppData::store().moveToTrash(dot);
    ASSERT_TRUE(waitUntil([&] { return rows() == 2; }));
    animations.wait(400);
  }
}

// The detail screen of the long dot, its text in the list's header: End
// shows the text's last line, Home its top.
TEST_P(ListEndKeysTest, EndAndHomeReachTheEndsOfTheDetailScreenOfALongDot) {
  for (const LongText& t : longTexts()) {
    SCOPED_TRACE(t.name);
    const std::string id = addDot(t.text + "\nThe closing words");
    QQuickItem* card = cardOf(id);
    ASSERT_NE(card, nullptr);
    QTest::mouseClick(window, Qt::LeftButton, {}, card->mapToScene(QPointF(card->width() / 2, 30)).toPoint());
    QQuickItem* page = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (page = findItem(window->contentItem(), "noteDetailPage")) != nullptr; }));
    animations.wait(600);
    QQuickItem* view = findItem(page, "detailList");
    ASSERT_NE(view, nullptr);
    // Whether `item`'s bottom (or top) stands within what the list shows.
    const auto within = [&](QQuickItem* item, bool bottom) {
      const QRectF shown = sceneRect(view);
      const double y = bottom ? sceneRect(item).bottom() : sceneRect(item).top();
      return y > shown.top() - 0.5 && y < shown.bottom() + 0.5;
    };
    const auto closingWordsShown = [&] {
      for (QQuickItem* pieces : testing::findAll(page, "memoPieces"))
        for (QQuickItem* piece : pieces->childItems())
          if (piece->property("text").toString().contains(QLatin1String("The closing words")))
            return within(piece, true);
      return false;
    };
    const auto number = [&](const char* name) { return view->property(name).toDouble(); };
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
      SCOPED_TRACE(modifiers ? "with Ctrl" : "");
      QTest::keyClick(window, Qt::Key_End, modifiers);
      animations.wait(300);
      EXPECT_TRUE(closingWordsShown()) << "list at " << number("contentY");
      EXPECT_NEAR(number("contentY"),
                  number("originY") + number("contentHeight") + number("bottomMargin") - view->height(), 0.5);
      QTest::keyClick(window, Qt::Key_Home, modifiers);
      animations.wait(300);
      EXPECT_NEAR(number("contentY"), number("originY") - number("topMargin"), 0.5);
      EXPECT_TRUE(within(findItem(page, "detailRootCard"), false));
    }

    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return findItem(window->contentItem(), "noteDetailPage") == nullptr; }));
    AppData::store().moveToTrash(id);
    ASSERT_TRUE(waitUntil([&] { return rows() == 2; }));
    animations.wait(400);
  }
}

INSTANTIATE_TEST_SUITE_P(Widths, ListEndKeysTest, ::testing::Values(390, 1200),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "px"; });

}  // namespace
}  // namespace velmor::app
