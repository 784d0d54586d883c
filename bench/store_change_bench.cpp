// UI-thread time per store change: a dot is pinned or unpinned in a store of
// 10,000 or 100,000 dots, and every event the UI thread handles until the
// store's list providers (active list, trash, annotation counts) hold the new
// state is timed. The write itself is not counted. The second argument picks
// how the store lists follow the store: 0 reads (the active list patched) on the UI thread, 1
// reads on a worker (what the app does). Target: at most 16 ms per change at
// 100,000 dots.

#include <benchmark/benchmark.h>

#include "app_env.h"
#include "bench_fixture.h"
#include "kit/provider_scope.h"
#include "qt_wait.h"
#include "state/store_providers.h"
#include "ui_thread_time.h"

namespace {

using namespace velmor;
using namespace velmor::app;

using TimingApp = bench::UiThreadTimingApp;

TimingApp* timingApp = nullptr;

void BM_StoreChangeUiTime(benchmark::State& state) {
  ActiveMemosProvider::setReadsOffUiThread(state.range(1) != 0);
  {
    velmor::app::testing::AppDataEnv data;
    ScopedProviderScope providers;
    MemoStore& store = data.open();
    bench::fillDots(store, static_cast<int>(state.range(0)));
    auto& active = providers.scope().get<ActiveMemosProvider>();
    active.refresh();
    providers.scope().get<TrashMemosProvider>();
    providers.scope().get<AnnotationCountsProvider>();
    const std::string id = active.value().at(active.count() / 2).id();
    bool pinned = false;
    for (auto _ : state) {
      pinned = !pinned;
      store.setPinned(id, pinned);
      timingApp->spentNs = 0;
      timingApp->timing = true;
      QCoreApplication::processEvents();  // the change event
      const bool done = velmor::testing::waitUntil(
          [&] { return !active.reading() && !active.value().empty() && active.value().front().pinned() == pinned; },
          60000);
      timingApp->timing = false;
      if (!done) {
        state.SkipWithError("the list did not follow the change");
        break;
      }
      state.SetIterationTime(static_cast<double>(timingApp->spentNs) / 1e9);
    }
  }
  ActiveMemosProvider::setReadsOffUiThread(false);
}
BENCHMARK(BM_StoreChangeUiTime)
    ->ArgNames({"dots", "worker"})
    ->Args({10'000, 0})
    ->Args({10'000, 1})
    ->Args({100'000, 0})
    ->Args({100'000, 1})
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  TimingApp app(argc, argv);
  timingApp = &app;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
