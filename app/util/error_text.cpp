/*
 * Recovers an error's text by rethrowing the captured exception and catching it by type.
 */
#include "util/error_text.h"

namespace velmor::app {

std::string describeError(const std::exception_ptr& error) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace velmor::app
