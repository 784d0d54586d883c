#pragma once

#include <QAnimationDriver>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

namespace velmor::testing {

// Drives every Qt and QML animation of the thread by frames of a fixed 16 ms
// of animation time, however long each frame took on the machine. Animations
// then pass through the same frames on a loaded machine as on an idle one
// (they only take longer), and tests wait on animation time instead of wall
// time. Installed while it lives.
class SteppedAnimations : public QAnimationDriver {
 public:
  static constexpr qint64 kFrameMs = 16;

  SteppedAnimations() {
    frame_.setInterval(int(kFrameMs));
    frame_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&frame_, &QTimer::timeout, this, [this] {
      now_ += kFrameMs;
      if (isRunning()) {
        sinceStart_ += kFrameMs;
        advance();
      }
    });
    frame_.start();
    install();
  }
  ~SteppedAnimations() override { uninstall(); }

  // Animation time since the driver was installed (milliseconds).
  qint64 now() const { return now_; }

  // Runs the event loop until `ms` of animation time have passed; false when
  // that took longer than the wall-clock ceiling `maxWallMs`.
  bool wait(qint64 ms, int maxWallMs = 30000) {
    const qint64 until = now_ + ms;
    QDeadlineTimer deadline(maxWallMs);
    while (now_ < until) {
      if (deadline.hasExpired()) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      QTest::qWait(1);
    }
    return true;
  }

  // Time since the driver was started for the running animations.
  qint64 elapsed() const override { return sinceStart_; }

 protected:
  void start() override {
    sinceStart_ = 0;
    QAnimationDriver::start();
  }

 private:
  QTimer frame_;
  qint64 now_ = 0;
  qint64 sinceStart_ = 0;
};

}  // namespace velmor::testing
