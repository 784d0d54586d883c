/*
 * Checks that parseCommandLine maps each argument list, with "small" and "circular" as the known
 * widget families, to the expected command kind, the words it keeps and the chosen family.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "glanceboard/core/command_line.h"

namespace velmor::glanceboard {
namespace {

using Kind = Command::Kind;

TEST(CommandLineTest, EachCommandAndItsWords) {
  const std::vector<std::string> families = {"small", "circular"};
  // Each case lists the arguments, then what the command must hold. A "--" right after "add-dot"
  // is dropped and everything after it is kept as words, even "--help"; a later "--" is an
  // ordinary word. Extra arguments after "--help" or "new-dot" give usage, and so does an unknown
  // family.
  const struct {
    std::vector<std::string> args;
    Kind kind;
    std::vector<std::string> words;
    std::string family;
  } cases[] = {
      {{"--help"}, Kind::programHelp, {}, ""},
      {{"-h"}, Kind::programHelp, {}, ""},
      {{"--help", "more"}, Kind::usage, {}, ""},
      {{"intent", "add-dot", "--help"}, Kind::addDotHelp, {}, ""},
      {{"intent", "add-dot", "--", "--help"}, Kind::addDot, {"--help"}, ""},
      {{"intent", "add-dot", "a", "thought"}, Kind::addDot, {"a", "thought"}, ""},
      {{"intent", "add-dot", "a", "--"}, Kind::addDot, {"a", "--"}, ""},
      {{"intent", "add-dot"}, Kind::addDot, {}, ""},
      {{"intent", "add-dot", "--"}, Kind::addDot, {}, ""},
      {{"intent", "new-dot"}, Kind::newDot, {}, ""},
      {{"intent", "new-dot", "x"}, Kind::usage, {}, ""},
      {{"control", "run", "brisvander.velmor.control.newdot"}, Kind::newDot, {}, ""},
      {{"control", "run", "other"}, Kind::usage, {}, ""},
      {{"widget", "circular"}, Kind::widget, {}, "circular"},
      {{"widget", "huge"}, Kind::usage, {}, ""},
      {{"widget"}, Kind::usage, {}, ""},
      {{}, Kind::usage, {}, ""},
  };
  for (const auto& c : cases) {
    std::string line;
    // Joins the arguments, each followed by a space, only to label failures through SCOPED_TRACE.
    for (const auto& arg : c.args) line += arg + " ";
    SCOPED_TRACE(line);
    const Command command = parseCommandLine(c.args, families);
    EXPECT_EQ(command.kind, c.kind);
    EXPECT_EQ(command.words, c.words);
    EXPECT_EQ(command.family, c.family);
  }
}

}  // namespace
}  // namespace velmor::glanceboard
