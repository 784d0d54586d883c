#include "kit/popup_opener.h"

#include <QDebug>
#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include "kit/guard.h"
#include "log/log.h"

namespace velmor::app::kit {

QObject* openPopup(const char* area, QQuickItem* context, const QString& url, QObject* request, const char* openMethod,
                   const QVariantMap& extra, QObject* engineSource) {
  std::unique_ptr<QObject> owned(request);
  return guardedOr<QObject*>(area, "open", nullptr, [&]() -> QObject* {
    if (!context || !context->window() || !request) return nullptr;
    QQmlEngine* engine = qmlEngine(context);
    if (!engine && engineSource) engine = qmlEngine(engineSource);
    if (!engine) return nullptr;
    QJSEngine::setObjectOwnership(request, QJSEngine::CppOwnership);
    QQmlComponent component(engine, QUrl(url));
    // A component that did not load cannot be asked to create (Qt 6.4 crashes).
    if (!component.isReady()) {
      qCDebug(velmor::log::category(area)).noquote() << "cannot open:" << component.errorString();
      return nullptr;
    }
    QVariantMap properties = extra;
    properties.insert(QStringLiteral("request"), QVariant::fromValue(request));
    properties.insert(QStringLiteral("hostItem"), QVariant::fromValue(context));
    QObject* popup = component.createWithInitialProperties(properties, qmlContext(context));
    if (!popup) {
      qCDebug(velmor::log::category(area)).noquote() << "cannot open:" << component.errorString();
      return nullptr;
    }
    // The popup owns its request and destroys itself once closed; until then
    // the window holds it (a popup without a parent is the garbage
    // collector's to take, even while it is opening).
    popup->setParent(context->window());
    owned.release();
    request->setParent(popup);
    QJSEngine::setObjectOwnership(popup, QJSEngine::JavaScriptOwnership);
    QMetaObject::invokeMethod(popup, openMethod);
    return popup;
  });
}

}  // namespace velmor::app::kit
