#pragma once

namespace velmor::glanceboard {

// "intent new-dot" and the New Dot control: hands a new-dot request to
// velmor, starting it; returns the exit status.
int runNewDot(int argc, char** argv);

}  // namespace velmor::glanceboard
