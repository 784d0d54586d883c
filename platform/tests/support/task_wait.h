/*
 * Lets synchronous test code run a QCoro task to its end. It wraps the task in a coroutine that
 * records its value or exception and a done flag, then spins the event loop with waitUntil for up
 * to 10 seconds.
 */
#pragma once

#include <QCoroTask>

#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include "qt_wait.h"

namespace velmor::testing {

// Runs a task to its end on the event loop; rethrows its failure.
template <class T>
T await(QCoro::Task<T>&& task) {
  // std::optional cannot hold void, so a void task records a bool instead.
  std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
  std::exception_ptr error;
  bool done = false;
  auto runner = [&]() -> QCoro::Task<void> {
    try {
      if constexpr (std::is_void_v<T>) {
        co_await std::move(task);
        value = true;
      } else {
        value = co_await std::move(task);
      }
    } catch (...) {
      error = std::current_exception();
    }
    done = true;
  };
  auto running = runner();
  if (!waitUntil([&] { return done; }, 10000)) throw std::runtime_error("task did not end");
  if (error) std::rethrow_exception(error);
  if constexpr (!std::is_void_v<T>) return std::move(*value);
}

}  // namespace velmor::testing
