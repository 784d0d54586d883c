#pragma once

#include <QString>
#include <QStringList>

namespace velmor::platform {
class ProgramLauncher;
}

namespace velmor::glanceboard {

// The "velmor" programs a widget may start, in the order it tries them: the
// one installed beside `programDir` (the folder of velmor-glanceboard), then
// the first on `searchPath` (PATH: folders separated by ':'). Only
// executable files, each once.
QStringList velmorCandidates(const QString& programDir, const QString& searchPath);

// Starts the first candidate that starts, with `arguments` (a link, or
// "--new-dot"); false when none did.
bool launchVelmor(const QStringList& candidates, const QStringList& arguments, platform::ProgramLauncher& launcher);

// launchVelmor with the candidates of this program and PATH, started as
// processes of their own.
bool launchInstalledVelmor(const QStringList& arguments);

}  // namespace velmor::glanceboard
