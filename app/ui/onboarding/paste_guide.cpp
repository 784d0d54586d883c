#include "ui/onboarding/paste_guide.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlEngine>

#include "ds/components/ds_sheet.h"

namespace velmor::app {

DSSheetRequest* PasteGuide::open(QQuickItem* context) {
  QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
  if (!engine) return nullptr;
  auto* component =
      new QQmlComponent(engine, QUrl(QStringLiteral("qrc:/qt/qml/Velmor/ui/onboarding/PasteGuideSheet.qml")),
                        QQmlComponent::PreferSynchronous, context);
  if (component->isError()) {
    qDebug().noquote() << "[PasteGuide] load failed:" << component->errorString();
    component->deleteLater();
    return nullptr;
  }
  DSSheetRequest* request = DSSheets::showDSSheet(context, component, DSSheetOptions{true, true});
  if (request) {
    QObject::connect(request, &DSSheetRequest::finished, component, &QObject::deleteLater);
  } else {
    component->deleteLater();
  }
  return request;
}

QObject* PasteGuide::show(QQuickItem* context) const { return open(context); }

QCoro::Task<void> showPasteGuideSheet(QQuickItem* context) {
  QPointer<DSSheetRequest> request = PasteGuide::open(context);
  if (!request) co_return;
  co_await DSSheetRequest::waitFor(request);
}

}  // namespace velmor::app
