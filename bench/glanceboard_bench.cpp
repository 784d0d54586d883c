// The widget's timeline request (open read-only, column checks, count, random
// row, close) on large stores, and "intent add-dot" as a whole process.
// Targets: a timeline under 20 ms at 100,000 dots; add-dot under 200 ms.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "glanceboard/core/widget_data.h"
#include "test_support.h"

// Passed to posix_spawn so the child inherits this process's environment, including the
// VELMOR_APP_GROUP_ROOT set below.
extern char** environ;

namespace {

using velmor::glanceboard::Provider;

// A database of the app's current schema with `dots` active root dots (and a
// tenth as many trashed dots and annotations).
std::string makeStore(velmor::testing::TempDir& dir, int dots) {
  const std::string path = dir.file("Velmor.db");
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; CREATE TABLE MemoTable (id TEXT PRIMARY KEY, createTime TEXT, "
               "updateTime TEXT, stickTime TEXT, content TEXT, stick INTEGER, upload INTEGER, deleteTime TEXT, "
               "source TEXT, parentId TEXT); BEGIN;",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO MemoTable (id, createTime, content, deleteTime, parentId) VALUES (?, "
                     "'2024-05-01T08:30:00.000000', ?, ?, ?);",
                     -1, &stmt, nullptr);
  // For dots=10,000, extra=1,000: rows 0–9,999 are active roots, rows 10,000–10,999 get a
  // deleteTime (trashed), and rows 11,000–11,999 get parentId "parent" (annotations), giving
  // 12,000 rows in all.
  const int extra = dots / 10;
  for (int i = 0; i < dots + 2 * extra; ++i) {
    // Each row gets its own id because the numeric suffix 100000000000 + i differs for every i.
    const std::string id = "0b7c8f3e-1f2a-4c55-9b1e-" + std::to_string(100000000000 + i);
    const std::string content = "A thought of some length, number " + std::to_string(i) + ", with a #tag in it.";
    // SQLITE_TRANSIENT makes SQLite copy the text, because id and content are destroyed at the end
    // of each loop pass.
    sqlite3_bind_text(stmt, 1, id.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, content.c_str(), -1, SQLITE_TRANSIENT);
    if (i >= dots && i < dots + extra)
      sqlite3_bind_text(stmt, 3, "2024-06-01T00:00:00.000000", -1, SQLITE_STATIC);
    else
      sqlite3_bind_null(stmt, 3);
    if (i >= dots + extra)
      sqlite3_bind_text(stmt, 4, "parent", -1, SQLITE_STATIC);
    else
      sqlite3_bind_null(stmt, 4);
    sqlite3_step(stmt);
    // Resetting lets the same prepared statement run again with the next row's bindings.
    sqlite3_reset(stmt);
  }
  sqlite3_finalize(stmt);
  sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return path;
}

void BM_TimelineRequest(benchmark::State& state) {
  velmor::testing::TempDir dir;
  const Provider provider(makeStore(dir, static_cast<int>(state.range(0))), "en_US", "placeholder");
  // Incremented every iteration, so no two timeline requests are given the same time.
  std::int64_t now = 1'714'550'000'000'000;
  for (auto _ : state) {
    auto timeline = provider.timeline(now++);
    benchmark::DoNotOptimize(timeline);
  }
}
BENCHMARK(BM_TimelineRequest)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

#ifdef GLANCEBOARD_PROGRAM
void BM_AddDotProcess(benchmark::State& state) {
  velmor::testing::TempDir dir;
  // Set before any spawn, so each child writes its dot into the temporary directory.
  setenv("VELMOR_APP_GROUP_ROOT", dir.path().c_str(), 1);
  for (auto _ : state) {
    char program[] = GLANCEBOARD_PROGRAM;
    char intent[] = "intent", addDot[] = "add-dot", text[] = "a thought from the benchmark";
    char* argv[] = {program, intent, addDot, text, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output goes to /dev/null.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, program, &actions, nullptr, argv, environ) != 0) state.SkipWithError("spawn failed");
    int status = 0;
    waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    // A child killed by a signal or exiting with a nonzero code marks the benchmark as failed.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("add-dot failed");
  }
}
// The work happens in the child process, so wall time is the measure rather than this process's
// CPU time.
BENCHMARK(BM_AddDotProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

}  // namespace

BENCHMARK_MAIN();
