// The running app, offscreen, driven by mouse events: a home card expanded
// before its dot leaves the list (Delete) comes back collapsed, whether the
// toast's Undo or the Trash's Restore brings it back, while an expanded card
// that stays in the list keeps its state through the changes around it.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>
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

class CardReturnTest : public testing::AppStartTest {
 protected:
  void SetUp() override {
    AppStartTest::SetUp();
    createReturningUser(12);
    // Two dots long enough for the toggle: the first row and the second.
    std::string lines;
    for (int i = 1; i <= 40; ++i) lines += "line " + std::to_string(i) + "\n";
    const std::string db = (dir.path() + "/groups/group.brisvander.velmor.past/Velmor.db").toStdString();
    for (int i : {12, 11}) {
      velmor::testing::DbFixture::exec(db, "UPDATE MemoTable SET content = 'memo " + std::to_string(i) + "\n" + lines +
                                               "' WHERE id = '" + idOf(i) + "'");
    }
    ASSERT_EQ(appMain(host), 0);
    window = qobject_cast<QQuickWindow*>(currentWindow());
    ASSERT_NE(window, nullptr);
    window->resize(390, 1300);  // both long cards in view, the list not scrolled
    list = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (list = findItem(window->contentItem(), "homeList")) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return list->property("count").toInt() == 12; }));
    animations.wait(400);
  }
  void TearDown() override {
    if (window) window->close();
  }

  // The card of the dot `id` in the home list, or null while it has none.
  QQuickItem* cardOf(const std::string& id) {
    for (int row = 0; row < list->property("count").toInt(); ++row) {
      QQuickItem* item = nullptr;
      QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, row));
      if (item && item->isVisible() && item->property("memoId").toString().toStdString() == id)
        return findItem(item, "memoCard");
    }
    return nullptr;
  }
  // What the card's toggle says ("Expand" or "Collapse").
  QString toggleText(QQuickItem* card) { return findItem(card, "expandToggle")->property("text").toString(); }

  void expand(const std::string& id) {
    QQuickItem* card = cardOf(id);
    ASSERT_NE(card, nullptr);
    tap(window, findItem(card, "expandToggle"));
    ASSERT_TRUE(waitUntil([&] { return toggleText(card) == QStringLiteral("Collapse"); }));
    animations.wait(300);
  }

  // A left drag on the card, then its Delete button; the toast then shows.
  void deleteByHand(const std::string& id) {
    QQuickItem* card = cardOf(id);
    ASSERT_NE(card, nullptr);
    testing::drag(window, findItem(card, "memoText"), -180);
    QList<QQuickItem*> actions;
    ASSERT_TRUE(waitUntil([&] {
      actions = findAll(card, QStringLiteral("swipeAction"));
      return actions.size() == 4 && actions.last()->isVisible();
    }));
    animations.wait(300);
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

TEST_F(CardReturnTest, ADotBroughtBackIsANewCollapsedCardWhileACardThatStaysKeepsItsState) {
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
    deleteByHand(leaving);
    // The card below moved up into its place and is still expanded.
    ASSERT_NE(cardOf(staying), nullptr);
    EXPECT_EQ(toggleText(cardOf(staying)), QStringLiteral("Collapse"));
    way.bringBack();
    ASSERT_TRUE(waitUntil([&] { return cardOf(leaving) != nullptr && list->property("count").toInt() == 12; }));
    animations.wait(400);
    QQuickItem* card = cardOf(leaving);
    EXPECT_FALSE(card->property("expanded").toBool());
    EXPECT_EQ(toggleText(card), QStringLiteral("Expand"));
    EXPECT_EQ(toggleText(cardOf(staying)), QStringLiteral("Collapse"));
  }
}

}  // namespace
}  // namespace velmor::app
