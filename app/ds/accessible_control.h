#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>

namespace velmor::app {

// The item that stands for a control in the accessibility tree: a leaf whose
// role, name and description are its `Accessible` ones and whose press
// action runs `Accessible.onPressAction`, as Qt Quick's own element of an
// item would, and which reports the control disabled while the item is not
// enabled (Qt Quick 6.4 reports every item enabled, so a screen reader would
// offer a greyed-out button as one to press).
//
//   DSAccessibleControl {
//       anchors.fill: parent
//       enabled: root.interactive
//       Accessible.role: Accessible.Button
//       Accessible.name: root.semanticLabel
//       Accessible.onPressAction: root.tap()
//   }
class DSAccessibleControl : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit DSAccessibleControl(QQuickItem* parent = nullptr);
};

}  // namespace velmor::app
