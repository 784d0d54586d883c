/*
 * Thin wrappers over POSIX descriptor calls that raise std::system_error naming the operation and
 * path; open and read retry after EINTR, and every open sets O_CLOEXEC.
 */
#include "base/posix_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace velmor::posix {

namespace {

Fd openOrRaise(const std::string& path, int flags, mode_t mode, const char* what) {
  for (;;) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    if (fd >= 0) return Fd(fd);
    if (errno != EINTR) raise(errno, std::string(what) + " " + path);
  }
}

}  // namespace

// O_NONBLOCK keeps an open of a FIFO without a writer from waiting.
Fd openForReading(const std::string& path) { return openOrRaise(path, O_RDONLY | O_NONBLOCK | O_NOCTTY, 0, "open"); }

FileKind kindOf(int fd, const std::string& path) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) raise(errno, "stat " + path);
  // The check runs on the opened descriptor, so it describes the file actually read, whatever the
  // name points at later.
  return {S_ISREG(st.st_mode), static_cast<std::int64_t>(st.st_size)};
}

std::size_t readSome(int fd, char* data, std::size_t size, const std::string& path) {
  for (;;) {
    const ssize_t n = ::read(fd, data, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) raise(errno, "read " + path);
  }
}

void writePrivateFile(const std::string& path, std::string_view bytes) {
  Fd fd = openOrRaise(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600, "open");
  writeAll(fd.get(), bytes.data(), bytes.size(), path);
  // Data reaches disk before close, and close is checked since a write may fail only there.
  if (::fsync(fd.get()) != 0) raise(errno, "sync " + path);
  if (const int err = fd.closeChecked()) raise(err, "close " + path);
}

Fd createUnique(std::string& pattern, const std::string& what) {
  // The Xs are replaced inside the caller's string, which then holds the real name.
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) raise(errno, what + " " + pattern);
  return Fd(fd);
}

void syncToDisk(int fd, const std::string& what) {
  if (::fsync(fd) != 0) raise(errno, what);
}

void renameReplacing(const std::string& from, const std::string& to, const std::string& what) {
  if (::rename(from.c_str(), to.c_str()) != 0) raise(errno, what);
}

void syncDirectoryIfPossible(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace velmor::posix
