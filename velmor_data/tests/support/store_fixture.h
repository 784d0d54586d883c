#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/file_ops.h"
#include "test_support.h"
#include "velmor_data/data_paths.h"
#include "velmor_data/memo_store.h"

namespace velmor::testing {

// A store's surroundings in a temporary folder: the four data folders, a
// settable clock, a factory and file operations that tests can make fail.
struct StoreEnv {
  TempDir dir;
  FakeClock clock;
  ScriptedFactory factory;
  FaultyFileOps files;
  DataPaths paths{dir.file("group"), dir.file("support/velmor_safety"), dir.file("group/inbox"),
                  dir.file("tmp/velmor")};

  std::string db() const { return paths.appGroup + "/Velmor.db"; }

  std::unique_ptr<MemoStore> open() { return MemoStore::open(factory, paths, files, clock.clock()); }

  // File names in the safety folder (sorted); empty when it does not exist.
  std::vector<std::string> safetyFiles() const { return listNames(paths.safety); }
  std::vector<std::string> snapshotsOf(const std::string& label) const {
    std::vector<std::string> out;
    for (const auto& name : safetyFiles()) {
      if (name.rfind(label + "_", 0) == 0 && name.size() > 3 && name.compare(name.size() - 3, 3, ".db") == 0) {
        out.push_back(name);
      }
    }
    return out;
  }
};

// Counts the change events a store delivers.
struct EventCounter {
  explicit EventCounter(MemoStore& store) : store_(store) {
    id_ = store.changes().subscribe([this] { ++count; });
  }
  ~EventCounter() { store_.changes().unsubscribe(id_); }
  // Delivers what is pending and returns the number of events seen so far.
  int delivered() {
    store_.changes().deliverPending();
    return count;
  }
  int count = 0;

 private:
  MemoStore& store_;
  int id_;
};

}  // namespace velmor::testing
