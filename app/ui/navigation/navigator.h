#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QVariantMap>

#include <QCoro/QCoroTask>

#include "kit/one_shot_request.h"
#include "kit/provider_scope.h"
#include "ui/navigation/routes.h"

namespace velmor::app {

// One pushed page; completes once, when the page has left the stack.
class RouteHandle : public velmor::app::OneShotRequest {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by Navigator.push")
  Q_PROPERTY(bool completed READ completed NOTIFY finished)

 public:
  explicit RouteHandle(QObject* parent = nullptr) : OneShotRequest(parent) {}
  bool completed() const { return isFinished(); }
  // Completes the route (idempotent).
  void complete();

 signals:
  void finished();
};

// The app's page stack: C++ over the QML StackView of the root view
// (AppNavigator.qml, which attaches itself) and the stacked card-sheet host of
// the home screen. Tests install a navigator of their own that records routes.
class Navigator : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(int depth READ depth NOTIFY depthChanged)

 public:
  explicit Navigator(ProviderToken, QObject* parent = nullptr);

  // The container's navigator (made on first use); a test puts a recording
  // one into its own container.
  static Navigator& instance();
  static Navigator* create(QQmlEngine*, QJSEngine*);

  // Pushes the page with the sliding transition; the handle completes when
  // the page is popped or replaced. Null when no stack is attached.
  virtual RouteHandle* push(const PageRoute& route);
  // Replaces the current page (no way back to it).
  virtual void replace(const PageRoute& route);
  virtual bool pop();
  // The user's back (Escape, Alt+Left, the mouse's back button, a page's
  // back button): the current page may take it first through its
  // `handleBack()` function (returning true when it did); else pops.
  Q_INVOKABLE bool back();
  // Shows the page as a card sheet over the home screen, which the host then
  // draws as a rounded card on black. Null when no host is attached.
  virtual RouteHandle* showCardSheet(const PageRoute& route);
  virtual int depth() const;
  // Closes every card sheet (the home screen comes forward again).
  Q_INVOKABLE virtual void closeCardSheet();

  Q_INVOKABLE velmor::app::RouteHandle* push(const QString& page, const QVariantMap& properties = {});
  Q_INVOKABLE void replace(const QString& page, const QVariantMap& properties = {});
  Q_INVOKABLE bool popPage() { return pop(); }
  Q_INVOKABLE velmor::app::RouteHandle* showCardSheet(const QString& page, const QVariantMap& properties = {});

  // The QML side announces itself; an item that goes is forgotten by itself
  // (the QML singleton may already be gone when the window's items are
  // destroyed, so they do not sign off).
  Q_INVOKABLE void attachStack(QQuickItem* stack);
  Q_INVOKABLE void attachSheetHost(QQuickItem* host);
  QQuickItem* stack() const { return stack_; }

 protected:
  // The mouse's back button anywhere in the stack's window pops a pushed page,
  // or else closes the card sheets.
  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  void depthChanged();

 private:
  RouteHandle* track(const QVariant& item);
  void watchWindow(QQuickWindow* window);
  QPointer<QQuickItem> stack_;
  QPointer<QQuickWindow> window_;
  QPointer<QQuickItem> sheetHost_;
};

}  // namespace velmor::app
