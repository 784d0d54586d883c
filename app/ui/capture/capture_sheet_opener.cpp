/*
 * Shows the capture sheet for a controller and ties the controller's life to the sheet's request.
 * open hands the controller to CaptureSheet.qml as its content property, makes the request its
 * parent, and wires closed to closing the request, the request's end to sheetGone, and the popup's
 * opening animation to sheetSettled. show builds the controller's arguments from QML values, and
 * showCaptureSheet awaits the request and yields the dot recorded by onClosed.
 */
#include "ui/capture/capture_sheet_opener.h"

#include <QJSEngine>
#include <QPointer>

#include <memory>

#include "data/app_data.h"
#include "ds/components/ds_sheet.h"
#include "kit/guard.h"
#include "ui/capture/capture_sheet_controller.h"
#include "ui/navigation/routes.h"
#include "velmor_data/memo_store.h"

namespace velmor::app {

QObject* CaptureSheets::open(QQuickItem* context, CaptureSheetController* controller) {
  if (!context || !controller) return nullptr;
  // Until the sheet opens, the unique_ptr deletes the controller if showing fails.
  std::unique_ptr<CaptureSheetController> owned(controller);
  // Keeps QML's garbage collector from deleting the controller it receives as a property.
  QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
  // The sheet cannot be dragged or tapped away, so it ends through the controller's own close
  // paths or through its request finishing.
  DSSheetOptions options{/*enableDrag*/ false, /*isDismissible*/ false};
  options.contentProperties = {{QStringLiteral("controller"), QVariant::fromValue<QObject*>(controller)}};
  DSSheetRequest* request =
      DSSheets::showDSSheet(context, routes::sheet(QStringLiteral("CaptureSheet")), options, "CaptureSheet");
  if (!request) return nullptr;
  // The sheet's request owns the controller; it goes with the popup.
  owned.release();
  // The controller is deleted with its request, and its destructor runs sheetGone.
  controller->setParent(request);
  controller->setDialogContext(context);
  QPointer<DSSheetRequest> guard(request);
  // The guard covers a request that has already been destroyed when closed is emitted.
  QObject::connect(controller, &CaptureSheetController::closed, request, [guard](const QVariant& result) {
    if (guard) guard->close(result);
  });
  // An end that did not come through finish (the window closed, the popup gone) still stops the
  // controller's timers, dictation and pending draft change.
  QObject::connect(request, &DSSheetRequest::finished, controller, &CaptureSheetController::sheetGone);
  // The popup reports the end of its opening animation; the paste waits for it.
  if (QObject* popup = request->parent()) {
    // The popup is only known as a QObject here, so its opened() signal is looked up by name and
    // connected only when it exists.
    if (popup->metaObject()->indexOfSignal("opened()") >= 0) {
      QObject::connect(popup, SIGNAL(opened()), controller, SLOT(sheetSettled()));
    }
  }
  return request;
}

QObject* CaptureSheets::show(QQuickItem* context, const QString& memoId, const QVariantMap& options) const {
  return kit::guardedOr<QObject*>("CaptureSheet", "open", nullptr, [&]() -> QObject* {
    CaptureSheetArgs args;
    // A memoId that names no stored dot opens nothing and returns null. A null initialText and an
    // empty source are ignored, and QML cannot pass a keeper.
    if (!memoId.isEmpty()) {
      args.memo = AppData::store().byId(memoId.toStdString());
      if (!args.memo) return nullptr;
    }
    const QVariant initial = options.value(QStringLiteral("initialText"));
    if (initial.isValid() && !initial.isNull()) args.initialText = initial.toString();
    const QVariant source = options.value(QStringLiteral("source"));
    if (source.isValid() && !source.isNull() && !source.toString().isEmpty()) args.source = source.toString();
    args.startVoiceOnOpen = options.value(QStringLiteral("startVoiceOnOpen")).toBool();
    return open(context, new CaptureSheetController(std::move(args), {}));
  });
}

QCoro::Task<std::optional<Memo>> showCaptureSheet(QQuickItem* context, std::optional<Memo> memo,
                                                  CaptureSheetOptions options) {
  CaptureSheetArgs args{std::move(memo), std::move(options.initialText), std::move(options.source),
                        options.startVoiceOnOpen, std::move(options.keeper)};
  auto* controller = new CaptureSheetController(std::move(args));
  // The result slot is shared with onClosed, so it outlives the controller, which is deleted with
  // the request.
  auto saved = std::make_shared<std::optional<Memo>>();
  controller->onClosed = [saved](std::optional<Memo> result) { *saved = std::move(result); };
  QPointer<DSSheetRequest> request(qobject_cast<DSSheetRequest*>(CaptureSheets::open(context, controller)));
  // When the sheet could not open, the result is none.
  if (!request) co_return std::nullopt;
  co_await OneShotRequest::wait(request.data());
  co_return *saved;
}

}  // namespace velmor::app
