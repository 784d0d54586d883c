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

// Whatever a popup or a later page covers reads as disabled and does
// nothing on a press, by the rules that keep a tap from it: the window's
// content and the popups under a modal popup, the pages under the top one
// of a page stack. A popup that is not modal (the toast) covers nothing and
// stays reachable above a modal one; what a popup covered acts again once
// it has closed.
TEST_F(AccessibleControls, WhatAPopupOrALaterPageCoversReadsAsDisabledAndDoesNothing) {
  load(R"(
    id: root
    property var acts: ({})
    function act(name) { const a = Object.assign({}, acts); a[name] = (a[name] || 0) + 1; acts = a }
    component Press: SquishButton { width: 120; height: 40; tapAction: () => root.act(semanticLabel) }
    Press { semanticLabel: "Under" }
    StackView {
        id: pages
        y: 50; width: 300; height: 100
        initialItem: Item { Press { semanticLabel: "First page" } }
    }
    Component { id: laterPage; Item { Press { semanticLabel: "Later page" } } }
    Popup { objectName: "sheet"; modal: true; y: 200; width: 200; height: 60; Press { semanticLabel: "In the sheet" } }
    Popup { objectName: "dialog"; modal: true; y: 300; width: 200; height: 60; Press { semanticLabel: "In the dialog" } }
    Popup { objectName: "toast"; modal: false; z: 1000000; y: 400; width: 200; height: 60; Press { semanticLabel: "Undo" } }
    function push() { pages.push(laterPage) }
  )");
  ASSERT_TRUE(window);
  QObject* sheet = window->findChild<QObject*>("sheet");
  QObject* dialog = window->findChild<QObject*>("dialog");
  QObject* toast = window->findChild<QObject*>("toast");
  ASSERT_TRUE(sheet && dialog && toast);
  const auto setOpen = [&](QObject* popup, bool open) {
    QMetaObject::invokeMethod(popup, open ? "open" : "close");
    ASSERT_TRUE(animations.wait(300));
  };
  // Which of the controls read as enabled, and which a press reaches.
  const QStringList names = {"Under", "First page", "Later page", "In the sheet", "In the dialog", "Undo"};
  const auto check = [&](const QStringList& reachable, const char* when) {
    SCOPED_TRACE(when);
    for (const QString& name : names) {
      // A hidden control (a closed popup's, a page not pushed yet) is in no tree.
      QAccessibleInterface* element = nullptr;
      for (QQuickItem* item : testing::findAll(window->contentItem(), QStringLiteral("squishAccessible"))) {
        QAccessibleInterface* candidate = QAccessible::queryAccessibleInterface(item);
        if (candidate && candidate->text(QAccessible::Name) == name) element = candidate;
      }
      if (!element) {
        EXPECT_FALSE(reachable.contains(name)) << name.toStdString() << " has no element";
        continue;
      }
      const bool reaches = reachable.contains(name);
      EXPECT_EQ(element->state().disabled, !reaches) << name.toStdString();
      const int before = window->property("acts").toMap().value(name).toInt();
      element->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
      EXPECT_EQ(window->property("acts").toMap().value(name).toInt(), before + (reaches ? 1 : 0)) << name.toStdString();
    }
  };
  check({"Under", "First page"}, "nothing open");
  setOpen(sheet, true);
  check({"In the sheet"}, "a modal sheet");
  setOpen(dialog, true);
  check({"In the dialog"}, "a dialog over the sheet");
  setOpen(toast, true);
  check({"In the dialog", "Undo"}, "a toast over the dialog");
  setOpen(dialog, false);
  setOpen(sheet, false);
  check({"Under", "First page", "Undo"}, "the modal popups closed");
  setOpen(toast, false);
  QMetaObject::invokeMethod(window.get(), "push");
  ASSERT_TRUE(animations.wait(600));
  check({"Under", "Later page"}, "a page pushed over the first");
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
