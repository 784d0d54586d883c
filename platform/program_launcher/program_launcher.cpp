/*
 * Starts programs through QProcess so that they keep running after this one ends.
 */
#include "program_launcher/program_launcher.h"

#include <QProcess>

namespace velmor::platform {

bool DetachedProgramLauncher::startDetached(const QString& program, const QStringList& arguments) {
  return QProcess::startDetached(program, arguments);
}

}  // namespace velmor::platform
