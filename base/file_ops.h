#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmor {

// The file operations of the data package, behind one interface so that tests
// can make any step fail (tests run as root, where permissions deny nothing).
// Every operation raises std::system_error (or std::runtime_error) on failure.
class FileOps {
 public:
  virtual ~FileOps() = default;

  virtual bool exists(const std::string& path) = 0;           // any kind of entry
  virtual bool isRegularFile(const std::string& path) = 0;    // not following symlinks
  virtual std::int64_t length(const std::string& path) = 0;   // raises when missing
  // Copies bytes to `to` (created 0600 or truncated), flushed to disk.
  virtual void copy(const std::string& from, const std::string& to) = 0;
  // Renames, replacing the target.
  virtual void rename(const std::string& from, const std::string& to) = 0;
  // Deletes a file; a missing file is not an error.
  virtual void remove(const std::string& path) = 0;
  // Creates a directory and its missing parents with mode 0700.
  virtual void createDirectories(const std::string& path) = 0;
  // Full paths of the entries of a directory, not recursive, in no order.
  virtual std::vector<std::string> list(const std::string& dir) = 0;
  virtual std::string readAll(const std::string& path) = 0;
  // At most `n` bytes from the start of the file.
  virtual std::string readPrefix(const std::string& path, std::size_t n) = 0;
  // Writes the text to a temporary name beside `path`, flushes and renames
  // it into place; the file gets mode 0600.
  virtual void writeAtomically(const std::string& path, const std::string& content) = 0;
  // Modification time in nanoseconds since the epoch (for change detection).
  virtual std::int64_t modifiedNanos(const std::string& path) = 0;
};

// The real file system.
class PosixFileOps : public FileOps {
 public:
  bool exists(const std::string& path) override;
  bool isRegularFile(const std::string& path) override;
  std::int64_t length(const std::string& path) override;
  void copy(const std::string& from, const std::string& to) override;
  void rename(const std::string& from, const std::string& to) override;
  void remove(const std::string& path) override;
  void createDirectories(const std::string& path) override;
  std::vector<std::string> list(const std::string& dir) override;
  std::string readAll(const std::string& path) override;
  std::string readPrefix(const std::string& path, std::size_t n) override;
  void writeAtomically(const std::string& path, const std::string& content) override;
  std::int64_t modifiedNanos(const std::string& path) override;
};

// One process-wide real instance, for callers that are given none.
FileOps& realFileOps();

// Joins two path pieces with one "/".
std::string joinPath(const std::string& dir, const std::string& name);

// Checks that `dir` is a real directory (not a symlink) owned by the current
// user; raises std::runtime_error with a clear message otherwise. Used for the
// data folders and the private temporary directory.
void checkPrivateDirectory(const std::string& dir);

}  // namespace velmor
