#include "store_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

#include "base/file_ops.h"

namespace velmor::detail {

namespace {

// Where the folder behind `fd` stands now, as the kernel names it; empty when
// it cannot tell (no /proc) or the folder found at that name is another one.
std::string currentPlace(int fd) {
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  std::array<char, 4096> buffer{};
  const ssize_t n = ::readlink(link.c_str(), buffer.data(), buffer.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size() || buffer[0] != '/') return {};
  std::string place(buffer.data(), static_cast<std::size_t>(n));
  // A removed folder reads "<name> (deleted)"; the check below refuses it
  // unless a folder of that very name is the same one.
  struct stat held {};
  struct stat found {};
  if (::fstat(fd, &held) != 0 || ::lstat(place.c_str(), &found) != 0) return {};
  if (!S_ISDIR(found.st_mode) || found.st_dev != held.st_dev || found.st_ino != held.st_ino) return {};
  return place;
}

}  // namespace

StoreFolder::StoreFolder(std::string dir) : dir_(std::move(dir)) {
  fd_ = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

StoreFolder::~StoreFolder() {
  if (fd_ >= 0) ::close(fd_);
}

std::string StoreFolder::pathOf(const std::string& name) const {
  if (fd_ >= 0) {
    const std::string place = currentPlace(fd_);
    if (!place.empty()) return joinPath(place, name);
  }
  return joinPath(dir_, name);
}

}  // namespace velmor::detail
