#pragma once

#include <string>

namespace velmor::detail {

// The store's folder, held open for the store's life. A sync tool or a tidy-up
// may rename the folder while the app runs: the store's own connection follows
// it (its files stay open), and every later connection to the database (a
// reader, the checkpoint) is opened where the folder stands now, found through
// this descriptor, not by the name it had when the store opened.
class StoreFolder {
 public:
  // Opens `dir` without following a link (O_DIRECTORY | O_NOFOLLOW |
  // O_CLOEXEC); when it cannot be opened, names stay under `dir` as given.
  explicit StoreFolder(std::string dir);
  ~StoreFolder();
  StoreFolder(const StoreFolder&) = delete;
  StoreFolder& operator=(const StoreFolder&) = delete;

  // The path of `name` in the folder where it stands now. The descriptor's
  // entry in /proc names the folder's current place; that place is taken only
  // when the folder found there is this one (same device and inode). Without
  // /proc, or when the folder is gone, it is `name` under the folder's first
  // name, as before.
  std::string pathOf(const std::string& name) const;

 private:
  std::string dir_;
  int fd_ = -1;
};

}  // namespace velmor::detail
