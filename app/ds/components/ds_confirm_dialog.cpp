#include "ds/components/ds_confirm_dialog.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>

#include "kit/popup_opener.h"
#include "kit/qt_text.h"

#include "ds/ds_haptics.h"
#include "l10n/l10n.h"

namespace velmor::app {

DSConfirmRequest::DSConfirmRequest(QString title, QString body, QString confirmLabel, DSConfirmOptions options,
                                   QObject* parent)
    : OneShotRequest(parent),
      title_(std::move(title)),
      body_(std::move(body)),
      confirmLabel_(std::move(confirmLabel)),
      options_(std::move(options)) {
  if (options_.cancelLabel.isEmpty()) options_.cancelLabel = kit::qstr(S{}.common_cancel());
}

void DSConfirmRequest::finish(bool value) {
  finishOnce([&] {
    result_ = value;
    emit finished(result_);
  });
}

void DSConfirmRequest::confirm() {
  if (isFinished()) return;
  if (options_.destructive) {
    DSHaptics::light();
  } else {
    DSHaptics::medium();
  }
  finish(true);
}

void DSConfirmRequest::cancel() {
  if (isFinished()) return;
  DSHaptics::light();
  finish(false);
}

void DSConfirmRequest::dismissed() { finish(false); }

QCoro::Task<bool> DSConfirmRequest::waitFor(QPointer<DSConfirmRequest> request) {
  auto confirmed = OneShotRequest::waitFor(request, &DSConfirmRequest::result, false);
  co_return co_await std::move(confirmed);
}

DSConfirmRequest* DSConfirmDialogs::open(QQuickItem* context, const QString& title, const QString& body,
                                         const QString& confirmLabel, DSConfirmOptions options) {
  auto* request = new DSConfirmRequest(title, body, confirmLabel, std::move(options));
  QObject* popup = kit::openPopup("DSConfirmDialog", context,
                                  QStringLiteral("qrc:/qt/qml/Velmor/DesignSystem/components/DSConfirmDialogPopup.qml"),
                                  request, "openDialog");
  return popup ? request : nullptr;
}

QCoro::Task<bool> DSConfirmDialogs::showDSConfirmDialog(QQuickItem* context, QString title, QString body,
                                                        QString confirmLabel, DSConfirmOptions options) {
  QPointer<DSConfirmRequest> request = open(context, title, body, confirmLabel, std::move(options));
  const bool confirmed = co_await DSConfirmRequest::waitFor(request);
  co_return confirmed;
}

DSConfirmRequest* DSConfirmDialogs::showDSConfirmDialog(QQuickItem* context, const QString& title, const QString& body,
                                                        const QString& confirmLabel, const QJSValue& options) const {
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
