#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>
#include <QWheelEvent>

namespace velmor::app::testing {

// The centre of `item` in the window.
inline QPoint centreOf(QQuickItem* item) {
  return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// A tap at the centre of `item`, as a mouse click on the window: whatever
// lies on top there takes it.
inline void tap(QQuickWindow* window, QQuickItem* item) {
  QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(item));
}

// Drags the finger across `item` by `dx` in small steps, as a user would.
inline void drag(QQuickWindow* window, QQuickItem* item, int dx) {
  const QPoint from = centreOf(item);
  QTest::mousePress(window, Qt::LeftButton, {}, from);
  const int steps = 12;
  for (int i = 1; i <= steps; ++i) QTest::mouseMove(window, from + QPoint(dx * i / steps, 0), 10);
  QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(dx, 0), 10);
}

// One notch of the mouse wheel (`notch` -120 down, 120 up) at the window's
// centre, stamped with the time as a display server stamps it (a Flickable
// takes no notch that comes no later than the one before).
inline void wheel(QQuickWindow* window, int notch) {
  static QElapsedTimer clock;
  if (!clock.isValid()) clock.start();
  const QPointF at(window->width() / 2.0, window->height() / 2.0);
  QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  wheel.setTimestamp(static_cast<quint64>(clock.elapsed()) + 1);
  QCoreApplication::sendEvent(window, &wheel);
}
inline void wheelDown(QQuickWindow* window) { wheel(window, -120); }
inline void wheelUp(QQuickWindow* window) { wheel(window, 120); }

// How many colours a grabbed picture holds (a screen drawn in one flat
// colour has one).
inline int colourCount(const QImage& image) {
  QSet<QRgb> seen;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) seen.insert(image.pixel(x, y));
  return seen.size();
}

}  // namespace velmor::app::testing
