// velmor-glanceboard: the desktop widgets, the "Add Dot" and "New Dot"
// intents and the New Dot control (the commands: glanceboard/core/command_line.h).
#include <sys/stat.h>

#include <QString>

#include <iostream>
#include <string>
#include <vector>

#include "base/broken_pipes.h"
#include "glanceboard/core/command_line.h"
#include "glanceboard/core/help_text.h"
#include "glanceboard/ui/add_dot_command.h"
#include "glanceboard/ui/new_dot_command.h"
#include "glanceboard/ui/program_context.h"
#include "glanceboard/ui/widget_controller.h"
#include "glanceboard/ui/widget_window.h"

int main(int argc, char** argv) {
  using namespace velmor::glanceboard;
  // A write to standard output that nobody reads any more
  // (`velmor-glanceboard --help | head -0`) fails; the command runs to its end.
  velmor::posix::outliveBrokenPipes();
  // Private files: a read-only SQLite open creates "-wal" and "-shm" files
  // with the process's umask.
  ::umask(077);
  std::vector<std::string> families;
  for (const QString& family : WidgetController::families()) families.push_back(family.toStdString());
  const Command command = parseCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc), families);
  switch (command.kind) {
    case Command::Kind::programHelp:
      std::cout << programHelp(uiLocaleName());
      return 0;
    case Command::Kind::addDotHelp:
      std::cout << addDotHelp(uiLocaleName());
      return 0;
    case Command::Kind::addDot:
      return runAddDot(command.words);
    case Command::Kind::newDot:
      return runNewDot(argc, argv);
    case Command::Kind::widget:
      return runWidget(argc, argv, QString::fromStdString(command.family));
    case Command::Kind::usage:
      break;
  }
  std::cerr << kUsage;
  return 2;
}
