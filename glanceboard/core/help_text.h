// What `velmor-glanceboard --help` and `velmor-glanceboard intent add-dot
// --help` print: the command lines, then the widget kinds, intents and the
// control by their names and descriptions in the UI language.
#pragma once

#include <string>
#include <string_view>

namespace velmor::glanceboard {

// The command lines of the program (also printed after a usage error).
inline constexpr std::string_view kUsage =
    "usage: velmor-glanceboard widget small|medium|large|circular|rectangular\n"
    "       velmor-glanceboard intent add-dot [--] [TEXT...]\n"
    "       velmor-glanceboard intent new-dot\n"
    "       velmor-glanceboard control run brisvander.velmor.control.newdot\n";

// The program's help in the language the app's rules choose for `locale`.
std::string programHelp(std::string_view locale);

// The help of "Add Dot": its title and summary, its command line and its
// parameter.
std::string addDotHelp(std::string_view locale);

}  // namespace velmor::glanceboard
