#pragma once

// The time the UI thread spends handling events: an application that times
// every outermost event delivery while `timing` is on.
#include <QElapsedTimer>
#include <QGuiApplication>

namespace velmor::bench {

class UiThreadTimingApp : public QGuiApplication {
 public:
  using QGuiApplication::QGuiApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    if (!timing || depth_ > 0) return QGuiApplication::notify(receiver, event);
    ++depth_;
    QElapsedTimer timer;
    timer.start();
    const bool result = QGuiApplication::notify(receiver, event);
    spentNs += timer.nsecsElapsed();
    --depth_;
    return result;
  }
  bool timing = false;
  qint64 spentNs = 0;

 private:
  int depth_ = 0;
};

}  // namespace velmor::bench
