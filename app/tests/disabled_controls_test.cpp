// The running app, offscreen: whatever a sheet, a dialog, a menu or a later
// page covers takes no input, and a screen reader hears every control of it
// as disabled, whatever stands it in the tree (a button, a switch, the
// carousel's card, a card's "Expand"), and its press or toggle does nothing;
// the covering's own controls read as enabled all along, and once the
// covering has gone what it covered reads as enabled again and acts. (That
// a screen reader hears each of these changes, host/tests/
// accessibility_bus_test.sh tries over the real bus.)
#include <gtest/gtest.h>

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "accessible_control/accessible_control.h"
#include "app_start_fixture.h"
#include "item_search.h"
#include "main/app_main.h"
#include "qt_wait.h"
#include "util/app_settings.h"
#include "velmor_data/memo_store.h"
#include "window_touch.h"

namespace velmor::app {
namespace {

using testing::findItem;
using velmor::testing::waitUntil;

// A control as a screen reader meets it: the element of `role` in the item
// named `name` (the item itself or one inside it).
struct Control {
  const char* name;
  QAccessible::Role role;
};

class DisabledControlsTest : public testing::AppStartTest {
 protected:
  QQuickItem* find(const char* name) const { return findItem(window->contentItem(), QString::fromLatin1(name)); }

  bool settles() {
    auto* stack = find("navigator");
    const bool idle = stack && waitUntil([&] { return !stack->property("busy").toBool(); });
    animations.wait(500);
    return idle;
  }

  // The element of `control`, taken while it is shown; a screen reader keeps
  // an element it has met, so the same one is asked once the control is
  // covered, hidden under a later page as well.
  QAccessibleInterface* elementOf(const Control& control) const {
    std::function<QAccessibleInterface*(QQuickItem*)> within = [&](QQuickItem* item) -> QAccessibleInterface* {
      if (item->inherits("velmor::platform::AccessibleControl")) {
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(item);
        if (element && element->role() == control.role) return element;
      }
      for (QQuickItem* child : item->childItems()) {
        if (QAccessibleInterface* found = within(child)) return found;
      }
      return nullptr;
    };
    for (QQuickItem* item : testing::findAll(window->contentItem(), QString::fromLatin1(control.name))) {
      if (!item->isVisible()) continue;
      if (QAccessibleInterface* found = within(item)) return found;
    }
    return nullptr;
  }

  // The first item named `name` that shows.
  QQuickItem* shown(const char* name) const {
    for (QQuickItem* item : testing::findAll(window->contentItem(), QString::fromLatin1(name))) {
      if (item->isVisible()) return item;
    }
    return nullptr;
  }

  void tapOn(const char* name) {
    QQuickItem* item = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (item = shown(name)) != nullptr; })) << name;
    testing::tap(window, item);
  }
  void waitFor(const char* name, bool shown) {
    ASSERT_TRUE(waitUntil([&] { return (find(name) != nullptr) == shown; })) << name << (shown ? " shown" : " gone");
    ASSERT_TRUE(settles());
  }

  QQuickWindow* window = nullptr;
};

TEST_F(DisabledControlsTest, WhatASheetADialogAMenuOrALaterPageCoversReadsAsDisabledAndDoesNothing) {
  createReturningUser(12);
  ASSERT_EQ(appMain(host), 0);
  window = qobject_cast<QQuickWindow*>(currentWindow());
  ASSERT_NE(window, nullptr);
  window->resize(390, 900);
  // A dot of more lines than a card shows: its card has "Expand". A dot in
  // the Trash: its page has rows to restore and to delete.
  std::string longDot = "a long one";
  for (int line = 0; line < 20; ++line) longDot += "\nline";
  AppData::store().add(longDot, "app");
  AppData::store().moveToTrash(AppData::store().add("thrown away", "app").id());
  ASSERT_TRUE(waitUntil([&] { return find("pastIdeaCarousel") && find("expandToggle"); }));
  ASSERT_TRUE(settles());

  const auto tap = [&](const char* name, const char* shows) {
    return [=, this] {
      tapOn(name);
      waitFor(shows, true);
    };
  };
  // A click on the first card of the home list: a right-click opens its
  // menu, a left one its page.
  const auto clickFirstCard = [&](Qt::MouseButton button, const char* shows) {
    return [=, this] {
      QQuickItem* card = nullptr;
      ASSERT_TRUE(waitUntil([&] { return (card = testing::firstInside(find("homeList"), "memoCard")); }));
      QTest::mouseClick(window, button, {}, testing::centreOf(card));
      waitFor(shows, true);
    };
  };
  const auto settings = tap("settingsButton", "settingsPage");
  const auto closeSettings = [&] {
    tapOn("settingsDone");
    waitFor("settingsPage", false);
  };
  const auto key = [&](Qt::Key k, const char* goes) {
    return [=, this] {
      QTest::keyClick(window, k);
      waitFor(goes, false);
    };
  };
  const auto prefOn = [&](const char* pref, bool absent) {
    return [=, this] { return prefs.getBool(QString::fromLatin1(pref)).value_or(absent); };
  };
  const std::vector<Control> home = {{"settingsButton", QAccessible::Button},
                                     {"insightsButton", QAccessible::Button},
                                     {"carouselCardAccessible", QAccessible::Button},
                                     {"expandToggleAccessible", QAccessible::Button},
                                     {"fab", QAccessible::Button}};
  const std::vector<Control> settingsControls = {{"settingsAutoPaste", QAccessible::CheckBox},
                                                 {"settingsFormerMe", QAccessible::CheckBox},
                                                 {"settingsTrash", QAccessible::Button},
                                                 {"settingsDone", QAccessible::Button}};
  const std::vector<Control> trash = {{"trashRestore", QAccessible::Button}, {"trashPurgeOne", QAccessible::Button}};
  const struct {
    const char* covering;
    std::function<void()> reach;  // the screen that gets covered, from home
    std::vector<Control> covered;
    std::function<void()> cover;
    Control own;  // a control of the covering
    // A covered control pressed (or toggled) through the bus, and whether
    // what it does happened.
    Control pressed;
    QString action;
    std::function<bool()> happened;
    std::function<void()> uncover;
    std::function<void()> leave;  // back to home
    // Set where the press (or toggle) is tried again once uncovered: puts
    // back what it did.
    std::function<void()> undo = {};
  } coverings[] = {
      {"the Settings sheet over home",
       {},
       home,
       settings,
       {"settingsAutoPaste", QAccessible::CheckBox},
       {"insightsButton", QAccessible::Button},
       QAccessibleActionInterface::pressAction(),
       [&] { return find("insightsPage") != nullptr; },
       closeSettings,
       {}},
      {"the capture sheet over home",
       {},
       home,
       tap("fab", "editor"),
       {"closeButton", QAccessible::Button},
       {"settingsButton", QAccessible::Button},
       QAccessibleActionInterface::pressAction(),
       [&] { return find("settingsPage") != nullptr; },
       [&] {
         tapOn("closeButton");
         waitFor("editor", false);
       },
       {}},
      {"a context menu over home",
       {},
       home,
       clickFirstCard(Qt::RightButton, "contextMenuPanel"),
       {"contextMenuPanel", QAccessible::MenuItem},
       {"settingsButton", QAccessible::Button},
       QAccessibleActionInterface::pressAction(),
       [&] { return find("settingsPage") != nullptr; },
       key(Qt::Key_Escape, "contextMenuPanel"),
       {}},
      {"a page pushed over home",
       {},
       home,
       clickFirstCard(Qt::LeftButton, "noteDetailPage"),
       {"detailMore", QAccessible::Button},
       {"settingsButton", QAccessible::Button},
       QAccessibleActionInterface::pressAction(),
       [&] { return find("settingsPage") != nullptr; },
       key(Qt::Key_Escape, "noteDetailPage"),
       {}},
      {"the paste guide over the Settings sheet",
       settings,
       settingsControls,
       tap("settingsPasteInfo", "pasteGuideSheet"),
       {"pasteGuideOpen", QAccessible::Button},
       {"settingsAutoPaste", QAccessible::CheckBox},
       QAccessibleActionInterface::toggleAction(),
       prefOn(prefkeys::kAutoPaste, false),
       key(Qt::Key_Escape, "pasteGuideSheet"),
       closeSettings,
       // Turned on, auto paste shows the guide again.
       [&] {
         waitFor("pasteGuideSheet", true);
         key(Qt::Key_Escape, "pasteGuideSheet")();
       }},
      {"the Trash pushed over the Settings sheet",
       settings,
       settingsControls,
       tap("settingsTrash", "trashPage"),
       {"trashRestore", QAccessible::Button},
       {"settingsFormerMe", QAccessible::CheckBox},
       QAccessibleActionInterface::toggleAction(),
       [&, on = prefOn(prefkeys::kPastToday, true)] { return !on(); },
       key(Qt::Key_Escape, "trashPage"),
       closeSettings,
       [] {}},
      {"a confirm dialog over the Trash",
       [&] {
         settings();
         tapOn("settingsTrash");
         waitFor("trashPage", true);
       },
       trash,
       tap("trashPurgeOne", "confirmDialogConfirm"),
       {"confirmDialogCancel", QAccessible::Button},
       {"trashRestore", QAccessible::Button},
       QAccessibleActionInterface::pressAction(),
       [&] { return AppData::store().listTrash().empty(); },
       [&] {
         tapOn("confirmDialogCancel");
         waitFor("confirmDialogConfirm", false);
       },
       [&] {
         key(Qt::Key_Escape, "trashPage")();
         closeSettings();
       }},
  };
  for (const auto& c : coverings) {
    SCOPED_TRACE(c.covering);
    if (c.reach) c.reach();
    std::vector<QAccessibleInterface*> covered;
    for (const Control& control : c.covered) {
      QAccessibleInterface* element = elementOf(control);
      ASSERT_NE(element, nullptr) << control.name;
      EXPECT_FALSE(element->state().disabled) << control.name << " before";
      covered.push_back(element);
    }
    QAccessibleInterface* pressed = elementOf(c.pressed);
    ASSERT_NE(pressed, nullptr);

    c.cover();
    for (std::size_t i = 0; i < covered.size(); ++i) {
      EXPECT_TRUE(covered[i]->state().disabled) << c.covered[i].name << " covered";
    }
    QAccessibleInterface* own = elementOf(c.own);
    ASSERT_NE(own, nullptr) << c.own.name;
    EXPECT_FALSE(own->state().disabled) << c.own.name;
    ASSERT_TRUE(pressed->actionInterface());
    pressed->actionInterface()->doAction(c.action);
    animations.wait(500);
    EXPECT_FALSE(c.happened()) << c.pressed.name << " acted under the covering";

    c.uncover();
    for (std::size_t i = 0; i < covered.size(); ++i) {
      EXPECT_FALSE(covered[i]->state().disabled) << c.covered[i].name << " uncovered";
    }
    if (c.undo) {
      pressed->actionInterface()->doAction(c.action);
      animations.wait(500);
      EXPECT_TRUE(c.happened()) << c.pressed.name << " did not act once uncovered";
      c.undo();
    }
    if (c.leave) c.leave();
    ASSERT_EQ(find("settingsPage"), nullptr);
  }
  window->close();
}

}  // namespace
}  // namespace velmor::app
