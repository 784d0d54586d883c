#pragma once

#include <QString>

namespace velmor::app {

// The toasts of the data screens' outcomes, shown through the container's
// popups.
void showSuccessToast(const QString& message, const QString& icon);
void showInvalidBackupToast(const QString& message);  // warning icon, 4 s
void showFailureToast(const QString& message);        // danger accent, no icon

}  // namespace velmor::app
