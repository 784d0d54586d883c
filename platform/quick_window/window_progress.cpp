#include "quick_window/window_progress.h"

#include <QCoreApplication>
#include <QQuickWindow>

#include "log/log.h"

namespace velmor::platform {

void reportWindowProgress(QQuickWindow& window) {
  // frameSwapped comes on the render thread with the threaded render loop:
  // printed on the window's own thread, once.
  QObject::connect(
      &window, &QQuickWindow::frameSwapped, &window,
      [] { qCDebug(log::category("Window")).noquote() << "first frame drawn"; },
      static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
  const auto printActive = [&window] {
    qCDebug(log::category("Window")).noquote() << (window.isActive() ? "active" : "inactive");
  };
  QObject::connect(&window, &QWindow::activeChanged, &window, printActive);
  if (window.isActive()) printActive();
}

}  // namespace velmor::platform
