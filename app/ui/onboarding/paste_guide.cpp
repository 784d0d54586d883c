/*
 * Opens the paste guide sheet through the design system's sheet API. QML gets the sheet's request
 * back, and C++ gets a coroutine that waits for the sheet to close.
 */
#include "ui/onboarding/paste_guide.h"

#include "ds/components/ds_sheet.h"
#include "ui/navigation/routes.h"

namespace velmor::app {

DSSheetRequest* PasteGuide::open(QQuickItem* context) {
  return DSSheets::showDSSheet(context, routes::sheet(QStringLiteral("PasteGuideSheet")), DSSheetOptions{true, true},
                               "PasteGuide");
}

QObject* PasteGuide::show(QQuickItem* context) const { return open(context); }

QCoro::Task<void> showPasteGuideSheet(QQuickItem* context) {
  // A null request ends the task at once instead of waiting.
  QPointer<DSSheetRequest> request = PasteGuide::open(context);
  if (!request) co_return;
  co_await DSSheetRequest::waitFor(request);
}

}  // namespace velmor::app
