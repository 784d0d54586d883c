#pragma once

#include <functional>
#include <map>
#include <utility>

#include "kit/timer_service.h"

namespace velmor::app {

// Timers on a hand-moved clock, for tests: install with
//   scope.put<TimerService>(std::make_unique<FakeTimers>())
// and call advance(ms). Timers due at the same moment fire in start order.
class FakeTimers : public TimerService {
 public:
  FakeTimers() : TimerService(ProviderToken{}) {}

  int start(int ms, std::function<void()> fn) override {
    const int id = next_++;
    pending_.emplace(id, Entry{now_ + (ms < 0 ? 0 : ms), std::move(fn)});
    return id;
  }
  void cancel(int id) override { pending_.erase(id); }

  // Moves the clock by `ms`, firing every timer that falls due on the way
  // (also those started by a firing timer).
  void advance(long long ms) {
    const long long until = now_ + ms;
    for (;;) {
      auto due = pending_.end();
      for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if (it->second.at <= until && (due == pending_.end() || it->second.at < due->second.at)) due = it;
      }
      if (due == pending_.end()) break;
      now_ = due->second.at;
      auto fn = std::move(due->second.fn);
      pending_.erase(due);
      fn();
    }
    now_ = until;
  }

  long long now() const { return now_; }
  int pending() const { return static_cast<int>(pending_.size()); }

 private:
  struct Entry {
    long long at;
    std::function<void()> fn;
  };
  long long now_ = 0;
  int next_ = 1;
  std::map<int, Entry> pending_;
};

}  // namespace velmor::app
