#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace velmor {

// A broadcast stream of data-less change events. A write calls notify() at
// its end; listeners are called later, never from inside the write: each
// event is handed to the poster, which schedules its delivery (the Qt layer
// queues it on the event loop). Without a poster, events wait until
// deliverPending() is called. An event reaches the listeners that were
// subscribed when it was sent and still are when it is delivered.
class ChangeStream {
 public:
  using Listener = std::function<void()>;
  using Poster = std::function<void(std::function<void()> deliver)>;

  int subscribe(Listener listener);
  void unsubscribe(int id);
  void setPoster(Poster poster);

  void notify();
  // Delivers the events waiting when no poster is set; returns how many.
  std::size_t deliverPending();
  std::size_t pendingCount() const;

 private:
  void deliver(const std::vector<int>& ids);

  mutable std::mutex mutex_;
  // Deliveries scheduled through the poster check this token, so an event
  // queued while the stream goes away is dropped instead of reaching freed memory.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  int nextId_ = 1;
  std::vector<std::pair<int, Listener>> listeners_;
  Poster poster_;
  std::vector<std::vector<int>> pending_;
};

}  // namespace velmor
