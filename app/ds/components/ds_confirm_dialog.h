#pragma once

#include <QtQml/qqmlregistration.h>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <QCoro/QCoroTask>

#include "kit/one_shot_request.h"

namespace velmor::app {

// How a confirm dialog ended: its confirm button, its cancel button, or
// closed without either (a barrier tap, Escape, back, the dialog going away,
// or no window to open in).
enum class DSConfirmAnswer { confirmed, cancelled, dismissed };

struct DSConfirmOptions {
  QString cancelLabel;  // empty: the "Cancel" text of the catalogue
  bool destructive = false;
};

// One open confirm dialog. It finishes exactly once: true only for the
// confirm button; cancel, a barrier tap, Escape, back or the dialog going
// away all answer false. `answer` tells the cancel button from the rest.
class DSConfirmRequest : public velmor::app::OneShotRequest {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("opened by DSConfirmDialogs.showDSConfirmDialog")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString body READ body CONSTANT)
  Q_PROPERTY(QString confirmLabel READ confirmLabel CONSTANT)
  Q_PROPERTY(QString cancelLabel READ cancelLabel CONSTANT)
  Q_PROPERTY(bool destructive READ destructive CONSTANT)
  Q_PROPERTY(bool result READ result NOTIFY finished)

 public:
  DSConfirmRequest(QString title, QString body, QString confirmLabel, DSConfirmOptions options,
                   QObject* parent = nullptr);

  QString title() const { return title_; }
  QString body() const { return body_; }
  QString confirmLabel() const { return confirmLabel_; }
  QString cancelLabel() const { return options_.cancelLabel; }
  bool destructive() const { return options_.destructive; }
  bool result() const { return result_; }
  DSConfirmAnswer answer() const { return answer_; }

  Q_INVOKABLE void confirm();
  Q_INVOKABLE void cancel();
  // Closed any other way (barrier, Escape, back, removed).
  Q_INVOKABLE void dismissed();

  // False when the request is null or goes away unfinished.
  static QCoro::Task<bool> waitFor(QPointer<DSConfirmRequest> request);
  // Dismissed when the request is null or goes away unfinished.
  static QCoro::Task<DSConfirmAnswer> waitForAnswer(QPointer<DSConfirmRequest> request);

 signals:
  void finished(bool confirmed);

 private:
  void finish(DSConfirmAnswer answer);

  QString title_;
  QString body_;
  QString confirmLabel_;
  DSConfirmOptions options_;
  bool result_ = false;
  DSConfirmAnswer answer_ = DSConfirmAnswer::dismissed;
};

// showDSConfirmDialog(context, title, body, confirmLabel, {cancelLabel, destructive}):
//   QML:  DSConfirmDialogs.showDSConfirmDialog(item, title, body, label, {destructive: true})
//           .finished.connect(ok => …)
//   C++:  const bool ok = co_await DSConfirmDialogs::showDSConfirmDialog(item, title, body, label);
//   C++, where a dismissal is not the cancel button's answer:
//         const DSConfirmAnswer answer = co_await DSConfirmDialogs::ask(item, title, body, label);
class DSConfirmDialogs : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // False at once when `context` is in no window.
  static QCoro::Task<bool> showDSConfirmDialog(QQuickItem* context, QString title, QString body, QString confirmLabel,
                                               DSConfirmOptions options = {});
  // Dismissed at once when `context` is in no window.
  static QCoro::Task<DSConfirmAnswer> ask(QQuickItem* context, QString title, QString body, QString confirmLabel,
                                          DSConfirmOptions options = {});
  // Opens without waiting; null when `context` is in no window.
  static DSConfirmRequest* open(QQuickItem* context, const QString& title, const QString& body,
                                const QString& confirmLabel, DSConfirmOptions options = {});

  Q_INVOKABLE velmor::app::DSConfirmRequest* showDSConfirmDialog(QQuickItem* context, const QString& title,
                                                                 const QString& body, const QString& confirmLabel,
                                                                 const QJSValue& options) const;
};

}  // namespace velmor::app
