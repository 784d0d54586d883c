#include "base/ordered_writer.h"

#include <algorithm>

namespace velmor {

OrderedWriter::OrderedWriter(Failed failed) : failed_(std::move(failed)), thread_([this] { run(); }) {}

OrderedWriter::~OrderedWriter() {
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void OrderedWriter::hand(const std::string& key, Write write) {
  {
    const std::lock_guard lock(mutex_);
    // The older text of this key is never written now: the newer one goes
    // in its turn, after what was handed over since.
    std::erase_if(waiting_, [&](const auto& waiting) { return waiting.first == key; });
    waiting_.emplace_back(key, std::move(write));
  }
  wake_.notify_one();
}

void OrderedWriter::flush() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return waiting_.empty() && !running_; });
}

void OrderedWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return !waiting_.empty() || ending_; });
    if (waiting_.empty()) return;  // ending, and everything is written
    auto [key, write] = std::move(waiting_.front());
    waiting_.pop_front();
    running_ = true;
    lock.unlock();
    try {
      write();
    } catch (const std::exception& e) {
      if (failed_) failed_(key, e);
    }
    // The text goes here, off the thread that handed it over.
    write = nullptr;
    lock.lock();
    running_ = false;
    if (waiting_.empty()) idle_.notify_all();
  }
}

}  // namespace velmor
