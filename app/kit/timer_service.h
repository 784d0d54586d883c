#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>

#include "kit/provider_scope.h"

class QTimer;

namespace velmor::app {

// One-shot timers for controllers and services, read from the root container
// (ProviderScope::current().get<TimerService>()), so that a test installs
// FakeTimers there and moves time by hand. The running app's service uses
// QTimer.
class TimerService : public QObject {
  Q_OBJECT

 public:
  explicit TimerService(ProviderToken, QObject* parent = nullptr);
  ~TimerService() override;

  // Runs `fn` once after `ms` on the event loop; the id (never 0) cancels it.
  virtual int start(int ms, std::function<void()> fn);
  // Cancels a pending timer; an id that fired or is unknown is ignored.
  virtual void cancel(int id);

 private:
  int next_ = 1;
  std::map<int, QTimer*> timers_;
};

// One timer slot of an owner: starting it again replaces what was pending,
// and it cancels itself when the owner goes. The service may go first (the
// container is cleared); the slot then does nothing.
class OneShotTimer {
 public:
  OneShotTimer() = default;
  explicit OneShotTimer(TimerService& service) : service_(&service) {}
  ~OneShotTimer() { cancel(); }
  OneShotTimer(const OneShotTimer&) = delete;
  OneShotTimer& operator=(const OneShotTimer&) = delete;

  void setService(TimerService& service) {
    cancel();
    service_ = &service;
  }
  void start(int ms, std::function<void()> fn);
  void cancel();
  bool isActive() const { return id_ != 0 && service_; }

 private:
  QPointer<TimerService> service_;
  int id_ = 0;
  int generation_ = 0;
};

}  // namespace velmor::app
