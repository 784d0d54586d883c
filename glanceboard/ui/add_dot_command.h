#pragma once

#include <string>
#include <vector>

namespace velmor::glanceboard {

// "intent add-dot": saves the words as one text, else what standard input
// holds (a pipe or a file), else a line asked for on the terminal; prints
// the answer and returns the exit status.
int runAddDot(const std::vector<std::string>& words);

}  // namespace velmor::glanceboard
