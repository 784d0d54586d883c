#include "velmor_data/data_paths.h"

namespace velmor {

void DataPaths::ensure() const {
  for (const std::string* dir : {&appGroup, &safety, &inbox, &temp}) {
    // An existing entry is checked before anything is created in it.
    if (!realFileOps().exists(*dir)) realFileOps().createDirectories(*dir);
    checkPrivateDirectory(*dir);
  }
}

std::string DataPaths::databaseFile() const { return joinPath(appGroup, "Velmor.db"); }

}  // namespace velmor
