#include "velmor_data/change_stream.h"

#include <algorithm>

namespace velmor {

int ChangeStream::subscribe(Listener listener) {
  std::lock_guard guard(mutex_);
  const int id = nextId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void ChangeStream::unsubscribe(int id) {
  std::lock_guard guard(mutex_);
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void ChangeStream::setPoster(Poster poster) {
  std::lock_guard guard(mutex_);
  poster_ = std::move(poster);
}

void ChangeStream::notify() {
  std::vector<int> ids;
  Poster poster;
  {
    std::lock_guard guard(mutex_);
    ids.reserve(listeners_.size());
    for (const auto& entry : listeners_) ids.push_back(entry.first);
    if (!poster_) {
      pending_.push_back(std::move(ids));
      return;
    }
    poster = poster_;
  }
  std::weak_ptr<int> alive = alive_;
  poster([this, alive, ids = std::move(ids)] {
    if (alive.lock()) deliver(ids);
  });
}

std::size_t ChangeStream::deliverPending() {
  std::vector<std::vector<int>> events;
  {
    std::lock_guard guard(mutex_);
    events.swap(pending_);
  }
  for (const auto& ids : events) deliver(ids);
  return events.size();
}

std::size_t ChangeStream::pendingCount() const {
  std::lock_guard guard(mutex_);
  return pending_.size();
}

void ChangeStream::deliver(const std::vector<int>& ids) {
  // Listeners are called without the mutex held, so one may subscribe or
  // unsubscribe from inside its call.
  for (int id : ids) {
    Listener listener;
    {
      std::lock_guard guard(mutex_);
      auto it =
          std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& entry) { return entry.first == id; });
      if (it == listeners_.end()) continue;
      listener = it->second;
    }
    listener();
  }
}

}  // namespace velmor
