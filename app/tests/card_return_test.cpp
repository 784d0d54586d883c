// The running app, offscreen, driven by mouse events, on a narrow window and
// a wide one: a home card expanded before its dot leaves the list (Delete)
// comes back collapsed, whether the toast's Undo or the Trash's Restore
// brings it back, while an expanded card that stays in the list keeps its
// state through the changes around it. The list hands the items of rows it
// lets go to other rows: none of them shows another dot's state.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "app_start_fixture.h"
#include "ds/components/ds_toast.h"
#include "item_search.h"
#include "main/app_main.h"
#include "qt_wait.h"
#include "window_touch.h"

namespace velmor::app {
namespace {

using testing::findAll;
using testing::findItem;
using testing::tap;
using velmor::testing::waitUntil;

// Dot i of the fixture ("memo i"; the newest, 12, stands first).
std::string idOf(int i) {
  char id[40];
  std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", i);
  return id;
}

// The window's width.
class CardReturnTest : public testing::AppStartTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    AppStartTest::SetUp();
    createReturningUser(kDots);
    // Every dot long enough for the toggle, so that a card showing the state
    // of another dot shows it.
    std::string lines;
    for (int i = 1; i <= 20; ++i) lines += "line " + std::to_string(i) + "\n";
    const std::string db = (dir.path() + "/groups/group.brisvander.velmor.past/Velmor.db").toStdString();
    for (int i = 1; i <= kDots; ++i) {
      velmor::testing::DbFixture::exec(db, "UPDATE MemoTable SET content = 'memo " + std::to_string(i) + "\n" + lines +
                                               "' WHERE id = '" + idOf(i) + "'");
    }
    ASSERT_EQ(appMain(host), 0);
    window = qobject_cast<QQuickWindow*>(currentWindow());
    ASSERT_NE(window, nullptr);
    ASSERT_NO_FATAL_FAILURE(showAt(window, GetParam(), 1300));  // the first two cards in view, the list not scrolled
    list = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (list = findItem(window->contentItem(), "homeList")) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return list->property("count").toInt() == kDots; }));
    animations.wait(400);
  }
  void TearDown() override {
    if (window) window->close();
  }

  static constexpr int kDots = 12;

  // The items of the list's rows (those it has made, in view or near it).
  std::vector<QQuickItem*> rowItems() {
    std::vector<QQuickItem*> items;
    for (int row = 0; row < list->property("count").toInt(); ++row) {
      QQuickItem* item = nullptr;
      QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, row));
      if (item && item->isVisible()) items.push_back(item);
    }
    return items;
  }
  // The card of the dot `id` in the home list, or null while it has none.
  QQuickItem* cardOf(const std::string& id) {
    for (QQuickItem* item : rowItems()) {
      if (item->property("memoId").toString().toStdString() == id) return findItem(item, "memoCard");
    }
    return nullptr;
  }
  // What the card's toggle says ("Expand" or "Collapse").
  std::string toggleText(QQuickItem* card) {
    return findItem(card, "expandToggle")->property("text").toString().toStdString();
  }
  // The dots whose cards show expanded.
  std::set<std::string> expandedCards() {
    std::set<std::string> ids;
    for (QQuickItem* item : rowItems()) {
      if (toggleText(findItem(item, "memoCard")) == "Collapse")
        ids.insert(item->property("memoId").toString().toStdString());
    }
    return ids;
  }
  // The dots whose cards show their swipe actions.
  std::set<std::string> openCards() {
    std::set<std::string> ids;
    for (QQuickItem* item : rowItems()) {
      const QList<QQuickItem*> actions = findAll(item, QStringLiteral("swipeAction"));
      if (std::any_of(actions.begin(), actions.end(), [](QQuickItem* a) { return a->isVisible(); }))
        ids.insert(item->property("memoId").toString().toStdString());
    }
    return ids;
  }

  void expand(const std::string& id) {
    QQuickItem* card = cardOf(id);
    ASSERT_NE(card, nullptr);
    tap(window, findItem(card, "expandToggle"));
    ASSERT_TRUE(waitUntil([&] { return toggleText(card) == "Collapse"; }));
    animations.wait(300);
  }

  // A left drag on the card: its actions show.
  QList<QQuickItem*> openByHand(QQuickItem* card) {
    testing::drag(window, findItem(card, "memoText"), -180);
    QList<QQuickItem*> actions;
    EXPECT_TRUE(waitUntil([&] {
      actions = findAll(card, QStringLiteral("swipeAction"));
      return actions.size() == 4 && actions.last()->isVisible();
    }));
    animations.wait(300);
    return actions;
  }

  // The card's Delete button; the toast then shows.
  void deleteByHand(const std::string& id) {
    QQuickItem* card = cardOf(id);
    ASSERT_NE(card, nullptr);
    const QList<QQuickItem*> actions = openByHand(card);
    ASSERT_EQ(actions.size(), 4);
    tap(window, actions.last());  // annotate, pin, share, delete
    ASSERT_TRUE(waitUntil([&] { return cardOf(id) == nullptr && list->property("count").toInt() == 11; }));
    ASSERT_TRUE(waitUntil([] { return DSToastState::instance().shown(); }));
    animations.wait(400);
  }

  void undoInTheToast() {
    auto* undo = findItem(window->contentItem(), "dsToastAction");
    ASSERT_NE(undo, nullptr);
    ASSERT_TRUE(waitUntil([&] { return undo->isVisible(); }));
    tap(window, undo);
  }

  void restoreFromTheTrash() {
    auto* host = findItem(window->contentItem(), "stackedSheetHost");
    ASSERT_NE(host, nullptr);
    tap(window, findItem(window->contentItem(), "settingsButton"));
    ASSERT_TRUE(waitUntil([&] { return host->property("sheetShown").toBool(); }));
    animations.wait(400);
    tap(window, findItem(window->contentItem(), "settingsTrash"));
    QQuickItem* restore = nullptr;
    ASSERT_TRUE(waitUntil([&] {
      restore = findItem(window->contentItem(), "trashRestore");
      return restore && restore->isVisible();
    }));
    animations.wait(600);
    tap(window, restore);
    ASSERT_TRUE(waitUntil([&] {
      return findItem(window->contentItem(), "trashEmpty") &&
             findItem(window->contentItem(), "trashEmpty")->isVisible();
    }));
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return findItem(window->contentItem(), "trashPage") == nullptr; }));
    animations.wait(400);
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !host->property("sheetShown").toBool(); }));
    animations.wait(400);
  }

  QQuickWindow* window = nullptr;
  QQuickItem* list = nullptr;
};

TEST_P(CardReturnTest, ADotBroughtBackIsANewCollapsedCardWhileACardThatStaysKeepsItsState) {
  struct Way {
    const char* name;
    std::function<void()> bringBack;
  };
  const Way ways[] = {
      {"Undo in the toast", [this] { undoInTheToast(); }},
      {"Restore in the Trash", [this] { restoreFromTheTrash(); }},
  };
  const std::string leaving = idOf(12), staying = idOf(11);
  expand(staying);
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    expand(leaving);
    EXPECT_EQ(expandedCards(), (std::set<std::string>{leaving, staying}));
    deleteByHand(leaving);
    // The card below moved up into its place and is still expanded; no
    // other card took the state of the one that left.
    ASSERT_NE(cardOf(staying), nullptr);
    EXPECT_EQ(expandedCards(), std::set<std::string>{staying});
    way.bringBack();
    ASSERT_TRUE(waitUntil([&] { return cardOf(leaving) != nullptr && list->property("count").toInt() == kDots; }));
    animations.wait(400);
    QQuickItem* card = cardOf(leaving);
    EXPECT_FALSE(card->property("expanded").toBool());
    EXPECT_EQ(toggleText(card), "Expand");
    EXPECT_EQ(openCards(), std::set<std::string>{});
    EXPECT_EQ(expandedCards(), std::set<std::string>{staying});
  }
}

// Scrolled far away, a row lets its item go, and the list hands it to the
// rows further on: they show their own dots folded, their actions closed.
// Scrolled back, the dot that stayed in the list shows expanded again, on
// whichever item it gets; its actions, left open, are closed.
TEST_P(CardReturnTest, AnExpandedCardScrolledAwayAndBackStaysExpandedAndNowhereElse) {
  const std::string second = idOf(11);  // not the list's current row, which it never lets go
  const std::set<std::string> onlyIt{second}, none{};
  expand(second);
  openByHand(cardOf(second));
  ASSERT_EQ(openCards(), onlyIt);
  // Only its own card, while it has one, shows its state.
  const auto onlyItsOwn = [&](const char* way, int notch) {
    const std::set<std::string> expanded = expandedCards(), open = openCards();
    EXPECT_TRUE(expanded == none || expanded == onlyIt) << way << " notch " << notch << ": " << *expanded.begin();
    EXPECT_TRUE(open == none || open == onlyIt) << way << " notch " << notch << ": " << *open.begin();
  };
  int notches = 0;
  for (; cardOf(second) && notches < 60; ++notches) {
    testing::wheelDown(window, animations);
    animations.wait(100);
    onlyItsOwn("down", notches);
  }
  ASSERT_EQ(cardOf(second), nullptr) << "still made after " << notches << " notches";
  // On: the rows that get an item show their own dots.
  for (int more = 0; more < 15; ++more) {
    testing::wheelDown(window, animations);
    animations.wait(100);
    EXPECT_EQ(expandedCards(), none) << "notch " << more;
    EXPECT_EQ(openCards(), none) << "notch " << more;
  }
  for (int back = 0; back < 200 && !list->property("atYBeginning").toBool(); ++back) {
    testing::wheelUp(window, animations);
    animations.wait(100);
    onlyItsOwn("up", back);
  }
  ASSERT_TRUE(waitUntil([&] { return cardOf(second) != nullptr; }));
  animations.wait(300);
  EXPECT_EQ(toggleText(cardOf(second)), "Collapse");
  EXPECT_EQ(expandedCards(), onlyIt);
  EXPECT_EQ(openCards(), none);
}

INSTANTIATE_TEST_SUITE_P(Width, CardReturnTest, ::testing::Values(390, 1200),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "_px"; });

}  // namespace
}  // namespace velmor::app
