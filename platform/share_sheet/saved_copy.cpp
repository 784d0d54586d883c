/*
 * Copies a file so that the target is either untouched or fully replaced: the bytes go to a hidden
 * temporary in the target's folder, which gets its mode, is synced and closed, then renamed over
 * the target, after which the folder itself is synced. The steps can be swapped in; any failure
 * removes the temporary and rethrows.
 */
#include "share_sheet/saved_copy.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "base/posix_fd.h"
#include "base/posix_file.h"

namespace velmor::platform {

SavedCopySteps SavedCopySteps::system() {
  return {
      [](std::string& pattern, const std::string& what) { return posix::createUnique(pattern, what).release(); },
      posix::writeFully,
      posix::syncToDisk,
      posix::renameReplacing,
  };
}

void copyFileAtomically(const QString& source, const QString& target, const SavedCopySteps& steps) {
  const std::string from = QFile::encodeName(source).toStdString();
  const std::string to = QFile::encodeName(target).toStdString();
  const std::string folder = QFile::encodeName(QFileInfo(target).absolutePath()).toStdString();
  posix::Fd in = posix::openForReading(from);
  // Only regular files are copied; anything else raises EINVAL.
  if (!posix::kindOf(in.get(), from).regular) posix::raise(EINVAL, "not a regular file: " + from);

  std::string temporary = folder + "/.velmor-copy-XXXXXX";
  posix::Fd out(steps.create(temporary, "cannot create a file in " + folder));
  try {
    const std::string writeError = "cannot write " + temporary;
    constexpr std::size_t kChunk = 64 * 1024;
    const auto buffer = std::make_unique<char[]>(kChunk);
    for (;;) {
      const std::size_t n = posix::readSome(in.get(), buffer.get(), kChunk, from);
      if (n == 0) break;
      steps.write(out.get(), buffer.get(), n, writeError);
    }
    // Made 0600: a file replaced keeps its permissions, a new copy is an
    // ordinary document.
    struct stat replaced {};
    const bool replacesFile = ::lstat(to.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode);
    ::fchmod(out.get(), replacesFile ? replaced.st_mode & 0777 : 0644);
    steps.sync(out.get(), "cannot flush " + temporary);
    // Write errors can surface only at close, so its result is checked.
    if (const int err = out.closeChecked()) posix::raise(err, "cannot close " + temporary);
    steps.rename(temporary, to, "cannot rename " + temporary + " to " + to);
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
  // Outside the try: the target is already in place, and this sync only makes the rename durable.
  posix::syncDirectoryIfPossible(folder);
}

}  // namespace velmor::platform
