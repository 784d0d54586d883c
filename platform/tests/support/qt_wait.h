#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTest>

#include <functional>

namespace velmor::testing {

// Runs the event loop until `done` holds or `ms` pass; returns whether it held.
// The default ceiling is generous: a loaded machine may be many times slower.
inline bool waitUntil(const std::function<bool()>& done, int ms = 30000) {
  QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QTest::qWait(1);
  }
  return true;
}

// Runs the event loop for `ms` milliseconds.
inline void spin(int ms) { QTest::qWait(ms); }

}  // namespace velmor::testing
