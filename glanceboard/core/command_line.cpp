/*
 * Maps an argument list to a Command by exact matches tried in a fixed order, so an earlier form
 * takes precedence over a later one that would also fit.
 */
#include "glanceboard/core/command_line.h"

#include <algorithm>

namespace velmor::glanceboard {

Command parseCommandLine(const std::vector<std::string>& args, const std::vector<std::string>& families) {
  using Kind = Command::Kind;
  const auto is = [&](std::initializer_list<const char*> words) {
    // The four-iterator std::equal also requires equal lengths, so an extra argument makes the
    // match fail.
    return std::equal(args.begin(), args.end(), words.begin(), words.end());
  };
  if (is({"--help"}) || is({"-h"})) return {Kind::programHelp, {}, {}};
  if (is({"intent", "add-dot", "--help"})) return {Kind::addDotHelp, {}, {}};
  // This runs after the add-dot help form, so "intent add-dot --help" gives help while "intent
  // add-dot -- --help" gives the words ["--help"].
  if (args.size() >= 2 && args[0] == "intent" && args[1] == "add-dot") {
    auto first = args.begin() + 2;
    // Only one leading "--" is dropped: ["intent","add-dot","--","--","x"] gives the words
    // ["--","x"].
    if (first != args.end() && *first == "--") ++first;
    return {Kind::addDot, std::vector<std::string>(first, args.end()), {}};
  }
  if (is({"intent", "new-dot"}) || is({"control", "run", "brisvander.velmor.control.newdot"}))
    return {Kind::newDot, {}, {}};
  if (args.size() == 2 && args[0] == "widget" && std::ranges::find(families, args[1]) != families.end())
    return {Kind::widget, {}, args[1]};
  // The default Command has Kind::usage and empty fields.
  return {};
}

}  // namespace velmor::glanceboard
