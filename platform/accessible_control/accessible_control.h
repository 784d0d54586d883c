#pragma once

#include <QQuickItem>

namespace velmor::platform {

// The item that stands for a control in the accessibility tree: a leaf whose
// role, name, description and checked state are its `Accessible` ones and
// whose press and toggle actions run `Accessible.onPressAction` and
// `onToggleAction`, as Qt Quick's own element of an item would, and which
// reports the control disabled, and runs no action, while no press would
// reach it (`inputReaches`: it is not enabled, its own `enabled` or an
// item's above it, or hidden, or a page's move or a modal popup above it
// keeps presses from it). Qt Quick 6.4 reports every item enabled, so a
// screen reader would offer a greyed-out button, or one under a sheet, a
// dialog or a later page, as one to press.
//
// A screen reader keeps the states it has read and learns of a change only
// from an event: the control sends one whenever a press comes to reach it or
// stops reaching it, whatever the cause (its `enabled`, a page shown or
// hidden, a page's move, a popup opening or closing over it), so that a
// control read as disabled under a guide is not still read so once the guide
// has gone, nor one read as enabled before a sheet came over it.
//
// QML modules name it through a subclass of their own (the design system's
// DSAccessibleControl); every subclass gets the same element.
//
//   DSAccessibleControl {
//       anchors.fill: parent
//       enabled: root.interactive
//       Accessible.role: Accessible.Button
//       Accessible.name: root.semanticLabel
//       Accessible.onPressAction: root.tap()
//   }
class AccessibleControl : public QQuickItem {
  Q_OBJECT

 public:
  explicit AccessibleControl(QQuickItem* parent = nullptr);

 private:
  // Follows what can change whether a press reaches the control in its
  // window: the window's popups and the page stacks above the control.
  void watchReach();
  // Tells the accessibility tree when a press came to reach the control or
  // stopped reaching it.
  Q_SLOT void recheckReach();

  bool reaches_ = false;
  QList<QMetaObject::Connection> reachWatches_;
};

}  // namespace velmor::platform
