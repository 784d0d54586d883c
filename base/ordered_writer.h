#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace velmor {

// Runs the writes of one store on a thread of its own, so that the thread
// that hands them over (the window's) never waits for a file. Each write
// has a key, the thing it replaces as a whole (a file): a write handed over
// while an earlier one of the same key still waits takes its place, so
// only the newest text of a key is written. The writes run one at a time,
// in the order they were handed over; one that raises is told to `failed`
// (on the writer's thread) and the next one runs.
//
// Hand writes over from one thread; flush() from that thread too.
class OrderedWriter {
 public:
  using Write = std::function<void()>;
  using Failed = std::function<void(const std::string& key, const std::exception& e)>;

  explicit OrderedWriter(Failed failed);
  // Runs what was handed over first.
  ~OrderedWriter();
  OrderedWriter(const OrderedWriter&) = delete;
  OrderedWriter& operator=(const OrderedWriter&) = delete;

  // `write` runs after every write handed over before it, unless a later
  // one of the same key is handed over before it starts.
  void hand(const std::string& key, Write write);
  // Returns once every write handed over so far has run or was replaced.
  void flush();

 private:
  void run();

  Failed failed_;
  std::mutex mutex_;
  std::condition_variable wake_;  // a write waits, or the writer ends
  std::condition_variable idle_;  // nothing waits and nothing runs
  std::deque<std::pair<std::string, Write>> waiting_;
  bool running_ = false;
  bool ending_ = false;
  std::thread thread_;  // last: it starts once the rest is made
};

}  // namespace velmor
