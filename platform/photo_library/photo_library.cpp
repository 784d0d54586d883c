/*
 * Copies an image file into a pictures folder without ever replacing a file there. saveInto copies
 * the bytes to a temporary name, sets mode 0644 and fsyncs, then claims <name>.png, <name>_1.png
 * and onward with a rename that fails on a taken name. saveImage runs saveInto on a QtConcurrent
 * worker and carries any PlatformCallError back as one string, rebuilt into the error after the
 * await.
 */
#include "photo_library/photo_library.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/posix_fd.h"

namespace velmor::platform {

namespace {

// The code is the errno's symbolic name when the C library knows one, else its number as text.
[[noreturn]] void raise(int error) {
  const char* name = ::strerrorname_np(error);
  throw PlatformCallError(name ? QString::fromLatin1(name) : QString::number(error),
                          QString::fromLocal8Bit(std::strerror(error)));
}

// Creates every missing folder of `path` (0755, like any pictures folder).
void makeFolder(const QByteArray& path) {
  struct stat st {};
  // An existing entry ends the walk up the path; a non-folder in the way raises ENOTDIR.
  if (::stat(path.constData(), &st) == 0) {
    if (!S_ISDIR(st.st_mode)) raise(ENOTDIR);
    return;
  }
  const int slash = path.lastIndexOf('/');
  if (slash > 0) makeFolder(path.left(slash));
  // EEXIST is ignored because another process may make the folder between stat and mkdir.
  if (::mkdir(path.constData(), 0755) != 0 && errno != EEXIST) raise(errno);
}

// Moves `from` to `to` unless `to` exists; false when it does.
bool renameNoReplace(const char* from, const char* to) {
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return false;
  if (errno != EINVAL && errno != ENOSYS) raise(errno);
  // A file system without RENAME_NOREPLACE: a hard link fails on an existing name.
  if (::link(from, to) != 0) {
    if (errno == EEXIST) return false;
    raise(errno);
  }
  ::unlink(from);
  return true;
}

}  // namespace

FolderPhotoLibrary::FolderPhotoLibrary(QString folder) : folder_(std::move(folder)) {}

QString FolderPhotoLibrary::defaultFolder(const QProcessEnvironment& env) {
  QString pictures = env.value(QStringLiteral("XDG_PICTURES_DIR"));
  // A relative XDG_PICTURES_DIR is passed over like an empty one.
  if (pictures.isEmpty() || QDir::isRelativePath(pictures)) {
    pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  }
  if (pictures.isEmpty()) pictures = QDir::home().filePath(QStringLiteral("Pictures"));
  return QDir(pictures).filePath(QStringLiteral("velmor"));
}

QString FolderPhotoLibrary::saveInto(const QString& folder, const QString& path, const QString& name) {
  const QByteArray dir = QFile::encodeName(QDir::cleanPath(folder));
  makeFolder(dir);
  posix::Fd in{::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC)};
  if (in.get() < 0) raise(errno);
  std::string tmp = dir.toStdString() + "/.velmor-save-XXXXXX";
  posix::Fd out{::mkostemp(tmp.data(), O_CLOEXEC)};
  if (out.get() < 0) raise(errno);
  bool kept = false;
  // Removes the temporary file on any raise after mkostemp, until a successful rename sets kept.
  struct Cleanup {
    const std::string& name;
    bool& kept;
    ~Cleanup() {
      if (!kept) ::unlink(name.c_str());
    }
  } cleanup{tmp, kept};
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(in.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      raise(errno);
    }
    if (n == 0) break;
    // write may take fewer bytes than asked, so this loops until the whole chunk is written.
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(out.get(), buffer + done, static_cast<size_t>(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        raise(errno);
      }
      done += w;
    }
  }
  if (::fchmod(out.get(), 0644) != 0) raise(errno);
  // Flushed before the rename, so the final name never shows a partly written file after a crash.
  if (::fsync(out.get()) != 0) raise(errno);
  const std::string base = dir.toStdString() + "/" + QFile::encodeName(name).toStdString();
  // Tries base.png, then base_1.png up to base_9999.png; if every one is taken, EEXIST is raised
  // and the temporary file is removed.
  for (int n = 0; n < 10000; ++n) {
    const std::string target = n == 0 ? base + ".png" : base + "_" + std::to_string(n) + ".png";
    if (renameNoReplace(tmp.c_str(), target.c_str())) {
      kept = true;
      posix::Fd folderFd{::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
      // Syncing the folder makes the rename itself durable; a failure here is not raised, since
      // the picture is already stored.
      if (folderFd.get() >= 0) ::fsync(folderFd.get());
      return QFile::decodeName(QByteArray::fromStdString(target));
    }
  }
  raise(EEXIST);
}

QCoro::Task<PhotoSaveReply> FolderPhotoLibrary::saveImage(QString path, QString name) {
  const QString folder = folder_;
  auto work = QtConcurrent::run([folder, path, name]() -> QString {
    try {
      saveInto(folder, path, name);
      return {};
    } catch (const PlatformCallError& e) {
      // Errors cross back to the coroutine as text, with empty text meaning success.
      return e.code() + QLatin1Char('\n') + e.message();
    }
  });
  const QString failure = co_await work;
  if (!failure.isEmpty()) {
    // Split at the first newline, since the symbolic code never holds one.
    const int split = failure.indexOf(QLatin1Char('\n'));
    throw PlatformCallError(failure.left(split), failure.mid(split + 1));
  }
  co_return PhotoSaveReply{true, {}};
}

}  // namespace velmor::platform
