#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include "kit/one_shot_request.h"
#include "kit/provider_scope.h"

namespace velmor::app {

// A page of the app (a QML file of its screen's folder, ui/<screen>/) and the properties it starts with.
struct PageRoute {
  QString page;  // "SearchPage" → qrc:/qt/qml/Velmor/ui/search/SearchPage.qml
  QVariantMap properties;

  QUrl url() const;
  friend bool operator==(const PageRoute&, const PageRoute&) = default;
};

// The routes of the app's screens.
namespace routes {
PageRoute home();
PageRoute noteDetail(const QString& memoId, bool startAnnotating = false);
PageRoute search(const QString& initialQuery = {});
PageRoute settings();
PageRoute insights();
PageRoute shareComposer(const QString& memoId);
// The composer for a data card: the card kind ("heatmap", "yearReview") and its year.
PageRoute shareComposerCard(const QString& cardKind, int year);
PageRoute backupRestore();
PageRoute importExport();
PageRoute localSnapshots();
}  // namespace routes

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
  // Shows the page as a card sheet over the home screen, which the host then
  // draws as a rounded card on black. Null when no host is attached.
  virtual RouteHandle* showCardSheet(const PageRoute& route);
  virtual int depth() const;
  // Closes every card sheet (the home screen comes forward again).
  Q_INVOKABLE virtual void closeCardSheet();

  Q_INVOKABLE velmor::app::RouteHandle* push(const QString& page, const QVariantMap& properties = {});
  Q_INVOKABLE void replace(const QString& page, const QVariantMap& properties = {});
  Q_INVOKABLE bool popPage() { return pop(); }
  Q_INVOKABLE velmor::app::RouteHandle* showCardSheet(const QString& page,
                                                      const QVariantMap& properties = {});

  // The QML side announces itself.
  Q_INVOKABLE void attachStack(QQuickItem* stack);
  Q_INVOKABLE void detachStack(QQuickItem* stack);
  Q_INVOKABLE void attachSheetHost(QQuickItem* host);
  Q_INVOKABLE void detachSheetHost(QQuickItem* host);
  QQuickItem* stack() const { return stack_; }

 protected:
  // The mouse's back button anywhere in the stack's window pops a pushed page.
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
