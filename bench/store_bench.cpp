// Store benchmarks: the full active list against a bare scan of the same
// file, single adds, the JSON import and the inbox.
//
// The list and the scan are timed twice: warm (many calls in one process,
// memory already touched) and as the first call of a fresh process (the
// benchmark starts itself again per iteration with --first-call), which is
// what the app pays at start-up. The first call is also timed on memory the
// process already holds, which tells the kernel's cost of fresh pages apart
// from the store's own first-time work.

#include <malloc.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "base/uuid.h"
#include "test_support.h"
#include "velmor_data/list_patch.h"
#include "velmor_data/memo_store.h"
#include "velmor_data/memo_store_json.h"

namespace {

using namespace velmor;
using velmor::testing::TempDir;

constexpr std::int64_t kBaseMicros = 1672531200LL * 1000000;  // 2023-01-01 UTC
constexpr std::int64_t kMinute = 60LL * 1000000;

std::string contentFor(std::int64_t i) {
  std::string text = "Dot " + std::to_string(i) + ": ";
  // 40 to 240 characters, with a tag now and then, like real notes.
  const int words = 6 + static_cast<int>((i * 7919) % 34);
  for (int w = 0; w < words; ++w) text += (w % 9 == 4) ? "#idea " : "thought ";
  return text;
}

DataPaths pathsIn(const TempDir& dir) {
  return DataPaths{dir.file("group"), dir.file("safety"), dir.file("group/inbox"), dir.file("tmp")};
}

// A store over `rows` generated dots: 1 % pinned, 5 % in the trash, 10 %
// annotations. Rows are written straight through SQLite so that building
// 100,000 of them takes a moment, not minutes.
struct StoreFixture {
  explicit StoreFixture(std::int64_t rows) : paths(pathsIn(dir)) {
    paths.ensure();
    {
      auto db = factory.open(paths.databaseFile(), OpenMode::Create);
      MemoStore::ensureSchema(*db, 3);
      db->setUserVersion(3);
      db->transaction([&] {
        std::string lastRoot;
        for (std::int64_t i = 0; i < rows; ++i) {
          const std::string id = newTimeUuid();
          const std::string created = Stamp::formatMicros(kBaseMicros + i * kMinute);
          const bool pinned = i % 100 == 7;
          const bool trashed = i % 20 == 3;
          const bool annotation = i % 10 == 5 && !lastRoot.empty();
          db->execute(
              "INSERT INTO MemoTable (id, createTime, updateTime, stickTime, content, stick, "
              "upload, deleteTime, source, parentId) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?)",
              {Value(id), Value(created), Value(created),
               pinned ? Value(Stamp::formatMicros(kBaseMicros + (rows + i) * kMinute)) : Value(), Value(contentFor(i)),
               Value(std::int64_t{pinned ? 1 : 0}),
               trashed ? Value(Stamp::formatMicros(kBaseMicros + (rows + i) * kMinute)) : Value(),
               Value(std::string(annotation ? "annotation" : "app")), annotation ? Value(lastRoot) : Value()});
          if (!annotation) lastRoot = id;
        }
      });
    }
    store = MemoStore::open(factory, paths);
    store->changes().setPoster([](std::function<void()>) {});
  }

  TempDir dir;
  DataPaths paths;
  SqliteDatabaseFactory factory;
  std::unique_ptr<MemoStore> store;
};

// One fixture per size, built on first use and kept for the whole run.
StoreFixture& fixture(std::int64_t rows) {
  static std::map<std::int64_t, std::unique_ptr<StoreFixture>> fixtures;
  auto& slot = fixtures[rows];
  if (!slot) slot = std::make_unique<StoreFixture>(rows);
  return *slot;
}

void BM_ListActive(benchmark::State& state) {
  MemoStore& store = *fixture(state.range(0)).store;
  // Warm: a first call, untimed, has touched the memory the list needs.
  std::size_t n = store.listActive().size();
  for (auto _ : state) {
    auto list = store.listActive();
    n = list.size();
    benchmark::DoNotOptimize(list.data());
    // Freeing the list is not part of the call (nor is it in the first-call
    // runs, which stop the clock as the list is returned).
    state.PauseTiming();
    list = {};
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(n);
}
BENCHMARK(BM_ListActive)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(1.5);

// One pass of the floor for listActive: SELECT * over the file, touching
// every column of every row and building nothing. Yields the row count.
std::int64_t scanOnce(sqlite3_stmt* stmt) {
  std::size_t bytes = 0;
  std::int64_t rows = 0;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    const int columns = sqlite3_column_count(stmt);
    for (int c = 0; c < columns; ++c) {
      if (sqlite3_column_type(stmt, c) == SQLITE_INTEGER) {
        bytes += static_cast<std::size_t>(sqlite3_column_int64(stmt, c));
      } else {
        benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
        bytes += static_cast<std::size_t>(sqlite3_column_bytes(stmt, c));
      }
    }
    ++rows;
  }
  sqlite3_reset(stmt);
  benchmark::DoNotOptimize(bytes);
  return rows;
}

void BM_BareScan(benchmark::State& state) {
  const std::string path = fixture(state.range(0)).paths.databaseFile();
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    state.SkipWithError("cannot open the fixture");
    sqlite3_close(db);
    return;
  }
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT * FROM MemoTable", -1, &stmt, nullptr);
  std::int64_t rows = scanOnce(stmt);  // warm, as for the list
  for (auto _ : state) rows = scanOnce(stmt);
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_BareScan)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(1.5);

// --- First calls in a fresh process -----------------------------------------

std::string selfPath;  // this executable, for the child runs

// Grows the heap by three times the database file's size, touches it and
// gives it back to the allocator, which keeps it: the list that follows is
// built on pages the process already has, as every warm call is.
void holdTouchedHeap(const std::string& databaseFile) {
  struct stat st {};
  if (stat(databaseFile.c_str(), &st) != 0) return;
  mallopt(M_TRIM_THRESHOLD, INT32_MAX);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);  // the largest block still taken from the heap
  std::vector<void*> blocks;
  for (std::int64_t left = 3 * static_cast<std::int64_t>(st.st_size); left > 0; left -= 30 << 20) {
    void* block = std::malloc(30 << 20);
    if (block == nullptr) break;
    std::memset(block, 1, 30 << 20);
    blocks.push_back(block);
  }
  for (void* block : blocks) std::free(block);
}

// The child's side (--first-call=list|list-held|scan <group folder>): opens
// the data the way the app does, times the one call and prints its seconds.
int runFirstCall(const std::string& what, const std::string& root) {
  const DataPaths paths{root + "/group", root + "/safety", root + "/group/inbox", root + "/tmp"};
  double seconds = 0;
  if (what == "list-held") holdTouchedHeap(paths.databaseFile());
  if (what == "list" || what == "list-held") {
    SqliteDatabaseFactory factory;
    auto store = MemoStore::open(factory, paths);
    store->changes().setPoster([](std::function<void()>) {});
    const auto start = std::chrono::steady_clock::now();
    auto list = store->listActive();
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(list.data());
  } else {
    sqlite3* db = nullptr;
    sqlite3_open_v2(paths.databaseFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM MemoTable", -1, &stmt, nullptr);
    const auto start = std::chrono::steady_clock::now();
    scanOnce(stmt);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    sqlite3_finalize(stmt);
    sqlite3_close(db);
  }
  std::printf("%.9f\n", seconds);
  return 0;
}

// Runs one child and reads its figure; a negative figure when it failed.
double firstCallInChild(const char* what, const std::string& root) {
  const std::string command = "'" + selfPath + "' --first-call=" + what + " '" + root + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  double seconds = -1;
  if (std::fscanf(pipe, "%lf", &seconds) != 1) seconds = -1;
  if (pclose(pipe) != 0) return -1;
  return seconds;
}

void firstCalls(benchmark::State& state, const char* what) {
  const std::string root = fixture(state.range(0)).dir.path();
  for (auto _ : state) {
    const double seconds = firstCallInChild(what, root);
    if (seconds < 0) {
      state.SkipWithError("the child run failed");
      return;
    }
    state.SetIterationTime(seconds);
  }
}

void BM_ListActiveFirst(benchmark::State& state) { firstCalls(state, "list"); }
BENCHMARK(BM_ListActiveFirst)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(12);

void BM_ListActiveFirstOnHeldMemory(benchmark::State& state) { firstCalls(state, "list-held"); }
BENCHMARK(BM_ListActiveFirstOnHeldMemory)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(12);

void BM_BareScanFirst(benchmark::State& state) { firstCalls(state, "scan"); }
BENCHMARK(BM_BareScanFirst)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(12);

// The UI thread's share of a Save: a new dot patched into the whole list
// on top, the list's dots not in the processor's caches (as after the rest
// of a frame's work).
void BM_PatchNewDotIntoList(benchmark::State& state) {
  MemoStore& store = *fixture(state.range(0)).store;
  const std::vector<Memo> list = store.listActive();
  const std::vector<RowWrite> writes{
      {"new-dot", std::nullopt,
       Memo("new-dot", "a new thought", list.front().createTime(), list.front().createTime(), std::nullopt, false, 0,
            std::nullopt, std::nullopt, std::nullopt)}};
  std::vector<char> elsewhere(64 << 20);
  for (auto _ : state) {
    auto patched = activeWithWrites(list, writes);
    benchmark::DoNotOptimize(patched.data());
    state.PauseTiming();
    patched = {};
    for (std::size_t i = 0; i < elsewhere.size(); i += 64) ++elsewhere[i];
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PatchNewDotIntoList)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_Add(benchmark::State& state) {
  // Its own store, since every iteration adds a row.
  static StoreFixture addFixture(10000);
  for (auto _ : state) {
    benchmark::DoNotOptimize(addFixture.store->add("a freshly captured thought", "app"));
  }
}
BENCHMARK(BM_Add)->Unit(benchmark::kMicrosecond);

void BM_ImportJsonList(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  nlohmann::json list = nlohmann::json::array();
  for (std::int64_t i = 0; i < n; ++i) {
    const std::string created = Stamp::formatMicros(kBaseMicros + i * kMinute);
    list.push_back({{"content", contentFor(i)},
                    {"createTime", created},
                    {"updateTime", created},
                    {"stick", i % 100 == 7 ? 1 : 0}});
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto dir = std::make_unique<TempDir>();
    SqliteDatabaseFactory factory;
    auto store = MemoStore::open(factory, pathsIn(*dir));
    store->changes().setPoster([](std::function<void()>) {});
    state.ResumeTiming();

    const ImportReport report = importJsonList(*store, list);

    state.PauseTiming();
    if (report.imported != n) state.SkipWithError("not every row was imported");
    store.reset();
    dir.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ImportJsonList)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_IngestInbox(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  TempDir dir;
  SqliteDatabaseFactory factory;
  const DataPaths paths = pathsIn(dir);
  auto store = MemoStore::open(factory, paths);
  store->changes().setPoster([](std::function<void()>) {});
  std::int64_t serial = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Hand-off files as the extensions write them.
    for (std::int64_t i = 0; i < n; ++i, ++serial) {
      const std::string id = newRandomUuid();
      const nlohmann::json file = {{"id", id},
                                   {"content", contentFor(serial)},
                                   {"createTime", Stamp::formatMicros(kBaseMicros + serial * kMinute)},
                                   {"source", "share"}};
      velmor::testing::writeFile(paths.inbox + "/" + id + ".json", file.dump());
    }
    state.ResumeTiming();

    const IngestReport report = store->ingestInbox();

    state.PauseTiming();
    if (report.ingested != n) state.SkipWithError("not every file was ingested");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_IngestInbox)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strncmp(argv[1], "--first-call=", 13) == 0) return runFirstCall(argv[1] + 13, argv[2]);
  selfPath = argv[0];
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
