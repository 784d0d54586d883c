/*
 * Runs the confirm dialog. DSConfirmDialogs::open builds a DSConfirmRequest and hands it to the
 * popup QML, whose buttons and close paths call confirm(), cancel() or dismissed(). Each of these
 * ends in finish(), which records the answer through finishOnce and emits finished. The coroutine
 * helpers await that answer through OneShotRequest::waitFor, with dismissed as the fallback. The
 * QML entry point turns a JS options object into DSConfirmOptions first.
 */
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
  // An empty cancel label is replaced here by the catalogue's Cancel text, so the view always
  // reads a filled label.
  if (options_.cancelLabel.isEmpty()) options_.cancelLabel = kit::qstr(S{}.common_cancel());
}

void DSConfirmRequest::finish(DSConfirmAnswer answer) {
  // result_ is true only for confirmed. Cancelled and dismissed both emit false, and answer_ tells
  // them apart.
  finishOnce([&] {
    answer_ = answer;
    result_ = answer == DSConfirmAnswer::confirmed;
    emit finished(result_);
  });
}

void DSConfirmRequest::confirm() {
  // The isFinished check comes before the haptic, so a tap after the dialog has answered gives no
  // feedback.
  if (isFinished()) return;
  // A destructive confirm gets the lighter tap, the same one cancel gives; any other confirm gets
  // the medium one.
  if (options_.destructive) {
    DSHaptics::light();
  } else {
    DSHaptics::medium();
  }
  finish(DSConfirmAnswer::confirmed);
}

void DSConfirmRequest::cancel() {
  if (isFinished()) return;
  DSHaptics::light();
  finish(DSConfirmAnswer::cancelled);
}

void DSConfirmRequest::dismissed() { finish(DSConfirmAnswer::dismissed); }

QCoro::Task<bool> DSConfirmRequest::waitFor(QPointer<DSConfirmRequest> request) {
  // Every answer other than confirmed maps to false, including dismissed.
  auto answered = waitForAnswer(std::move(request));
  co_return co_await std::move(answered) == DSConfirmAnswer::confirmed;
}

QCoro::Task<DSConfirmAnswer> DSConfirmRequest::waitForAnswer(QPointer<DSConfirmRequest> request) {
  auto answered = OneShotRequest::waitFor(request, &DSConfirmRequest::answer, DSConfirmAnswer::dismissed);
  co_return co_await std::move(answered);
}

DSConfirmRequest* DSConfirmDialogs::open(QQuickItem* context, const QString& title, const QString& body,
                                         const QString& confirmLabel, DSConfirmOptions options) {
  auto* request = new DSConfirmRequest(title, body, confirmLabel, std::move(options));
  QObject* popup = kit::openPopup("DSConfirmDialog", context,
                                  QStringLiteral("qrc:/qt/qml/Velmor/DesignSystem/components/DSConfirmDialogPopup.qml"),
                                  request, "openDialog");
  // No popup means a null return; awaiting a null request falls back to dismissed, which waitFor
  // reads as false.
  return popup ? request : nullptr;
}

QCoro::Task<bool> DSConfirmDialogs::showDSConfirmDialog(QQuickItem* context, QString title, QString body,
                                                        QString confirmLabel, DSConfirmOptions options) {
  // The QPointer lets the wait notice the request going away before it finishes.
  QPointer<DSConfirmRequest> request = open(context, title, body, confirmLabel, std::move(options));
  const bool confirmed = co_await DSConfirmRequest::waitFor(request);
  co_return confirmed;
}

QCoro::Task<DSConfirmAnswer> DSConfirmDialogs::ask(QQuickItem* context, QString title, QString body,
                                                   QString confirmLabel, DSConfirmOptions options) {
  QPointer<DSConfirmRequest> request = open(context, title, body, confirmLabel, std::move(options));
  const DSConfirmAnswer answer = co_await DSConfirmRequest::waitForAnswer(request);
  co_return answer;
}

DSConfirmRequest* DSConfirmDialogs::showDSConfirmDialog(QQuickItem* context, const QString& title, const QString& body,
                                                        const QString& confirmLabel, const QJSValue& options) const {
  DSConfirmOptions o;
  // Only a string cancelLabel and a bool destructive are taken. Other types, or a non-object,
  // leave the defaults: the catalogue's Cancel text and not destructive.
  if (options.isObject()) {
    const QJSValue cancel = options.property(QStringLiteral("cancelLabel"));
    if (cancel.isString()) o.cancelLabel = cancel.toString();
    const QJSValue destructive = options.property(QStringLiteral("destructive"));
    if (destructive.isBool()) o.destructive = destructive.toBool();
  }
  return open(context, title, body, confirmLabel, std::move(o));
}

}  // namespace velmor::app
