/*
 * Runs the bottom sheet. DSSheets::showDSSheet opens the sheet popup QML with a DSSheetRequest and
 * the content component. The view reports back through close(), barrierTapped(), dragReleased() or
 * removed(). All four end in finish(), which stores the result through finishOnce and emits
 * finished. Only close() carries a value; the others finish with an empty QVariant. The URL
 * overload loads the component itself and ties its lifetime to the request.
 */
#include "ds/components/ds_sheet.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include "kit/popup_opener.h"
#include "log/log.h"

namespace velmor::app {

void DSSheetRequest::finish(const QVariant& value) {
  finishOnce([&] {
    result_ = value;
    emit finished(result_);
  });
}

void DSSheetRequest::close(const QVariant& value) { finish(value); }

// Returns whether the tap closed the sheet. It is false once finished or when the sheet is not
// dismissible.
bool DSSheetRequest::barrierTapped() {
  if (isFinished() || !options_.isDismissible) return false;
  finish(QVariant());
  return true;
}

bool DSSheetRequest::dragReleased(double dy, double velocity, double sheetHeight) {
  // Only a downward drag (dy > 0) can close the sheet. It closes when velocity reaches
  // kCloseVelocity or dy reaches half the height. Example: with sheetHeight 400, a slow 150 px
  // drag stays open and a 200 px drag closes.
  if (isFinished() || !options_.enableDrag || dy <= 0) return false;
  if (velocity < kCloseVelocity && dy < sheetHeight / 2) return false;
  finish(QVariant());
  return true;
}

void DSSheetRequest::removed() { finish(QVariant()); }

QCoro::Task<QVariant> DSSheetRequest::waitFor(QPointer<DSSheetRequest> request) {
  auto result = OneShotRequest::waitFor(request, &DSSheetRequest::result, QVariant());
  co_return co_await std::move(result);
}

DSSheetRequest* DSSheets::showDSSheet(QQuickItem* context, QQmlComponent* content, DSSheetOptions options) {
  // A null component opens nothing and creates no request.
  if (!content) return nullptr;
  auto* request = new DSSheetRequest(options);
  QObject* popup =
      kit::openPopup("DSSheet", context, QStringLiteral("qrc:/qt/qml/Velmor/DesignSystem/components/DSSheetPopup.qml"),
                     request, "openSheet",
                     {{QStringLiteral("contentComponent"), QVariant::fromValue(content)},
                      {QStringLiteral("contentProperties"), options.contentProperties}},
                     content);
  return popup ? request : nullptr;
}

DSSheetRequest* DSSheets::showDSSheet(QQuickItem* context, const QUrl& content, DSSheetOptions options,
                                      const char* area) {
  QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
  if (!engine) return nullptr;
  // PreferSynchronous loads the component now, so load errors show up here. The component is
  // parented to context.
  auto* component = new QQmlComponent(engine, content, QQmlComponent::PreferSynchronous, context);
  if (component->isError()) {
    qCDebug(velmor::log::category(area)).noquote()
        << "cannot load" << content.fileName() + QLatin1Char(':') << component->errorString();
    component->deleteLater();
    return nullptr;
  }
  DSSheetRequest* request = showDSSheet(context, component, std::move(options));
  if (request) {
    // On success the component lives until the sheet finishes and is then deleted; when nothing
    // opened, it is deleted at once.
    QObject::connect(request, &DSSheetRequest::finished, component, &QObject::deleteLater);
  } else {
    component->deleteLater();
  }
  return request;
}

DSSheetRequest* DSSheets::showDSSheet(QQuickItem* context, QQmlComponent* content, const QJSValue& options) const {
  DSSheetOptions o;
  // Only bool enableDrag and isDismissible are taken; anything else keeps DSSheetOptions'
  // defaults.
  if (options.isObject()) {
    const QJSValue drag = options.property(QStringLiteral("enableDrag"));
    if (drag.isBool()) o.enableDrag = drag.toBool();
    const QJSValue dismissible = options.property(QStringLiteral("isDismissible"));
    if (dismissible.isBool()) o.isDismissible = dismissible.toBool();
  }
  return showDSSheet(context, content, o);
}

}  // namespace velmor::app
