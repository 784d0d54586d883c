#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickWindow>

#include <optional>

#include "kit/provider_scope.h"

namespace velmor::app {

// Records where the pointer last went down in a window, for menus that open
// at the finger. One event filter on the window sees every press before any
// item does and never takes part in hit testing (the press goes on as usual).
//
//   ApplicationWindow { id: window; PointerTracker { window: window } }
//
// The position is in the window's coordinates (the menu is placed in the
// window's overlay); it is kept in the root container (PointerPosition) and
// never cleared.
class PointerTracker : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)

 public:
  explicit PointerTracker(QObject* parent = nullptr);
  ~PointerTracker() override;

  QQuickWindow* window() const { return window_; }
  void setWindow(QQuickWindow* window);

  // Unset until the first press.
  static std::optional<QPointF> lastDownPosition();

 signals:
  void windowChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QQuickWindow> window_;
};

// Where the pointer last went down, as the root container holds it.
class PointerPosition : public QObject {
 public:
  explicit PointerPosition(ProviderToken, QObject* parent = nullptr) : QObject(parent) {}
  std::optional<QPointF> lastDown;
};

}  // namespace velmor::app
