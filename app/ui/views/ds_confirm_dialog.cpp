/*
 * A confirmation dialog made of a request object paired with a QML popup. open() creates the
 * request, creates the popup with the request and host item as initial properties, parents the
 * popup to the window and the request to the popup, then opens it. confirm(), cancel() and
 * dismissed() all end in finish(), which settles the result once and emits finished. C++ callers
 * await the outcome through waitFor(); QML callers get the request itself back.
 */
#include "ui/views/ds_confirm_dialog.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>

#include <QCoro/QCoroSignal>

#include "ds/ds_haptics.h"
#include "l10n/l10n.h"

namespace velmor::app {

DSConfirmRequest::DSConfirmRequest(QString title, QString body, QString confirmLabel, DSConfirmOptions options,
                                   QObject* parent)
    : QObject(parent),
      title_(std::move(title)),
      body_(std::move(body)),
      confirmLabel_(std::move(confirmLabel)),
      options_(std::move(options)) {
  // An empty cancel label is filled with the localized Cancel text when the request is built.
  if (options_.cancelLabel.isEmpty()) options_.cancelLabel = QString::fromUtf8(S{}.common_cancel().data(), static_cast<qsizetype>(S{}.common_cancel().size()));
}

void DSConfirmRequest::finish(bool value) {
  // The finished_ flag makes the first answer stick: a dismiss after a confirm, or a second tap,
  // changes nothing and emits nothing.
  if (finished_) return;
  finished_ = true;
  result_ = value;
  emit finished(result_);
}

void DSConfirmRequest::confirm() {
  // Checked before the haptic, so a tap after the request has settled gives no feedback.
  if (finished_) return;
  if (options_.destructive) {
    DSHaptics::light();
  } else {
    DSHaptics::medium();
  }
  finish(true);
}

void DSConfirmRequest::cancel() {
  if (finished_) return;
  DSHaptics::light();
  finish(false);
}

// Closing the popup without a button counts as a cancel, with no haptic.
void DSConfirmRequest::dismissed() { finish(false); }

// A null request, as when open() failed, gives false. A request that has already settled returns
// its stored result at once, because finished will not be emitted again.
QCoro::Task<bool> DSConfirmRequest::waitFor(QPointer<DSConfirmRequest> request) {
  if (!request) co_return false;
  if (request->isFinished()) co_return request->result();
  const bool confirmed = co_await qCoro(request.data(), &DSConfirmRequest::finished);
  co_return confirmed;
}

DSConfirmRequest* DSConfirmDialogs::open(QQuickItem* context, const QString& title, const QString& body,
                                         const QString& confirmLabel, DSConfirmOptions options) {
  try {
    if (!context || !context->window()) return nullptr;
    QQmlEngine* engine = qmlEngine(context);
    if (!engine) return nullptr;
    auto* request = new DSConfirmRequest(title, body, confirmLabel, std::move(options));
    // Kept in C++ ownership while it is handed to QML as a property; from then on its lifetime
    // follows its QObject parent.
    QJSEngine::setObjectOwnership(request, QJSEngine::CppOwnership);
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/Velmor/ui/views/DSConfirmDialogPopup.qml")));
    QObject* popup = component.createWithInitialProperties(
        {{QStringLiteral("request"), QVariant::fromValue(request)},
         {QStringLiteral("hostItem"), QVariant::fromValue(context)}},
        qmlContext(context));
    if (!popup) {
      qDebug() << "[DSConfirmDialog] cannot open:" << component.errorString();
      // Nothing has taken the request as a child yet, so it is deleted here.
      delete request;
      return nullptr;
    }
    // The popup destroys itself once closed; until then the window holds it.
    popup->setParent(context->window());
    // The request lives as long as the popup, so waitFor and QML callers reach it through QPointer
    // or the popup.
    request->setParent(popup);
    QJSEngine::setObjectOwnership(popup, QJSEngine::JavaScriptOwnership);
    // Called by name on the QML object; if no such method exists, invokeMethod returns false and
    // the dialog does not open.
    QMetaObject::invokeMethod(popup, "openDialog");
    return request;
  } catch (const std::exception& e) {
    qDebug() << "[DSConfirmDialog] open failed:" << e.what();
    return nullptr;
  }
}

QCoro::Task<bool> DSConfirmDialogs::showDSConfirmDialog(QQuickItem* context, QString title, QString body,
                                                        QString confirmLabel, DSConfirmOptions options) {
  QPointer<DSConfirmRequest> request = open(context, title, body, confirmLabel, std::move(options));
  const bool confirmed = co_await DSConfirmRequest::waitFor(request);
  co_return confirmed;
}

DSConfirmRequest* DSConfirmDialogs::showDSConfirmDialog(QQuickItem* context, const QString& title,
                                                        const QString& body, const QString& confirmLabel,
                                                        const QJSValue& options) const {
  // Only a string cancelLabel and a boolean destructive are read. Other keys or types are ignored,
  // and options that are not an object leave the defaults.
  DSConfirmOptions o;
  if (options.isObject()) {
    const QJSValue cancel = options.property(QStringLiteral("cancelLabel"));
    if (cancel.isString()) o.cancelLabel = cancel.toString();
    const QJSValue destructive = options.property(QStringLiteral("destructive"));
    if (destructive.isBool()) o.destructive = destructive.toBool();
  }
  return open(context, title, body, confirmLabel, std::move(o));
}

}  // namespace velmor::app
