#pragma once

#include <QtQml/qqmlregistration.h>
#include <QEasingCurve>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantAnimation>

#include <algorithm>

#include "kit/timer_service.h"

namespace velmor::app {

// The one-time entrance of a list item (Cascade.qml draws it): after a delay of
// index × 55 ms (index clamped to 0..7) a 220 ms ease-out cubic progress runs
// from 0 to 1; the view fades in with it and rises the last 12 px.
// The entrance starts when the object is complete (or start() is called) and
// plays once; destroying the object cancels a pending start.
class CascadeState : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)
  Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
  Q_PROPERTY(double offset READ offset NOTIFY progressChanged)

 public:
  static constexpr int kDurationMs = 220;
  static constexpr int kStepMs = 55;
  static constexpr int kMaxSteps = 7;
  static constexpr double kRise = 12;

  explicit CascadeState(QObject* parent = nullptr);

  static int delayFor(int index) { return std::clamp(index, 0, kMaxSteps) * kStepMs; }

  int index() const { return index_; }
  void setIndex(int index);
  double progress() const { return progress_; }
  double offset() const { return kRise * (1.0 - progress_); }

  // What the entrance is doing: waiting on its delay timer, running, done.
  bool hasPendingTimer() const { return delay_.isActive(); }
  bool running() const { return animation_.state() == QAbstractAnimation::Running; }
  bool started() const { return started_; }

  void start();

  void classBegin() override {}
  void componentComplete() override { start(); }

 signals:
  void indexChanged();
  void progressChanged();

 private:
  void run();

  int index_ = 0;
  double progress_ = 0;
  bool started_ = false;
  bool scheduled_ = false;
  OneShotTimer delay_;  // on the container's TimerService
  QVariantAnimation animation_;
};

}  // namespace velmor::app
