/*
 * Runs New Dot as a short event loop. openNewDot is connected to a launch of velmor with
 * --new-dot, the request is posted, and the loop ends with the launch's status.
 */
#include "glanceboard/ui/new_dot_command.h"

#include <QCoreApplication>

#include <iostream>

#include "glanceboard/ui/dot_intent_bridge.h"
#include "glanceboard/ui/velmor_launcher.h"

namespace velmor::glanceboard {

int runNewDot(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int status = 0;
  // The notification is delivered by handing the request to the app.
  QObject::connect(&DotIntentBridge::shared(), &DotIntentBridge::openNewDot, &app, [&] {
    // A failed launch sets status to 1, which both exit and the return below report.
    if (!launchInstalledVelmor({QStringLiteral("--new-dot")})) {
      std::cerr << "velmor could not be started\n";
      status = 1;
    }
    QCoreApplication::exit(status);
  });
  // The signal is queued, so the lambda runs only once exec starts the loop.
  performNewDotIntent();
  app.exec();
  return status;
}

}  // namespace velmor::glanceboard
