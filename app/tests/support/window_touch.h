#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>
#include <QWheelEvent>

#include "stepped_animations.h"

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

// One notch of the mouse wheel at the window's centre, down (`notch` -1) or
// up (1), stamped `stampMs` as a display server stamps the user's turn of
// the wheel. A Flickable takes no notch that comes no later than the one
// before, and the distance a notch moves it grows with the pace of the
// notches as their stamps tell it.
inline void wheelNotch(QQuickWindow* window, int notch, quint64 stampMs) {
  const QPointF at(window->width() / 2.0, window->height() / 2.0);
  QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, 120 * notch), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  wheel.setTimestamp(stampMs);
  QCoreApplication::sendEvent(window, &wheel);
}

// A notch stamped with the tests' animation time: notches a test sends a
// given animation time apart are as fast a turn of the wheel however long
// the machine took between them (wall time would make them slower on a busy
// machine, and each move shorter).
inline void wheelDown(QQuickWindow* window, const velmor::testing::SteppedAnimations& time) {
  wheelNotch(window, -1, static_cast<quint64>(time.now()) + 1);
}
inline void wheelUp(QQuickWindow* window, const velmor::testing::SteppedAnimations& time) {
  wheelNotch(window, 1, static_cast<quint64>(time.now()) + 1);
}

// A notch stamped with the wall clock, for a benchmark's real time.
inline void wheelDownAtWallTime(QQuickWindow* window) {
  static QElapsedTimer clock;
  if (!clock.isValid()) clock.start();
  wheelNotch(window, -1, static_cast<quint64>(clock.elapsed()) + 1);
}

// How many colours a grabbed picture holds (a screen drawn in one flat
// colour has one).
inline int colourCount(const QImage& image) {
  QSet<QRgb> seen;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) seen.insert(image.pixel(x, y));
  return seen.size();
}

}  // namespace velmor::app::testing
