#pragma once

#include <exception>
#include <string>

namespace velmor::app {

// The text form of any error: what() of a standard exception, "unknown
// error" for anything else, empty for none.
std::string describeError(const std::exception_ptr& error);

}  // namespace velmor::app
