#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmor {

// The file operations of the data package, behind one interface so that tests
// can make any step fail (tests run as root, where permissions deny nothing).
// Every operation raises std::system_error (or std::runtime_error) on failure.
class FileOps {
 public:
  virtual ~FileOps() = default;

  virtual bool exists(const std::string& path) = 0;          // any kind of entry
  virtual bool isRegularFile(const std::string& path) = 0;   // not following symlinks
  virtual std::int64_t length(const std::string& path) = 0;  // raises when missing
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
  // At most `n` bytes from the start of the file.
  virtual std::string readPrefix(const std::string& path, std::size_t n) = 0;
  // The whole of a file that others may write into (the inbox) or that
  // lies at a name anyone can predict (the preferences): opened
  // without following a symbolic link and without waiting on a FIFO or
  // device, then checked to be a regular file of at most maxBytes; raises
  // otherwise, without reading more than maxBytes + 1 bytes.
  virtual std::string readRegularFile(const std::string& path, std::int64_t maxBytes) = 0;
  // When `path` is a symbolic link that leads (through any further links)
  // to a regular file of the current user, that file's path, free of links;
  // none for any other entry, a link to anything else, or a link that leads
  // nowhere.
  virtual std::optional<std::string> linkedOwnFile(const std::string& path) = 0;
  // A directory itself, not a symbolic link to one.
  virtual bool isDirectory(const std::string& path) = 0;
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
  std::string readPrefix(const std::string& path, std::size_t n) override;
  std::string readRegularFile(const std::string& path, std::int64_t maxBytes) override;
  std::optional<std::string> linkedOwnFile(const std::string& path) override;
  bool isDirectory(const std::string& path) override;
  void writeAtomically(const std::string& path, const std::string& content) override;
  std::int64_t modifiedNanos(const std::string& path) override;
};

// One process-wide real instance, for callers that are given none.
FileOps& realFileOps();

// Joins two path pieces with one "/".
std::string joinPath(const std::string& dir, const std::string& name);

// A data folder that is not a real directory of the current user (a symlink,
// a file, another user's folder). The data in it is not used.
class DataFolderRefused : public std::runtime_error {
 public:
  DataFolderRefused(std::string folder, const std::string& reason);
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
};

// Checks that `dir` is a real directory (not a symlink) owned by the current
// user; raises DataFolderRefused with a clear message otherwise (or a
// std::system_error when it cannot be looked at). Used for the data folders
// and the private temporary directory.
void checkPrivateDirectory(const std::string& dir);

}  // namespace velmor
