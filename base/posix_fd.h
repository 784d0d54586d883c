// Small POSIX helpers shared by the file operations and the inbox writer:
// errors raised as std::system_error, a descriptor closed once, and a write
// that goes on until every byte is out.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string>
#include <system_error>

namespace velmor::posix {

[[noreturn]] inline void raise(int err, const std::string& what) {
  throw std::system_error(err, std::generic_category(), what);
}

// Closes a descriptor once; close errors matter only where we ask for them.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Gives the descriptor up to the caller, who closes it.
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes now and reports the error (a write may only fail at close).
  int closeChecked() { return ::close(release()) == 0 ? 0 : errno; }

 private:
  int fd_;
};

// Writes all `size` bytes, again after an interruption; `what` is the whole
// message of the error.
inline void writeFully(int fd, const char* data, std::size_t size, const std::string& what) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      raise(errno, what);
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

// Writes all `size` bytes; `path` names the file in the error.
inline void writeAll(int fd, const char* data, std::size_t size, const std::string& path) {
  writeFully(fd, data, size, "write " + path);
}

}  // namespace velmor::posix
