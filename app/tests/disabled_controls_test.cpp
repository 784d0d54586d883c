// The running app, offscreen: while the settings sheet stands over the home
// screen, the home screen takes no input, and a screen reader walking the
// accessibility tree hears every control of it as disabled, whatever stands
// it in the tree (a button, the carousel's card, a card's "Expand"); once the
// sheet has gone they read as enabled again. The sheet's own switches read
// as enabled all along.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>
#include <optional>
#include <string>

#include "app_start_fixture.h"
#include "item_search.h"
#include "main/app_main.h"
#include "qt_wait.h"
#include "window_touch.h"

namespace velmor::app {
namespace {

using testing::findItem;
using velmor::testing::waitUntil;

class DisabledControlsTest : public testing::AppStartTest {
 protected:
  QQuickItem* find(const char* name) const { return findItem(window->contentItem(), QString::fromLatin1(name)); }

  bool settles() {
    auto* stack = find("navigator");
    const bool idle = stack && waitUntil([&] { return !stack->property("busy").toBool(); });
    animations.wait(500);
    return idle;
  }

  // Whether the first element of `role` that a screen reader walking down
  // from the window finds in the item named `name` (or standing for it)
  // reads as disabled; none when it finds no such element.
  std::optional<bool> readsDisabled(const QString& name, QAccessible::Role role) const {
    const auto within = [&](const QObject* object) {
      for (; object; object = object->parent()) {
        if (object->objectName() == name) return true;
      }
      return false;
    };
    std::optional<bool> disabled;
    std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* node, int depth) {
      if (!node || depth > 80 || disabled) return;
      if (node->role() == role && !node->state().invisible && within(node->object())) {
        disabled = node->state().disabled;
        return;
      }
      for (int i = 0; i < node->childCount(); ++i) walk(node->child(i), depth + 1);
    };
    walk(QAccessible::queryAccessibleInterface(window), 0);
    return disabled;
  }

  QQuickWindow* window = nullptr;
};

TEST_F(DisabledControlsTest, TheHomeScreenUnderTheSettingsSheetReadsAsDisabled) {
  createReturningUser(12);
  ASSERT_EQ(appMain(host), 0);
  window = qobject_cast<QQuickWindow*>(currentWindow());
  ASSERT_NE(window, nullptr);
  window->resize(390, 900);
  // A dot of more lines than a card shows: its card has "Expand".
  std::string longDot = "a long one";
  for (int line = 0; line < 20; ++line) longDot += "\nline";
  AppData::store().add(longDot, "app");
  ASSERT_TRUE(waitUntil([&] { return find("pastIdeaCarousel") && find("expandToggle"); }));
  ASSERT_TRUE(settles());

  // The home screen's controls, each as the tree has it.
  const struct {
    const char* name;
    QAccessible::Role role;
  } homeControls[] = {
      {"settingsButton", QAccessible::Button},
      {"insightsButton", QAccessible::Button},
      {"carouselCardAccessible", QAccessible::Button},
      {"expandToggleAccessible", QAccessible::Button},
  };
  const auto expectHome = [&](bool disabled, const char* when) {
    for (const auto& control : homeControls) {
      EXPECT_EQ(readsDisabled(control.name, control.role), disabled) << control.name << " " << when;
    }
  };
  expectHome(false, "at start");

  testing::tap(window, find("settingsButton"));
  ASSERT_TRUE(waitUntil([&] { return find("settingsPage") != nullptr; }));
  ASSERT_TRUE(settles());
  expectHome(true, "under the sheet");
  EXPECT_EQ(readsDisabled("settingsAutoPaste", QAccessible::CheckBox), false);
  EXPECT_EQ(readsDisabled("settingsDone", QAccessible::Button), false);

  testing::tap(window, find("settingsDone"));
  ASSERT_TRUE(waitUntil([&] { return find("settingsPage") == nullptr; }));
  ASSERT_TRUE(settles());
  expectHome(false, "once the sheet has gone");
  window->close();
}

}  // namespace
}  // namespace velmor::app
