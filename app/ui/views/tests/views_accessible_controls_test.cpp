// Every control that stands in the accessibility tree through a control of
// its own reads as disabled exactly while it takes no input (its own
// `enabled` or an item's above it), and its press action acts only while it
// is enabled: each control of the design system and the memo views, found
// as a screen reader finds it, walking down from the window.
#include <gtest/gtest.h>

#include <QAccessible>

#include <functional>

#include "views_test_support.h"

namespace velmor::app {
namespace {

// The element of `role` named `name` that a screen reader walking down from
// `window` finds, or null.
QAccessibleInterface* elementIn(QQuickWindow* window, QAccessible::Role role, const QString& name) {
  std::function<QAccessibleInterface*(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* node, int depth) {
    if (!node || depth > 60) return static_cast<QAccessibleInterface*>(nullptr);
    if (node->role() == role && node->text(QAccessible::Name) == name && !node->state().invisible) return node;
    for (int i = 0; i < node->childCount(); ++i) {
      if (QAccessibleInterface* found = walk(node->child(i), depth + 1)) return found;
    }
    return static_cast<QAccessibleInterface*>(nullptr);
  };
  return walk(QAccessible::queryAccessibleInterface(window), 0);
}

class AccessibleControls : public testing::ViewsQmlTest {};

TEST_F(AccessibleControls, EachReadsAsDisabledWhileItTakesNoInput) {
  // Each control inside an item that turns input off; `acts` counts what
  // its press did.
  const struct {
    const char* label;
    const char* qml;
    QAccessible::Role role;
    const char* name;
  } cases[] = {
      {"button", R"(SquishButton { width: 100; height: 40; semanticLabel: "Save"; tapAction: () => root.acts++ })",
       QAccessible::Button, "Save"},
      {"switch",
       R"(DSSwitch { semanticLabel: "Auto paste"; value: root.acts % 2 === 1; changeAction: v => root.acts++ })",
       QAccessible::CheckBox, "Auto paste"},
      {"card's Expand",
       R"(MemoCard { width: 360; memo: ({id: "1", content: "x\n".repeat(15) + "y"}); onExpandedChanged: root.acts++ })",
       QAccessible::Button, "Expand"},
      {"text's Show all",
       R"(ExpandableMemoText { width: 360; maxLines: 2; text: "a\nb\nc\nd"; onExpandedChanged: root.acts++ })",
       QAccessible::Button, "Show all"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    load(QByteArray("id: root\nproperty int acts: 0\nproperty bool on: true\n"
                    "Item { anchors.fill: parent; enabled: root.on\n") +
         c.qml + "\n}");
    ASSERT_TRUE(window);
    const QString name = QString::fromUtf8(c.name);
    QAccessibleInterface* element = elementIn(window.get(), c.role, name);
    ASSERT_TRUE(element);
    ASSERT_TRUE(element->actionInterface());
    EXPECT_FALSE(element->state().disabled);

    window->setProperty("on", false);
    EXPECT_TRUE(element->state().disabled);
    element->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(window->property("acts").toInt(), 0) << "pressed while disabled";

    window->setProperty("on", true);
    EXPECT_FALSE(element->state().disabled);
    element->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(window->property("acts").toInt(), 1);
  }
}

// A switch is a toggle with its value as its checked state, toggled by the
// screen reader's toggle action too.
TEST_F(AccessibleControls, ASwitchIsACheckedToggle) {
  load(R"(
    id: root
    property bool on: false
    DSSwitch { semanticLabel: "Auto paste"; value: root.on; changeAction: v => root.on = v })");
  ASSERT_TRUE(window);
  QAccessibleInterface* element = elementIn(window.get(), QAccessible::CheckBox, "Auto paste");
  ASSERT_TRUE(element);
  EXPECT_TRUE(element->state().checkable);
  EXPECT_FALSE(element->state().checked);
  ASSERT_TRUE(element->actionInterface());
  EXPECT_TRUE(element->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
  element->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(window->property("on").toBool());
  EXPECT_TRUE(element->state().checked);
}

}  // namespace
}  // namespace velmor::app
