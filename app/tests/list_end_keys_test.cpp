// The running app, offscreen, driven by its keys on a narrow window and a
// wide one: End and Ctrl+End reach the home list's end, Home and Ctrl+Home
// its top, at once, with a long dot expanded in a card between other dots
// (a list that knows the heights only of the rows it has made).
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

  // The item of row `row` of the home list, or null while it has none.
  QQuickItem* rowItem(int row) const {
    QQuickItem* item = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, row));
    return item && item->isVisible() ? item : nullptr;
  }
  int rows() const { return list->property("count").toInt(); }

  // The card of the dot `id` in the home list, or null while it has none.
  QQuickItem* cardOf(const std::string& id) const {
    for (int row = 0; row < rows(); ++row) {
      QQuickItem* item = rowItem(row);
      if (item && item->property("memoId").toString().toStdString() == id) return findItem(item, "memoCard");
    }
    return nullptr;
  }

  // A new dot of `text`, its card on top of the home list.
  std::string addDot(const std::string& text) {
    const std::string id = AppData::store().add(text, "app").id();
    EXPECT_TRUE(waitUntil([&] { return cardOf(id) != nullptr; }));
    animations.wait(400);
    return id;
  }

  // Whether `item` stands wholly within what the list shows.
  bool onScreen(QQuickItem* item) const {
    if (!item) return false;
    const QRectF view = sceneRect(list);
    const QRectF shown = sceneRect(item);
    return shown.top() >= view.top() - 0.5 && shown.bottom() <= view.bottom() + 0.5;
  }

  QQuickWindow* window = nullptr;
  QQuickItem* list = nullptr;
};

// The long dot's card expanded with three dots above it and two below; End
// shows the last dot above the "+" button's room and the card's Collapse, at
// once, and Home the list's top.
TEST_P(ListEndKeysTest, EndAndHomeReachTheListsEndsPastALongExpandedCard) {
  const struct {
    const char* name;
    std::string text;
  } texts[] = {
      {"2 MiB of prose", longProse()},
      {"100,000 empty lines", "The first line" + std::string(100000, '\n') + "The last line"},
  };
  for (const auto& t : texts) {
    SCOPED_TRACE(t.name);
    const std::string id = addDot(t.text);
    const auto toggle = [&]() -> QQuickItem* {
      QQuickItem* card = cardOf(id);
      return card ? findItem(card, "expandToggle") : nullptr;
    };
    ASSERT_NE(toggle(), nullptr);
    tap(window, toggle());
    ASSERT_TRUE(waitUntil([&] { return cardOf(id) && cardOf(id)->property("expanded").toBool(); }));
    std::vector<std::string> added = {id};
    for (int i = 0; i < 3; ++i) added.push_back(addDot("A dot above the long one, " + std::to_string(i)));

    const auto number = [&](const char* name) { return list->property(name).toDouble(); };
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
      // Where one press leaves the list once the rows made there settled.
      animations.wait(300);
      if (toEnd) {
        QQuickItem* last = rowItem(rows() - 1);
        ASSERT_TRUE(onScreen(last)) << "list at " << number("contentY");
        EXPECT_NEAR(sceneRect(last).bottom(), sceneRect(list).bottom() - number("bottomMargin"), 1);
        EXPECT_TRUE(onScreen(toggle())) << "list at " << number("contentY");
      } else {
        EXPECT_TRUE(onScreen(rowItem(0))) << "list at " << number("contentY");
        EXPECT_NEAR(number("contentY"), number("originY") - number("topMargin"), 0.5);
      }
    }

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

INSTANTIATE_TEST_SUITE_P(Widths, ListEndKeysTest, ::testing::Values(390, 1200),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "px"; });

}  // namespace
}  // namespace velmor::app
