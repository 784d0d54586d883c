#include "standard_dirs/standard_dirs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>

#include <cerrno>
#include <system_error>

#include "base/file_ops.h"

namespace velmor::platform {

namespace {

// An unset, empty or relative value counts as absent: XDG says relative
// paths in these variables are invalid.
QString absoluteEnv(const QProcessEnvironment& env, const char* name) {
  const QString value = env.value(QString::fromLatin1(name));
  return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : QString();
}

}  // namespace

QString xdgDataHome(const QProcessEnvironment& env) {
  const QString dataHome = absoluteEnv(env, "XDG_DATA_HOME");
  if (!dataHome.isEmpty()) return dataHome;
  QString home = absoluteEnv(env, "HOME");
  if (home.isEmpty()) home = QDir::homePath();
  return home + QStringLiteral("/.local/share");
}

LinuxStandardDirs::LinuxStandardDirs(QProcessEnvironment env) : env_(std::move(env)) {}

QString LinuxStandardDirs::applicationSupportDirectory() const {
  return xdgDataHome(env_) + QStringLiteral("/velmor/ApplicationSupport");
}

QString LinuxStandardDirs::temporaryDirectory() const {
  const QString runtime = absoluteEnv(env_, "XDG_RUNTIME_DIR");
  QString dir;
  if (!runtime.isEmpty()) {
    // The runtime folder is normally there; a test may point at a fresh one.
    realFileOps().createDirectories(runtime.toStdString());
    dir = runtime + QStringLiteral("/velmor");
  } else {
    // /tmp is shared: someone else may have made this name first, which the
    // owner check below refuses.
    dir = QStringLiteral("/tmp/velmor-%1").arg(::geteuid());
  }
  const std::string path = dir.toStdString();
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    throw std::system_error(errno, std::generic_category(), "cannot create temporary folder " + path);
  }
  checkPrivateDirectory(path);
  // Ours, but perhaps made with a looser mode by an earlier version or by hand.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && (st.st_mode & 077) != 0) ::chmod(path.c_str(), 0700);
  return dir;
}

}  // namespace velmor::platform
