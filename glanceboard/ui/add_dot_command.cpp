/*
 * Runs the add-dot intent from the command line. The text comes from the arguments, else from a
 * pipe or file on standard input, else from a prompted line. It is then passed with the current
 * time to performAddDot, whose output, errors and exit code are relayed.
 */
#include "glanceboard/ui/add_dot_command.h"

#include <unistd.h>

#include <QString>

#include <iostream>
#include <optional>

#include "base/date_time.h"
#include "base/inbox_file.h"
#include "glanceboard/core/intents.h"
#include "glanceboard/ui/program_context.h"
#include "widget_center/widget_center.h"

namespace velmor::glanceboard {

int runAddDot(const std::vector<std::string>& words) {
  std::string text;
  if (!words.empty()) {
    // Words are joined by single spaces: {"buy", "milk"} becomes "buy milk".
    for (std::size_t i = 0; i < words.size(); ++i) text += (i ? " " : "") + words[i];
  } else if (!::isatty(STDIN_FILENO)) {
    // No longer a text than a new dot may be: a longer stream is refused unread.
    std::optional<std::string> input;
    try {
      // A nullopt from readAtMost means the input is longer than kMaxDotTextBytes; that case and a
      // read error both end with status 1 before anything is saved.
      input = readAtMost(STDIN_FILENO, static_cast<std::size_t>(kMaxDotTextBytes));
    } catch (const std::exception& e) {
      std::cerr << e.what() << '\n';
      return 1;
    }
    if (!input) {
      std::cerr << kTextTooLargeMessage << '\n';
      return 1;
    }
    text = std::move(*input);
  } else {
    std::cerr << kAddDotRequest << ' ' << std::flush;
    // At end of input, getline leaves text empty.
    std::getline(std::cin, text);
  }
  const auto group = appGroupContainer();
  // The widget reload is passed as a callback, so performAddDot decides whether it runs.
  const auto outcome = performAddDot(text, group, systemNowMicros(), [&] {
    platform::FileWidgetCenter(QString::fromStdString(*group)).reloadAllTimelines();
  });
  std::cout << outcome.out << std::flush;
  std::cerr << outcome.err << std::flush;
  return outcome.exitCode;
}

}  // namespace velmor::glanceboard
