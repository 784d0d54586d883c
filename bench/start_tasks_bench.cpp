// The longest single task of the UI thread after the app's first frame, on
// dots shaped like a user's (bench/realistic_dots.h) at 1,000, 10,000 and
// 100,000 dots: from the first frame until the whole list is in and every
// worker's result has landed, each outermost event delivery is timed and the
// longest reported (target: at most 33 ms, two frames, at 100,000 dots).
// Each start is a process of its own (this program run again with --start),
// on a data folder made once per size, offscreen, as the program starts.
#include <benchmark/benchmark.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_app.h"
#include "bench_fixture.h"
#include "state/store_providers.h"
#include "ui_thread_time.h"

namespace {

using velmor::bench::spinUntil;

std::string gSelf;
// The tasks above 8 ms of the start with the longest task, per size.
std::map<int, std::pair<double, std::vector<std::string>>> gWorstStarts;

// The child: starts the app on the folder `root` and prints the longest task.
int runStart(const char* root, int active) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QString base = QString::fromLocal8Bit(root);
  qputenv("VELMOR_APP_GROUP_ROOT", (base + "/groups").toLocal8Bit());
  qputenv("XDG_DATA_HOME", (base + "/xdg").toLocal8Bit());
  qputenv("XDG_RUNTIME_DIR", (base + "/run").toLocal8Bit());
  int argc = 1;
  char name[] = "start_tasks_bench";
  char* argv[] = {name, nullptr};
  velmor::bench::UiThreadTimingApp app(argc, argv);
  velmor::app::StoreQueryProvider::setReadsOffUiThread(true);  // as the program does
  velmor::platform::LinkSource links;
  if (velmor::bench::startApp(links) != 0) return 3;
  auto* window = qobject_cast<QQuickWindow*>(velmor::app::currentWindow());
  if (!window) return 4;
  // Set on the render thread as the frame is swapped: what begins after it counts.
  QObject::connect(
      window, &QQuickWindow::frameSwapped, window, [&app] { app.longestFrom = true; }, Qt::DirectConnection);
  QQuickItem* list = nullptr;
  const bool whole = spinUntil([&] {
    list = velmor::app::testing::findItem(window->contentItem(), QStringLiteral("homeList"));
    return app.longestFrom && list && list->property("count").toInt() == active;
  });
  if (!whole) return 5;
  // The workers' results (the dot index, the carousel's shuffle, the tag and
  // related-dot indexes, insights) land within this.
  velmor::bench::settle(2000);
  for (const QString& task : app.longTasks) std::printf("task: %s\n", task.toUtf8().constData());
  std::printf("longest_ms=%.2f what=%s\n", static_cast<double>(app.longestNs) / 1e6,
              app.longestWhat.toUtf8().constData());
  return 0;
}

QString folder(int dots, int& active) {
  static std::map<int, std::pair<std::unique_ptr<QTemporaryDir>, int>> dirs;
  auto& [dir, count] = dirs[dots];
  if (!dir) {
    dir = std::make_unique<QTemporaryDir>();
    count = velmor::bench::makeAppFolder(dir->path(), dots, velmor::bench::DotShape::realistic);
  }
  active = count;
  return dir->path();
}

void BM_LongestUiTaskAfterFirstFrame(benchmark::State& state) {
  const int dots = static_cast<int>(state.range(0));
  int active = 0;
  const QString root = folder(dots, active);
  std::vector<double> longest;
  std::string what;
  for (auto _ : state) {
    const std::string command =
        gSelf + " --start=" + root.toStdString() + " --active=" + std::to_string(active) + " 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    char line[512] = {};
    double ms = -1;
    std::vector<std::string> tasks;
    while (out && std::fgets(line, sizeof line, out)) {
      if (std::strncmp(line, "task: ", 6) == 0) tasks.emplace_back(line + 6);
      if (std::strncmp(line, "longest_ms=", 11) != 0) continue;
      ms = std::strtod(line + 11, nullptr);
      const char* at = std::strstr(line, "what=");
      if (at && (longest.empty() || ms > *std::max_element(longest.begin(), longest.end()))) {
        what = std::string(at + 5);
        if (!what.empty() && what.back() == '\n') what.pop_back();
      }
    }
    const int status = out ? pclose(out) : -1;
    if (ms < 0 || status != 0) {
      state.SkipWithError("the start did not finish");
      return;
    }
    longest.push_back(ms);
    auto& worst = gWorstStarts[dots];
    if (ms > worst.first) worst = {ms, tasks};
    state.SetIterationTime(ms / 1000.0);
  }
  std::sort(longest.begin(), longest.end());
  state.counters["longest_ms_median"] = longest[longest.size() / 2];
  state.counters["longest_ms_worst"] = longest.back();
  state.SetLabel("worst: " + what);
}
BENCHMARK(BM_LongestUiTaskAfterFirstFrame)
    ->ArgNames({"dots"})
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const char* start = nullptr;
  int active = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--start=", 8) == 0) start = argv[i] + 8;
    if (std::strncmp(argv[i], "--active=", 9) == 0) active = std::atoi(argv[i] + 9);
  }
  if (start) return runStart(start, active);
  gSelf = argv[0];
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const auto& [dots, start] : gWorstStarts) {
    std::printf("UI-thread tasks above 8 ms after the first frame, start with the longest task at %d dots:\n", dots);
    for (const auto& task : start.second) std::printf("  %s", task.c_str());
  }
  return 0;
}
