/*
 * Implements the file operations on POSIX calls. Each open goes through a helper that adds
 * O_CLOEXEC and retries on EINTR. Failures are passed to raise with the operation and path, and Fd
 * holds descriptors so they close on any exit. Reads go in 1 MiB chunks up to a byte limit. copy
 * and writeAtomically fsync the file before a checked close, and writeAtomically also syncs the
 * folder after its rename. realFileOps hands out one shared PosixFileOps, and
 * checkPrivateDirectory vets a data folder before use.
 */
#include "base/file_ops.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "base/posix_fd.h"

namespace velmor {

namespace {

// 1 MiB (2^20 bytes), the buffer size of every read loop here.
constexpr std::size_t kChunk = 1 << 20;

using posix::Fd;
using posix::raise;
using posix::writeAll;

// Loops only while open is interrupted by a signal; any other failure goes to raise, so a returned
// value is always a valid descriptor.
int openOrRaise(const std::string& path, int flags, mode_t mode, const std::string& op) {
  for (;;) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    if (fd >= 0) return fd;
    if (errno != EINTR) raise(errno, op + " " + path);
  }
}

// Reads up to `limit` bytes.
std::string readUpTo(const std::string& path, std::size_t limit) {
  Fd fd(openOrRaise(path, O_RDONLY, 0, "open"));
  std::string out;
  std::unique_ptr<char[]> buf(new char[kChunk]);
  // Each read asks for at most the bytes still allowed, so out never passes limit; for example, a
  // limit of 10 asks for 10 bytes, not 1 MiB.
  while (out.size() < limit) {
    const std::size_t want = std::min(kChunk, limit - out.size());
    const ssize_t n = ::read(fd.get(), buf.get(), want);
    if (n < 0) {
      if (errno == EINTR) continue;
      raise(errno, "read " + path);
    }
    // Zero bytes means end of file, so a file shorter than limit comes back whole.
    if (n == 0) break;
    out.append(buf.get(), static_cast<std::size_t>(n));
  }
  return out;
}

// "a/b" gives "a", "/a" gives "/", and a bare name gives ".", so there is always a folder to open
// for fsync.
std::string parentOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Keeps a lone "/" as it is; "a/b//" becomes "a/b".
std::string stripTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

void fsyncDirectory(const std::string& dir) {
  Fd fd(openOrRaise(dir, O_RDONLY | O_DIRECTORY, 0, "open directory"));
  // EINVAL means the descriptor does not support syncing, which some file systems report for
  // folders, so it is passed over.
  if (::fsync(fd.get()) != 0 && errno != EINVAL) raise(errno, "fsync " + dir);
}

}  // namespace

// lstat examines the entry itself, so a dangling symlink exists. ENOENT or ENOTDIR (missing, or a
// file in the path) mean absent; other errors are raised.
bool PosixFileOps::exists(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) return true;
  if (errno == ENOENT || errno == ENOTDIR) return false;
  raise(errno, "stat " + path);
}

// A symlink to a regular file is not counted, since lstat does not follow it.
bool PosixFileOps::isRegularFile(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) return S_ISREG(st.st_mode);
  if (errno == ENOENT || errno == ENOTDIR) return false;
  raise(errno, "stat " + path);
}

// Unlike the checks above, this follows symlinks and raises when the path is missing.
std::int64_t PosixFileOps::length(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) raise(errno, "stat " + path);
  return static_cast<std::int64_t>(st.st_size);
}

void PosixFileOps::copy(const std::string& from, const std::string& to) {
  Fd in(openOrRaise(from, O_RDONLY, 0, "open"));
  // Truncating the target would destroy a source that is the same file.
  struct stat src {
  }, dst{};
  // The same device and inode means both names reach one file; a target that does not exist yet
  // skips the check.
  if (::fstat(in.get(), &src) == 0 && ::stat(to.c_str(), &dst) == 0 && src.st_dev == dst.st_dev &&
      src.st_ino == dst.st_ino) {
    raise(EINVAL, "copy " + from + " onto itself");
  }
  // Never write through a symlink planted at the target's name.
  Fd out(openOrRaise(to, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, S_IRUSR | S_IWUSR, "create"));
  std::unique_ptr<char[]> buf(new char[kChunk]);
  for (;;) {
    const ssize_t n = ::read(in.get(), buf.get(), kChunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      raise(errno, "read " + from);
    }
    if (n == 0) break;
    writeAll(out.get(), buf.get(), static_cast<std::size_t>(n), to);
  }
  // The fsync and the checked close make sure a late write error is reported rather than lost.
  if (::fsync(out.get()) != 0) raise(errno, "fsync " + to);
  if (const int err = out.closeChecked()) raise(err, "close " + to);
}

void PosixFileOps::rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) raise(errno, "rename " + from + " to " + to);
}

void PosixFileOps::remove(const std::string& path) {
  // A file already gone counts as removed, so removing twice does not raise.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) raise(errno, "delete " + path);
}

void PosixFileOps::createDirectories(const std::string& path) {
  const std::string target = stripTrailingSlashes(path);
  if (target.empty()) raise(ENOENT, "create directory (empty path)");
  // Walk down from the root, creating each missing level.
  std::size_t pos = 0;
  for (;;) {
    // pos starts at 0, so each search begins past the previous slash. For "/a/b" the parts are
    // "/a" then "/a/b"; for "a/b" they are "a" then "a/b".
    pos = target.find('/', pos + 1);
    const std::string part = target.substr(0, pos);
    // The root itself is never created; a target of "/" makes nothing.
    if (!part.empty() && part != "/") {
      if (::mkdir(part.c_str(), S_IRWXU) != 0) {
        // errno is saved before stat can overwrite it.
        const int err = errno;
        struct stat st {};
        if (err != EEXIST) raise(err, "create directory " + part);
        if (::stat(part.c_str(), &st) != 0) raise(errno, "create directory " + part);
        // An existing entry passes only if stat, following links, finds a directory.
        if (!S_ISDIR(st.st_mode)) raise(ENOTDIR, "create directory " + part);
      }
    }
    if (pos == std::string::npos) break;
  }
}

std::vector<std::string> PosixFileOps::list(const std::string& dir) {
  // closedir runs on every exit, including a raise partway through the listing.
  std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(dir.c_str()), &::closedir);
  if (!d) raise(errno, "list " + dir);
  std::vector<std::string> out;
  for (;;) {
    // readdir returns null both at the end and on error; only errno, cleared first, tells them
    // apart.
    errno = 0;
    const dirent* e = ::readdir(d.get());
    if (!e) {
      if (errno != 0) raise(errno, "list " + dir);
      break;
    }
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    // Entries come back joined to dir, in readdir's order, without "." and "..".
    out.push_back(joinPath(dir, name));
  }
  return out;
}

std::string PosixFileOps::readPrefix(const std::string& path, std::size_t n) { return readUpTo(path, n); }

std::string PosixFileOps::readRegularFile(const std::string& path, std::int64_t maxBytes) {
  // Checking the entry first and opening it by name after would let another
  // process swap in a link or a FIFO in between: open first, then look at
  // what was opened.
  Fd fd(openOrRaise(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK, 0, "open"));
  struct stat st {};
  // fstat looks at the descriptor, so the checks apply to the very file opened. O_NONBLOCK keeps
  // opening a FIFO from blocking.
  if (::fstat(fd.get(), &st) != 0) raise(errno, "stat " + path);
  if (!S_ISREG(st.st_mode)) raise(EINVAL, "not a regular file: " + path);
  // A stated size above the limit fails before any byte is read.
  if (st.st_size > maxBytes) raise(EFBIG, "read " + path);
  const auto limit = static_cast<std::size_t>(maxBytes);
  std::string out;
  std::unique_ptr<char[]> buf(new char[kChunk]);
  // The file may grow while it is read; one byte more than allowed is enough to tell.
  while (out.size() <= limit) {
    // Reads at most limit + 1 bytes in total; with maxBytes 100, a 101st byte raises EFBIG below.
    const std::size_t want = std::min(kChunk, limit + 1 - out.size());
    const ssize_t n = ::read(fd.get(), buf.get(), want);
    if (n < 0) {
      if (errno == EINTR) continue;
      raise(errno, "read " + path);
    }
    if (n == 0) break;
    out.append(buf.get(), static_cast<std::size_t>(n));
  }
  if (out.size() > limit) raise(EFBIG, "read " + path);
  return out;
}

// Only a symlink qualifies. realpath resolves the whole chain, and the end must be a regular file
// owned by the effective user, or no value is returned.
std::optional<std::string> PosixFileOps::linkedOwnFile(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return std::nullopt;
  // realpath allocates with malloc, so std::free releases it.
  std::unique_ptr<char, void (*)(void*)> target(::realpath(path.c_str(), nullptr), &std::free);
  if (!target) return std::nullopt;
  if (::lstat(target.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return std::nullopt;
  return std::string(target.get());
}

bool PosixFileOps::isDirectory(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  if (errno == ENOENT || errno == ENOTDIR) return false;
  raise(errno, "stat " + path);
}

void PosixFileOps::writeAtomically(const std::string& path, const std::string& content) {
  // Shared across calls in the process, so with the pid it keeps temporary names apart between
  // writers.
  static std::atomic<std::uint64_t> counter{0};
  const std::string dir = parentOf(path);
  std::string temp;
  int fd = -1;
  // A unique name that nobody can have planted: O_EXCL fails on any entry.
  for (int attempt = 0; fd < 0; ++attempt) {
    const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
    temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(tick & 0xffffff);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    // On EEXIST a new name is tried; the 101st clash, or any other error, raises.
    if (fd < 0 && (errno != EEXIST || attempt >= 100)) raise(errno, "create " + temp);
  }
  Fd out(fd);
  // Any failure up to and including the rename unlinks the temporary file and rethrows, leaving
  // the target as it was.
  try {
    writeAll(out.get(), content.data(), content.size(), temp);
    if (::fsync(out.get()) != 0) raise(errno, "fsync " + temp);
    if (const int err = out.closeChecked()) raise(err, "close " + temp);
    rename(temp, path);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  // Syncs the folder so the rename itself is stored; a failure here raises after the new content
  // is already in place.
  fsyncDirectory(dir);
}

std::int64_t PosixFileOps::modifiedNanos(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) raise(errno, "stat " + path);
  // Follows symlinks; seconds and nanoseconds are combined into one nanosecond count.
  return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000LL + st.st_mtim.tv_nsec;
}

FileOps& realFileOps() {
  // One instance, built on first use and shared by all callers.
  static PosixFileOps instance;
  return instance;
}

// Exactly one slash joins the parts: "a/" with "/b" gives "a/b", and "a" with "b" gives "a/b". An
// empty side returns the other unchanged.
std::string joinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (name.empty()) return dir;
  const bool dirSlash = dir.back() == '/';
  const bool nameSlash = name.front() == '/';
  if (dirSlash && nameSlash) return dir + name.substr(1);
  if (dirSlash || nameSlash) return dir + name;
  return dir + "/" + name;
}

DataFolderRefused::DataFolderRefused(std::string folder, const std::string& reason)
    : std::runtime_error("refusing data folder " + folder + ": " + reason), folder_(std::move(folder)) {}

// Refuses a folder that is a symlink, is not a directory, or belongs to another user. A path lstat
// cannot examine throws system_error instead.
void checkPrivateDirectory(const std::string& dir) {
  // A trailing slash would make lstat follow a symlink.
  std::string path = dir;
  while (path.size() > 1 && path.back() == '/') path.pop_back();

  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    throw std::system_error(errno, std::generic_category(), "cannot check data folder " + dir);
  }
  if (S_ISLNK(st.st_mode)) {
    throw DataFolderRefused(dir, "it is a symbolic link");
  }
  if (!S_ISDIR(st.st_mode)) {
    throw DataFolderRefused(dir, "it is not a directory");
  }
  const uid_t me = ::geteuid();
  if (st.st_uid != me) {
    throw DataFolderRefused(dir, "it belongs to uid " + std::to_string(st.st_uid) + ", not to the current user (uid " +
                                     std::to_string(me) + ")");
  }
}

}  // namespace velmor
