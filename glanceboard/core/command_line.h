#pragma once

#include <string>
#include <vector>

namespace velmor::glanceboard {

// What velmor-glanceboard is asked to do by its arguments:
//   widget small|medium|large|circular|rectangular
//   intent add-dot [--] [TEXT…]
//   intent new-dot
//   control run brisvander.velmor.control.newdot
//   --help, intent add-dot --help
struct Command {
  enum class Kind { programHelp, addDotHelp, addDot, newDot, widget, usage };
  Kind kind = Kind::usage;
  // Add Dot: the words of the text, without a "--" before them.
  std::vector<std::string> words;
  // A widget: its kind, one of the families given.
  std::string family;
};

// The command of the arguments after the program's name; anything else is
// `usage`. "--help" after "--" is a text to add.
Command parseCommandLine(const std::vector<std::string>& args, const std::vector<std::string>& families);

}  // namespace velmor::glanceboard
