#include "ds/components/ds_sheet.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <QCoro/QCoroSignal>

namespace velmor::app {

void DSSheetRequest::finish(const QVariant& value) {
  if (finished_) return;
  finished_ = true;
  result_ = value;
  emit finished(result_);
}

void DSSheetRequest::close(const QVariant& value) { finish(value); }

bool DSSheetRequest::barrierTapped() {
  if (finished_ || !options_.isDismissible) return false;
  finish(QVariant());
  return true;
}

bool DSSheetRequest::dragReleased(double dy, double velocity, double sheetHeight) {
  if (finished_ || !options_.enableDrag || dy <= 0) return false;
  if (velocity < kCloseVelocity && dy < sheetHeight / 2) return false;
  finish(QVariant());
  return true;
}

void DSSheetRequest::removed() { finish(QVariant()); }

QCoro::Task<QVariant> DSSheetRequest::waitFor(QPointer<DSSheetRequest> request) {
  if (!request) co_return QVariant();
  if (request->isFinished()) co_return request->result();
  const auto result = co_await qCoro(request.data(), &DSSheetRequest::finished);
  co_return result;
}

DSSheetRequest* DSSheets::showDSSheet(QQuickItem* context, QQmlComponent* content,
                                      DSSheetOptions options) {
  try {
    if (!context || !context->window() || !content) return nullptr;
    QQmlEngine* engine = qmlEngine(context);
    if (!engine) engine = qmlEngine(content);
    if (!engine) return nullptr;
    QQmlComponent popupComponent(
        engine, QUrl(QStringLiteral("qrc:/qt/qml/Velmor/DesignSystem/components/DSSheetPopup.qml")));
    auto* request = new DSSheetRequest(options);
    QJSEngine::setObjectOwnership(request, QJSEngine::CppOwnership);
    QObject* popup = popupComponent.createWithInitialProperties(
        {{QStringLiteral("request"), QVariant::fromValue(request)},
         {QStringLiteral("contentComponent"), QVariant::fromValue(content)},
         {QStringLiteral("hostItem"), QVariant::fromValue(context)}},
        qmlContext(context));
    if (!popup) {
      qDebug() << "[DSSheet] cannot open:" << popupComponent.errorString();
      delete request;
      return nullptr;
    }
    // The popup owns its request and destroys itself once closed; until then
    // the window holds it (a popup without a parent is the garbage
    // collector's to take, even while it is opening).
    popup->setParent(context->window());
    request->setParent(popup);
    QJSEngine::setObjectOwnership(popup, QJSEngine::JavaScriptOwnership);
    QMetaObject::invokeMethod(popup, "openSheet");
    return request;
  } catch (const std::exception& e) {
    qDebug() << "[DSSheet] open failed:" << e.what();
    return nullptr;
  }
}

DSSheetRequest* DSSheets::showDSSheet(QQuickItem* context, QQmlComponent* content,
                                      const QJSValue& options) const {
  DSSheetOptions o;
  if (options.isObject()) {
    const QJSValue drag = options.property(QStringLiteral("enableDrag"));
    if (drag.isBool()) o.enableDrag = drag.toBool();
    const QJSValue dismissible = options.property(QStringLiteral("isDismissible"));
    if (dismissible.isBool()) o.isDismissible = dismissible.toBool();
  }
  return showDSSheet(context, content, o);
}

}  // namespace velmor::app
