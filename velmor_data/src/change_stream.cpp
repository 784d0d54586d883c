/*
 * Keeps a bounded, numbered log of changes and tells listeners about them. ChangeLog stores each
 * change's ids, and sometimes its row writes, and counts every entry in `end_`. A reader keeps
 * that count and later asks what changed since it. ChangeStream logs each notification first, then
 * delivers it through the poster, or queues it until a poster is set and deliverPending drains the
 * queue.
 */
#include "velmor_data/change_stream.h"

#include <algorithm>
#include <unordered_set>

namespace velmor {

void ChangeLog::record(Ids ids) {
  std::lock_guard guard(mutex_);
  entries_.push_back({std::move(ids), std::nullopt});
  // `end_` still counts a dropped entry, so a reader further behind than the kept entries gets no
  // ids.
  if (entries_.size() > kKept) entries_.pop_front();
  ++end_;
}

void ChangeLog::record(std::vector<RowWrite> writes) {
  std::vector<std::string> ids;
  for (const auto& w : writes) ids.push_back(w.id);
  std::lock_guard guard(mutex_);
  entries_.push_back({std::move(ids), std::move(writes)});
  if (entries_.size() > kKept) entries_.pop_front();
  ++end_;
}

std::uint64_t ChangeLog::end() const {
  std::lock_guard guard(mutex_);
  return end_;
}

ChangeLog::Since ChangeLog::since(std::uint64_t from) const {
  std::lock_guard guard(mutex_);
  Since out;
  out.end = end_;
  // Example: with end_=10, 4 entries kept and from=5, 10-5 > 4, so `ids` stays empty and the
  // caller must read everything; a count beyond end_ gets the same answer.
  if (from > end_ || end_ - from > entries_.size()) return out;
  std::vector<std::string> ids;
  std::unordered_set<std::string_view> seen;
  for (auto it = entries_.end() - static_cast<std::ptrdiff_t>(end_ - from); it != entries_.end(); ++it) {
    // An entry recorded without ids (plain notify()) means any row may have changed, so the whole
    // answer has no ids.
    if (!it->ids) return out;
    for (const auto& id : *it->ids) {
      if (seen.insert(id).second) ids.push_back(id);
    }
  }
  out.ids = std::move(ids);
  return out;
}

ChangeLog::Written ChangeLog::writtenSince(std::uint64_t from) const {
  std::lock_guard guard(mutex_);
  Written out;
  out.end = end_;
  if (from > end_ || end_ - from > entries_.size()) return out;
  std::vector<RowWrite> writes;
  for (auto it = entries_.end() - static_cast<std::ptrdiff_t>(end_ - from); it != entries_.end(); ++it) {
    // An entry recorded with ids only carries no writes, so it ends the answer with no writes.
    if (!it->writes) return out;
    writes.insert(writes.end(), it->writes->begin(), it->writes->end());
  }
  out.writes = std::move(writes);
  return out;
}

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
  // The log is written before posting, so a listener that reads the log sees this change.
  log_->record(std::nullopt);
  post();
}

void ChangeStream::notify(std::vector<RowWrite> writes) {
  log_->record(std::move(writes));
  post();
}

void ChangeStream::notify(std::vector<std::string> ids) {
  log_->record(std::move(ids));
  post();
}

void ChangeStream::post() {
  std::vector<int> ids;
  Poster poster;
  {
    std::lock_guard guard(mutex_);
    ids.reserve(listeners_.size());
    // The listener ids are taken now: one that subscribes later is not called for this change.
    for (const auto& entry : listeners_) ids.push_back(entry.first);
    if (!poster_) {
      pending_.push_back(std::move(ids));
      return;
    }
    poster = poster_;
  }
  // If the stream is gone before the poster runs the task, the weak pointer fails and nothing is
  // delivered.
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
