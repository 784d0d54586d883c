#pragma once

// The time the UI thread spends handling events: an application that times
// every outermost event delivery while `timing` is on, and the longest of
// them that began after `longestFrom` was set (any thread may set it).
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QString>
#include <QStringList>

#include <atomic>

namespace velmor::bench {

class UiThreadTimingApp : public QGuiApplication {
 public:
  using QGuiApplication::QGuiApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    const bool longest = longestFrom.load(std::memory_order_relaxed);
    if ((!timing && !longest) || depth_ > 0) return QGuiApplication::notify(receiver, event);
    ++depth_;
    QElapsedTimer timer;
    timer.start();
    const int type = event->type();
    const char* receiverClass = receiver->metaObject()->className();  // static text
    const bool result = QGuiApplication::notify(receiver, event);
    const qint64 ns = timer.nsecsElapsed();
    if (timing) spentNs += ns;
    if (longest && ns > longestNs) {
      longestNs = ns;
      // The receiver may be gone by now; its class was read before.
      longestWhat = QStringLiteral("%1, event type %2").arg(QLatin1String(receiverClass)).arg(type);
    }
    if (longest && ns > 8'000'000) {
      longTasks.append(QStringLiteral("%1 ms: %2, event type %3")
                           .arg(static_cast<double>(ns) / 1e6, 0, 'f', 1)
                           .arg(QLatin1String(receiverClass))
                           .arg(type));
    }
    --depth_;
    return result;
  }
  bool timing = false;
  qint64 spentNs = 0;
  std::atomic<bool> longestFrom{false};
  qint64 longestNs = 0;
  QString longestWhat;
  QStringList longTasks;  // those above 8 ms, in order

 private:
  int depth_ = 0;
};

}  // namespace velmor::bench
