// The data screens' file work: JSON and Markdown export of every active dot
// (read, write element by element, flush, rename) and the import of a JSON
// export (bounded streaming read and the store's import). Each figure also
// reports the process's peak resident memory (run one filter at a time to
// read it per case).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "io/data_export.h"
#include "io/json_import.h"
#include "velmor_data/memo_store.h"
#include "velmor_data/memo_store_json.h"
#include "velmor_data/sqlite_db.h"

namespace {

using namespace velmor;
namespace fs = std::filesystem;

// About 200 bytes of text per dot: a 100,000-dot JSON export of about 44 MB,
// as measured on a real store.
void fillDots(Database& db, int count) {
  std::string filler;
  while (filler.size() < 130) filler += "and a line with \"quotes\", a tab\tand an emoji \xF0\x9F\x98\x80 ";
  db.transaction([&] {
    for (int i = 0; i < count; ++i) {
      const std::string t = Stamp::formatMicros(1700000000000000LL + i * 60000000LL);
      db.execute("INSERT INTO MemoTable (id, createTime, updateTime, content, stick, upload) VALUES (?, ?, ?, ?, ?, 0)",
                 {std::string("id-") + std::to_string(i), t, t,
                  "A thought worth keeping, number " + std::to_string(i) + " #idea\n" + filler,
                  std::int64_t{i % 50 == 0 ? 1 : 0}});
    }
  });
}

// Fills the store in a child process, so that the peak memory of the filling
// does not count in this process's figures.
void fillInChild(const DataPaths& paths, int count) {
  const pid_t child = ::fork();
  if (child == 0) {
    SqliteDatabaseFactory factory;
    auto store = MemoStore::open(factory, paths);
    fillDots(*factory.open(paths.databaseFile(), OpenMode::ReadWrite), count);
    store.reset();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
}

struct Folder {
  std::string root;
  Folder() {
    std::string tmpl = (fs::temp_directory_path() / "velmor_io_bench_XXXXXX").string();
    root = ::mkdtemp(tmpl.data());
  }
  ~Folder() { fs::remove_all(root); }
  DataPaths paths(const std::string& name) const {
    const std::string base = root + "/" + name;
    return {base + "/group", base + "/safety", base + "/group/inbox", base + "/tmp"};
  }
};

double currentMegabytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peakMegabytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_Export(benchmark::State& state, io::ExportFormat format) {
  Folder folder;
  SqliteDatabaseFactory factory;
  const DataPaths paths = folder.paths("store");
  fillInChild(paths, static_cast<int>(state.range(0)));
  auto store = MemoStore::open(factory, paths);
  fs::create_directories(paths.temp);
  state.counters["RSS_before_MB"] = currentMegabytes();
  std::string path;
  for (auto _ : state) {
    const auto memos = store->listActive();
    path = io::writeExportFile(paths.temp, io::exportFileName(DateTime::local(0), format), memos, format);
  }
  state.counters["file_MB"] = static_cast<double>(fs::file_size(path)) / 1e6;
  state.counters["peak_RSS_MB"] = peakMegabytes();
}

void BM_ExportJson(benchmark::State& state) { BM_Export(state, io::ExportFormat::json); }
void BM_ExportMarkdown(benchmark::State& state) { BM_Export(state, io::ExportFormat::markdown); }

void BM_ImportOwnExport(benchmark::State& state) {
  Folder folder;
  SqliteDatabaseFactory factory;
  std::string exportPath;
  {
    const DataPaths paths = folder.paths("source");
    fillInChild(paths, static_cast<int>(state.range(0)));
    auto source = MemoStore::open(factory, paths);
    fs::create_directories(paths.temp);
    exportPath = io::writeExportFile(paths.temp, "velmor_export.json", source->listActive(), io::ExportFormat::json);
  }
  state.counters["RSS_before_MB"] = currentMegabytes();
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto target = MemoStore::open(factory, folder.paths("target" + std::to_string(++run)));
    state.ResumeTiming();
    const auto list = io::readImportList(exportPath);
    const ImportReport report = importJsonList(*target, list);
    benchmark::DoNotOptimize(report);
    state.PauseTiming();
    if (report.imported != state.range(0)) state.SkipWithError("not every dot was imported");
    target.reset();
    fs::remove_all(folder.root + "/target" + std::to_string(run));
    state.ResumeTiming();
  }
  state.counters["file_MB"] = static_cast<double>(fs::file_size(exportPath)) / 1e6;
  state.counters["peak_RSS_MB"] = peakMegabytes();
}

}  // namespace

BENCHMARK(BM_ExportJson)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportMarkdown)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportOwnExport)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
