#pragma once

#include <string>

namespace velmor {

// 36-character lower-case text forms.
std::string newTimeUuid();    // version 1, for dots the app creates
std::string newRandomUuid();  // version 4, for imported rows

}  // namespace velmor
