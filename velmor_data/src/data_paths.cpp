#include "velmor_data/data_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace velmor {

void DataPaths::ensure() const {
  for (const std::string* dir : {&appGroup, &safety, &inbox, &temp}) {
    // An existing entry is checked before anything is created in it.
    if (!realFileOps().exists(*dir)) realFileOps().createDirectories(*dir);
    checkPrivateDirectory(*dir);
  }
}

std::string DataPaths::databaseFile() const { return joinPath(appGroup, "Velmor.db"); }

void checkPrivateDirectory(const std::string& dir) {
  // A trailing slash would make lstat follow a symlink.
  std::string path = dir;
  while (path.size() > 1 && path.back() == '/') path.pop_back();

  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    throw std::system_error(errno, std::generic_category(), "cannot check data folder " + dir);
  }
  if (S_ISLNK(st.st_mode)) {
    throw std::runtime_error("refusing data folder " + dir + ": it is a symbolic link");
  }
  if (!S_ISDIR(st.st_mode)) {
    throw std::runtime_error("refusing data folder " + dir + ": it is not a directory");
  }
  const uid_t me = ::geteuid();
  if (st.st_uid != me) {
    throw std::runtime_error("refusing data folder " + dir + ": it belongs to uid " +
                             std::to_string(st.st_uid) + ", not to the current user (uid " +
                             std::to_string(me) + ")");
  }
}

}  // namespace velmor
