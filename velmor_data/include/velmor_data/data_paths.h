#pragma once

#include <string>

#include "base/file_ops.h"

namespace velmor {

// The four directories of the app's data.
struct DataPaths {
  std::string appGroup;  // the App Group container: database and inbox
  std::string safety;    // "velmor_safety" under Application Support: snapshots
  std::string inbox;     // "inbox" under appGroup
  std::string temp;      // "velmor" under the private temporary directory

  // Creates the four directories with their missing parents (mode 0700), in
  // field order. An existing directory that is a symlink or belongs to another
  // user is refused with DataFolderRefused naming it; nothing is written into it.
  void ensure() const;

  std::string databaseFile() const;  // appGroup + "/Velmor.db"

  friend bool operator==(const DataPaths&, const DataPaths&) = default;
};

}  // namespace velmor
