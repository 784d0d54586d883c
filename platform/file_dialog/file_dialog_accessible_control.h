#pragma once

#include <QtQml/qqmlregistration.h>

#include "accessible_control/accessible_control.h"

namespace velmor::platform {

// The dialog's name for a control's element in the accessibility tree: its
// buttons that are ever greyed out stand in the tree through it, so a screen
// reader hears them disabled while they are.
// (The base is named in full: the type registration finds it by that name.)
class FileDialogAccessibleControl : public velmor::platform::AccessibleControl {
  Q_OBJECT
  QML_NAMED_ELEMENT(AccessibleControl)

 public:
  explicit FileDialogAccessibleControl(QQuickItem* parent = nullptr) : AccessibleControl(parent) {}
};

}  // namespace velmor::platform
