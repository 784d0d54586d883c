#include "base/shared_folder_use.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include "base/file_ops.h"

namespace velmor {

namespace {

bool lock(int fd, int operation) {
  for (;;) {
    if (::flock(fd, operation) == 0) return true;
    if (errno != EINTR) return false;
  }
}

}  // namespace

SharedFolderUse SharedFolderUse::take(const std::string& dir, const std::function<void()>& removeLeftovers) {
  const std::string path = joinPath(dir, kLockFileName);
  auto fd = std::make_unique<posix::Fd>(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (fd->get() < 0) return {};
  if (lock(fd->get(), LOCK_EX | LOCK_NB)) {
    try {
      removeLeftovers();
    } catch (...) {
    }
    // Another process may take the folder between the two; it then finds
    // nothing of ours yet.
    if (!lock(fd->get(), LOCK_SH)) return {};
  } else if (!lock(fd->get(), LOCK_SH)) {
    // Waits only while a process that starts removes leftovers.
    return {};
  }
  return SharedFolderUse(std::move(fd));
}

void SharedFolderUse::leave(const std::function<void()>& removeLeftovers) {
  if (!fd_) return;
  // Taken only while no other process holds the folder; a start meanwhile
  // waits for it, as for a start that removes leftovers.
  if (lock(fd_->get(), LOCK_EX | LOCK_NB)) {
    try {
      removeLeftovers();
    } catch (...) {
    }
  }
  fd_.reset();
}

}  // namespace velmor
