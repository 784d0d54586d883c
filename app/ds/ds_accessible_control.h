#pragma once

#include <QtQml/qqmlregistration.h>

#include "accessible_control/accessible_control.h"

namespace velmor::app {

// A control's element in the accessibility tree, for the design system's
// QML: the leaf every SquishButton and DSSwitch stands in the tree as, read
// as disabled while the control takes no input (see AccessibleControl).
// (The base is named in full: the type registration finds it by that name.)
class DSAccessibleControl : public velmor::platform::AccessibleControl {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit DSAccessibleControl(QQuickItem* parent = nullptr) : AccessibleControl(parent) {}
};

}  // namespace velmor::app
