/*
 * Runs each callback once through its own single-shot precise QTimer, kept in timers_ under an
 * increasing id until it fires or is cancelled. When a timer fires, its entry is dropped before
 * the callback runs under kit::guarded, so a throw is printed rather than passed on. OneShotTimer
 * holds one such id for each owner.
 */
#include "kit/timer_service.h"

#include <QTimer>

#include "kit/guard.h"

namespace velmor::app {

TimerService::TimerService(ProviderToken, QObject* parent) : QObject(parent) {}

TimerService::~TimerService() {
  for (auto& [id, timer] : timers_) delete timer;
}

int TimerService::start(int ms, std::function<void()> fn) {
  const int id = next_++;
  auto* timer = new QTimer;
  timer->setSingleShot(true);
  timer->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer, &QTimer::timeout, this, [this, id, fn = std::move(fn)] {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    it->second->deleteLater();
    timers_.erase(it);
    kit::guarded("Timers", "timer", fn);
  });
  timers_.emplace(id, timer);
  timer->start(ms);
  return id;
}

void TimerService::cancel(int id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  it->second->stop();
  it->second->deleteLater();
  timers_.erase(it);
}

void OneShotTimer::start(int ms, std::function<void()> fn) {
  cancel();
  if (!service_) return;
  // The id is cleared before `fn` runs, so `fn` may start the slot again.
  id_ = service_->start(ms, [this, fn = std::move(fn), started = ++generation_] {
    // Only the run from the latest start clears id_.
    if (generation_ == started) id_ = 0;
    fn();
  });
}

void OneShotTimer::cancel() {
  if (id_ != 0 && service_) service_->cancel(id_);
  id_ = 0;
}

}  // namespace velmor::app
