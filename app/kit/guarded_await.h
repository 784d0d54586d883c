#pragma once

#include <exception>
#include <optional>
#include <utility>

#include <QCoro/QCoroTask>

#include "kit/guard.h"

// The guard's form for flows that wait: a coroutine awaits a sheet, a dialog
// or a transfer through one of these, and a failure of what it waits on is
// printed like the guard's and never reaches the event loop.
namespace velmor::app::kit {

// Awaits `task`: true when it finished, false when it threw (printed).
inline QCoro::Task<bool> guardedAwait(const char* area, const char* what, QCoro::Task<void> task) {
  try {
    co_await std::move(task);
    co_return true;
  } catch (...) {
    printFailure(area, what, std::current_exception());
  }
  co_return false;
}

// Awaits `task`: its value, or none when it threw (printed).
template <class T>
QCoro::Task<std::optional<T>> guardedAwait(const char* area, const char* what, QCoro::Task<T> task) {
  try {
    co_return co_await std::move(task);
  } catch (...) {
    printFailure(area, what, std::current_exception());
  }
  co_return std::nullopt;
}

// What a task threw (null when it finished). A wrapper, as a task's value
// cannot be an exception_ptr itself.
struct Failure {
  std::exception_ptr error;
  explicit operator bool() const { return static_cast<bool>(error); }
};

// Awaits `task` and gives what it threw, for a flow that tells the user of
// the failure itself; the task's value, if any, is dropped.
template <class T>
QCoro::Task<Failure> failureOf(QCoro::Task<T> task) {
  try {
    co_await std::move(task);
  } catch (...) {
    co_return Failure{std::current_exception()};
  }
  co_return Failure{};
}

// What `failure` holds as an E (valid while `failure` lives), or null when it
// holds something else or nothing.
template <class E>
const E* failureAs(const Failure& failure) {
  if (!failure) return nullptr;
  try {
    std::rethrow_exception(failure.error);
  } catch (const E& error) {
    return &error;
  } catch (...) {
  }
  return nullptr;
}

// A task's value, or what it threw.
template <class T>
struct Outcome {
  std::optional<T> value;
  Failure failure;
};

// Awaits `task` and gives its value or what it threw, for a flow that tells
// the user of either itself.
template <class T>
QCoro::Task<Outcome<T>> outcomeOf(QCoro::Task<T> task) {
  Outcome<T> outcome;
  try {
    outcome.value = co_await std::move(task);
  } catch (...) {
    outcome.failure = Failure{std::current_exception()};
  }
  co_return outcome;
}

}  // namespace velmor::app::kit
