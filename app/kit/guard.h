#pragma once

#include <exception>
#include <type_traits>
#include <utility>

// The guard of every controller entry point called from QML, every slot,
// timer and continuation: nothing may reach the Qt event loop. A failure is
// printed as "<what> failed: <message>" in the area's logging category
// ("velmor.<area>", see log/log.h) and the caller carries on.
namespace velmor::app::kit {

// Prints the failure line for the exception in flight (`error` may be null).
void printFailure(const char* area, const char* what, std::exception_ptr error);

// Runs `body`; true when it returned, false when it threw (printed).
template <class F>
bool guarded(const char* area, const char* what, F&& body) {
  try {
    std::forward<F>(body)();
    return true;
  } catch (...) {
    printFailure(area, what, std::current_exception());
    return false;
  }
}

// Runs `body` and gives its value, or `fallback` when it threw (printed).
template <class R, class F>
R guardedOr(const char* area, const char* what, R fallback, F&& body) {
  try {
    return std::forward<F>(body)();
  } catch (...) {
    printFailure(area, what, std::current_exception());
    return fallback;
  }
}

}  // namespace velmor::app::kit
