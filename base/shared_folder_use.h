// A folder that several processes of the user may write into at once (the
// private temporary folder): each holds a shared advisory lock on the
// folder's lock file for as long as it may write there, and the kernel lets
// go of it when the process ends, however it ends. A process that finds no
// other holder knows that whatever lies in the folder was left by processes
// that have ended, or by its own work that has stopped.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/posix_fd.h"

namespace velmor {

class SharedFolderUse {
 public:
  static constexpr const char* kLockFileName = ".in-use";

  // Takes the shared lock on "<dir>/.in-use" (created 0600, never through a
  // link) and holds it until the object goes. When no other process holds
  // it, `removeLeftovers` runs first, while no other process can start
  // using the folder. Never raises: without the lock file nothing is
  // removed, and a failure of `removeLeftovers` is ignored.
  static SharedFolderUse take(const std::string& dir, const std::function<void()>& removeLeftovers);

  // Lets go of the folder. When no other process holds it, `removeLeftovers`
  // runs first (what the process's own stopped work left, at its quit).
  // Never raises.
  void leave(const std::function<void()>& removeLeftovers);

  SharedFolderUse() = default;
  bool held() const { return fd_ != nullptr; }

 private:
  explicit SharedFolderUse(std::unique_ptr<posix::Fd> fd) : fd_(std::move(fd)) {}
  std::unique_ptr<posix::Fd> fd_;
};

}  // namespace velmor
