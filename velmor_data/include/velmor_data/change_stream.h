#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "velmor_data/memo.h"

namespace velmor {

// One row as a write left it: `before` as it was (none: there was no such
// row), `after` as it is now (none: the row is gone). The store reads both
// on its own connection inside the write.
struct RowWrite {
  std::string id;
  std::optional<Memo> before;
  std::optional<Memo> after;
};

// The ids each change touched, so a reader can patch its last result instead
// of reading everything again. Entries are numbered from 0; the last kKept
// are kept. Thread-safe.
class ChangeLog {
 public:
  static constexpr std::size_t kKept = 256;
  using Ids = std::optional<std::vector<std::string>>;  // none: anything may have changed

  void record(Ids ids);
  // A change whose rows the writer read back: readers may apply them at once.
  void record(std::vector<RowWrite> writes);
  // The number of changes recorded so far.
  std::uint64_t end() const;
  struct Since {
    std::uint64_t end = 0;  // where the next call should start
    Ids ids;                // none when the log cannot tell
  };
  // The ids changed by entries [from, end()), each once; none when one of
  // them was a change of anything or is no longer kept.
  Since since(std::uint64_t from) const;
  struct Written {
    std::uint64_t end = 0;                        // where the next call should start
    std::optional<std::vector<RowWrite>> writes;  // in the order written; none when
                                                  // one entry has no rows or is gone
  };
  // The rows written by entries [from, end()).
  Written writtenSince(std::uint64_t from) const;

 private:
  struct Entry {
    Ids ids;
    std::optional<std::vector<RowWrite>> writes;
  };
  mutable std::mutex mutex_;
  std::uint64_t end_ = 0;
  std::deque<Entry> entries_;  // the last ones; entries_.back() is number end_ - 1
};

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

  // Anything may have changed.
  void notify();
  // Only the rows with these ids changed (added, edited, pinned, moved to or
  // from the Trash, removed). Recorded in the log before delivery.
  void notify(std::vector<std::string> ids);
  // These rows changed, as written (their ids go into the log too).
  void notify(std::vector<RowWrite> writes);
  // Shared, so a reader on another thread may outlive the stream.
  std::shared_ptr<const ChangeLog> log() const { return log_; }
  // Delivers the events waiting when no poster is set; returns how many.
  std::size_t deliverPending();
  std::size_t pendingCount() const;

 private:
  void post();
  void deliver(const std::vector<int>& ids);

  mutable std::mutex mutex_;
  // Deliveries scheduled through the poster check this token, so an event
  // queued while the stream goes away is dropped instead of reaching freed memory.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  std::shared_ptr<ChangeLog> log_ = std::make_shared<ChangeLog>();
  int nextId_ = 1;
  std::vector<std::pair<int, Listener>> listeners_;
  Poster poster_;
  std::vector<std::vector<int>> pending_;
};

}  // namespace velmor
