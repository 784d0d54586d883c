#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/guard.h"

namespace velmor::app {

// Runs the computations of a provider that derives a value from a large list
// on a worker of its own, off the UI thread: they never overlap, a job given
// while one runs waits for it (only the newest waits), and each result is
// handed to `apply` on the owner's thread while the owner lives. A job that
// raises is printed under `area` and yields nothing.
template <class T>
class ListWorker {
 public:
  ListWorker(QObject* owner, const char* area, std::function<void(T)> apply)
      : owner_(owner), area_(area), apply_(std::move(apply)) {
    pool_.setMaxThreadCount(1);
  }
  // A running job ends first; its result, posted to the receiver, goes with it.
  ~ListWorker() { pool_.waitForDone(); }
  ListWorker(const ListWorker&) = delete;
  ListWorker& operator=(const ListWorker&) = delete;

  // `job` runs on the worker: it must hold what it reads (a shared list).
  void start(std::function<T()> job) {
    pending_ = std::move(job);
    if (!running_) next();
  }

  // True from a job's start until the last result is applied.
  bool running() const { return running_; }

  // Frees a large old value on the worker rather than on the owner's thread.
  void releaseOnWorker(std::shared_ptr<const void> old) {
    pool_.start([old = std::move(old)]() mutable { old.reset(); });
  }

 private:
  void next() {
    if (!pending_) {
      running_ = false;
      return;
    }
    running_ = true;
    std::function<T()> job = std::move(pending_);
    pending_ = nullptr;
    QPointer<QObject> owner(owner_);
    pool_.start([this, owner, job = std::move(job)] {
      auto result = std::make_shared<std::optional<T>>();
      kit::guarded(area_, "computation", [&] { *result = job(); });
      QMetaObject::invokeMethod(
          &receiver_,
          [this, owner, result] {
            if (!owner) return;
            if (*result) apply_(std::move(**result));
            next();
          },
          Qt::QueuedConnection);
    });
  }

  QObject* owner_;
  const char* area_;
  std::function<void(T)> apply_;
  std::function<T()> pending_;
  bool running_ = false;
  QObject receiver_;  // where results are delivered; they go with the worker
  QThreadPool pool_;
};

}  // namespace velmor::app
