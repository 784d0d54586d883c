#include "glanceboard/ui/velmor_launcher.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include "log/log.h"
#include "program_launcher/program_launcher.h"

namespace velmor::glanceboard {

// Finds and starts the velmor program. Candidates come first from the program's own folder and
// then from PATH, and they are tried in that order until one starts detached.
QStringList velmorCandidates(const QString& programDir, const QString& searchPath) {
  const QString name = QStringLiteral("velmor");
  QStringList found;
  auto add = [&](const QString& path) {
    const QFileInfo info(path);
    // Only existing executable files count; comparing canonical paths drops duplicates, so a PATH
    // entry that links to the program folder's velmor is tried only once.
    if (path.isEmpty() || !info.isFile() || !info.isExecutable()) return;
    const QString canonical = info.canonicalFilePath();
    if (!found.contains(canonical)) found << canonical;
  };
  if (!programDir.isEmpty()) add(QDir(programDir).filePath(name));
  // Empty PATH entries are skipped, and findExecutable returns only its first match, so the list
  // has at most two entries.
  const QStringList folders = searchPath.split(QLatin1Char(':'), Qt::SkipEmptyParts);
  if (!folders.isEmpty()) add(QStandardPaths::findExecutable(name, folders));
  return found;
}

bool launchVelmor(const QStringList& candidates, const QStringList& arguments, platform::ProgramLauncher& launcher) {
  for (const QString& program : candidates) {
    // The first candidate that starts ends the search; each failure is logged at debug level and
    // the next candidate is tried.
    if (launcher.startDetached(program, arguments)) return true;
    qCDebug(velmor::log::category("Glanceboard")).noquote() << program << "did not start";
  }
  return false;
}

bool launchInstalledVelmor(const QStringList& arguments) {
  const QStringList candidates = velmorCandidates(QCoreApplication::applicationDirPath(), qEnvironmentVariable("PATH"));
  platform::DetachedProgramLauncher launcher;
  return launchVelmor(candidates, arguments, launcher);
}

}  // namespace velmor::glanceboard
