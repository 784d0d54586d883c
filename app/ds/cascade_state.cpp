/*
 * Plays a list item's one-time entrance. start() runs at most once, either at once when delayFor
 * gives 0 or after a TimerService delay, and run() starts the 0-to-1 animation whose every value
 * is copied into progress_ for QML.
 */
#include "ds/cascade_state.h"

namespace velmor::app {

CascadeState::CascadeState(QObject* parent) : QObject(parent) {
  animation_.setStartValue(0.0);
  animation_.setEndValue(1.0);
  animation_.setDuration(kDurationMs);
  animation_.setEasingCurve(QEasingCurve::OutCubic);
  connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    progress_ = v.toDouble();
    emit progressChanged();
  });
}

void CascadeState::setIndex(int index) {
  if (index == index_) return;
  index_ = index;
  emit indexChanged();
}

void CascadeState::start() {
  // scheduled_ stops a second call, such as componentComplete followed by an explicit start(),
  // from arming the timer twice; started_ in run() guards the animation the same way.
  if (scheduled_) return;
  scheduled_ = true;
  const int delay = delayFor(index_);
  if (delay == 0) {
    run();
  } else {
    // The timer slot is a member: destroying the view cancels it.
    delay_.setService(ProviderScope::current().get<TimerService>());
    delay_.start(delay, [this] { run(); });
  }
}

void CascadeState::run() {
  if (started_) return;
  started_ = true;
  animation_.start();
}

}  // namespace velmor::app
