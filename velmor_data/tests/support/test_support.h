#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/file_ops.h"
#include "make_memo.h"
#include "velmor_data/memo.h"
#include "velmor_data/memo_store.h"
#include "velmor_data/sqlite_db.h"

namespace velmor::testing {

// Runs `fn` on a thread of its own; false when it has not ended within
// `limit` (the thread is then left behind, so `fn` must own what it uses). A
// step that may hang, such as an open that waits on a FIFO, fails its test
// this way instead of hanging the run.
template <class Fn>
bool endsWithin(std::chrono::seconds limit, Fn fn) {
  auto done = std::make_shared<std::promise<void>>();
  auto ended = done->get_future();
  std::thread([done, fn]() mutable {
    fn();
    done->set_value();
  }).detach();
  return ended.wait_for(limit) == std::future_status::ready;
}

// A fresh folder under the system temporary directory, removed with its
// contents when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// A settable clock; starts at 2024-03-05 12:00:00 UTC.
class FakeClock {
 public:
  std::int64_t now = 1709640000LL * 1000000;
  Clock clock() {
    return [this] { return now; };
  }
  void advanceSeconds(std::int64_t s) { now += s * 1000000; }
  void advanceDays(std::int64_t d) { advanceSeconds(d * 86400); }
};

// Micros of a local date-time (TZ of the test run).
std::int64_t localMicros(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int us = 0);

// Builds database files through the SQLite API.
struct DbFixture {
  // A MemoTable with the columns of `schemaVersion` (1-3), user_version set to
  // `userVersion` and `rows` generated rows ("memo <i>").
  static void create(const std::string& path, int schemaVersion, int userVersion, int rows = 0);
  // Inserts a full memo (only the columns the table has are written).
  static void insert(const std::string& path, const Memo& memo);
  static void exec(const std::string& path, const std::string& sql);
  static std::int64_t count(const std::string& path);
  static int userVersion(const std::string& path);
  static std::vector<std::string> columns(const std::string& path);
  static std::vector<Memo> all(const std::string& path);  // ordered by rowid
};

// The store's own connection, for statements a test runs on it.
Database& storeConnection(MemoStore& store);
// A connection of its own to the store's file, for statements a test or a
// benchmark outside the data package runs beside the store (whose reads
// take what the file holds).
std::unique_ptr<Database> openBeside(const MemoStore& store);

// The seam that holds a worker where a quit finds it: called inside the
// store's work (from a factory's rule, say), returns once the store has
// begun to go (MemoStore::stop, or its destructor).
void waitUntilTheStoreGoes(MemoStore& store);

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& content);
std::vector<std::string> listNames(const std::string& dir);  // sorted file names

// A factory that opens real connections unless a rule says to fail. Each rule
// sees the path and mode and may throw (e.g. SqliteError(14, ...)).
class ScriptedFactory : public DatabaseFactory {
 public:
  using Rule = std::function<void(const std::string& path, OpenMode mode, int callIndex)>;
  std::unique_ptr<Database> open(const std::string& path, OpenMode mode) override;
  Rule rule;
  int calls = 0;

 private:
  SqliteDatabaseFactory real_;
};

// File operations on the real file system with fault injection: `failOn`
// names an operation ("copy", "rename", "remove", "createDirectories",
// "writeAtomically", "list", "readPrefix", "readRegularFile",
// "length") and a substring of the path (for copy and rename: of the source
// or the target); matching calls raise std::runtime_error.
class FaultyFileOps : public PosixFileOps {
 public:
  struct Fault {
    std::string op;
    std::string pathContains;
    int remaining = -1;  // -1: always
  };
  std::vector<Fault> faults;
  std::vector<std::string> log;  // "op path" of every call

  void failOn(std::string op, std::string pathContains = "", int times = -1) {
    faults.push_back({std::move(op), std::move(pathContains), times});
  }

  bool exists(const std::string& path) override;
  std::int64_t length(const std::string& path) override;
  void copy(const std::string& from, const std::string& to) override;
  void rename(const std::string& from, const std::string& to) override;
  void remove(const std::string& path) override;
  void createDirectories(const std::string& path) override;
  std::vector<std::string> list(const std::string& dir) override;
  std::string readPrefix(const std::string& path, std::size_t n) override;
  std::string readRegularFile(const std::string& path, std::int64_t maxBytes) override;
  void writeAtomically(const std::string& path, const std::string& content) override;

 private:
  void check(const std::string& op, const std::string& path, const std::string& other = {});
};

}  // namespace velmor::testing
