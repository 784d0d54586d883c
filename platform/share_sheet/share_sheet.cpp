#include "share_sheet/share_sheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include "base/posix_fd.h"

namespace velmor::platform {

namespace {

[[noreturn]] void raise(const char* what, int error) {
  throw std::runtime_error(std::string(what) + ": " + std::strerror(error));
}

}  // namespace

void copyFileAtomically(const QString& source, const QString& target) {
  const QByteArray from = QFile::encodeName(source);
  const QByteArray to = QFile::encodeName(target);
  posix::Fd in{::open(from.constData(), O_RDONLY | O_CLOEXEC)};
  if (in.get() < 0) raise("cannot read the file", errno);
  const QByteArray tmpl = QFile::encodeName(QFileInfo(target).absolutePath()) + "/.velmor-copy-XXXXXX";
  std::string tmpName(tmpl.constData(), static_cast<size_t>(tmpl.size()));
  posix::Fd out{::mkostemp(tmpName.data(), O_CLOEXEC)};
  if (out.get() < 0) raise("cannot write the copy", errno);
  bool done = false;
  struct Cleanup {
    const std::string& name;
    bool& done;
    ~Cleanup() {
      if (!done) ::unlink(name.c_str());
    }
  } cleanup{tmpName, done};
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(in.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      raise("cannot read the file", errno);
    }
    if (n == 0) break;
    for (ssize_t written = 0; written < n;) {
      const ssize_t w = ::write(out.get(), buffer + written, static_cast<size_t>(n - written));
      if (w < 0) {
        if (errno == EINTR) continue;
        raise("cannot write the copy", errno);
      }
      written += w;
    }
  }
  // mkostemp creates 0600; a saved copy is an ordinary document.
  ::fchmod(out.get(), 0644);
  if (::fsync(out.get()) != 0) raise("cannot write the copy", errno);
  if (::rename(tmpName.c_str(), to.constData()) != 0) raise("cannot write the copy", errno);
  done = true;
}

QString saveCopyStartFolder(const QString& mimeType) {
  const auto location = mimeType.startsWith(QLatin1String("image/")) ? QStandardPaths::PicturesLocation
                                                                     : QStandardPaths::DocumentsLocation;
  QString folder;
  // $XDG_PICTURES_DIR as the photo library reads it, else the desktop's folder.
  const QString xdgPictures = qEnvironmentVariable("XDG_PICTURES_DIR");
  if (location == QStandardPaths::PicturesLocation && QDir::isAbsolutePath(xdgPictures)) folder = xdgPictures;
  if (folder.isEmpty()) folder = QStandardPaths::writableLocation(location);
  if (folder.isEmpty()) folder = QDir::homePath();
  return folder;
}

}  // namespace velmor::platform
