/*
 * Shows the data screens' outcome toasts through screenPopups() rather than DSToast directly:
 * success with a given icon and the success accent, an invalid backup with a warning icon, danger
 * accent and a 4-second duration, and a failure with the danger accent and no icon.
 */
#include "ui/backup/data_toasts.h"

#include <chrono>

#include "ds/components/ds_toast.h"
#include "ds/tokens.h"
#include "ui/views/screen_popups.h"

namespace velmor::app {

void showSuccessToast(const QString& message, const QString& icon) {
  DSToastOptions options;
  options.icon = icon;
  options.accentColor = DSContext::current().success;
  screenPopups().toast(message, options);
}

void showInvalidBackupToast(const QString& message) {
  DSToastOptions options;
  options.icon = QStringLiteral("warning");
  options.accentColor = DSContext::current().danger;
  options.duration = std::chrono::milliseconds(4000);
  screenPopups().toast(message, options);
}

void showFailureToast(const QString& message) {
  DSToastOptions options;
  options.accentColor = DSContext::current().danger;
  screenPopups().toast(message, options);
}

}  // namespace velmor::app
