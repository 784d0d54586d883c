#pragma once

#include <QString>

#include <cstddef>
#include <functional>
#include <string>

namespace velmor::platform {

// The steps of writing a copy that can fail, each raising std::system_error
// with `what` as its message; tests replace one to make the write fail there.
struct SavedCopySteps {
  // Creates a new file from a pattern ending in "XXXXXX", filled in place;
  // the open descriptor, which the caller closes.
  std::function<int(std::string& pattern, const std::string& what)> create;
  std::function<void(int fd, const char* data, std::size_t size, const std::string& what)> write;
  std::function<void(int fd, const std::string& what)> sync;
  // Renames, replacing the target.
  std::function<void(const std::string& from, const std::string& to, const std::string& what)> rename;

  // The real file system's.
  static SavedCopySteps system();
};

// Copies `source` to `target` without ever leaving a half-written target: the
// bytes go to a temporary name in the target's folder, are flushed to disk
// and renamed over `target`, which is replaced whatever entry it is (a
// symbolic link there is replaced, never written through; a folder there
// fails the rename). A file replaced keeps its permissions; a new copy is
// made readable by all. On any failure the temporary file is removed and
// whatever stood at `target` is left as it was. Raises std::system_error
// with the OS's error.
void copyFileAtomically(const QString& source, const QString& target,
                        const SavedCopySteps& steps = SavedCopySteps::system());

}  // namespace velmor::platform
