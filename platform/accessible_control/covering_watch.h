#pragma once

#include <QObject>
#include <QPointer>

class QQuickItem;
class QQuickWindow;

namespace velmor::platform {

// Says when a popup of a window shows, hides or moves in the stack of its
// overlay: when a sheet, a dialog, a menu or the file dialog comes over what
// the window shows or goes from it, which changes what a press can reach
// (inputReaches) with no change to the covered items themselves. One per
// window, made on first use and gone with the window.
class CoveringWatch : public QObject {
  Q_OBJECT

 public:
  static CoveringWatch* of(QQuickWindow* window);

 signals:
  void changed();

 private:
  explicit CoveringWatch(QQuickWindow* window);
  // The window's overlay once a popup made it; watches its items.
  void findOverlay();
  void watchLayers();

  QQuickWindow* window_;
  QPointer<QQuickItem> overlay_;
  QList<QMetaObject::Connection> layers_;
};

}  // namespace velmor::platform
