// The insights' share of UI-thread time per store change, with the screen
// open: the provider hands the new list to its worker and the open screen
// checks its random pick (the slots of the list's change signal), then the
// worker's result is published and the screen takes it (the queued publish
// event). The computation itself runs on the worker and is not counted.
// Target: at most 16 ms per store change at any size.
#include <QElapsedTimer>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include "app_env.h"
#include "bench_fixture.h"
#include "kit/provider_scope.h"
#include "qt_wait.h"
#include "state/insights_provider.h"
#include "state/store_providers.h"
#include "ui/insights/insights_controller.h"

namespace {

using namespace velmor;
using namespace velmor::app;

// Counts the time spent delivering events to one receiver.
class TimingApp : public QGuiApplication {
 public:
  using QGuiApplication::QGuiApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    if (receiver != watched) return QGuiApplication::notify(receiver, event);
    QElapsedTimer timer;
    timer.start();
    const bool result = QGuiApplication::notify(receiver, event);
    spentNs += timer.nsecsElapsed();
    return result;
  }
  QObject* watched = nullptr;
  qint64 spentNs = 0;
};

TimingApp* timingApp = nullptr;

void BM_InsightsUiTimePerStoreChange(benchmark::State& state) {
  velmor::app::testing::AppDataEnv data;
  ScopedProviderScope providers;
  MemoStore& store = data.open();
  bench::fillDots(store, static_cast<int>(state.range(0)));
  auto& active = providers.scope().get<ActiveMemosProvider>();
  active.refresh();
  auto& insights = providers.scope().get<InsightsSnapshotProvider>();
  InsightsController screen;
  const auto settled = [&] { return !insights.computing() && insights.value()->totalDots == active.count(); };
  velmor::testing::waitUntil(settled, 600000);
  timingApp->watched = &insights;
  for (auto _ : state) {
    timingApp->spentNs = 0;
    const int generation = insights.generation();
    QElapsedTimer timer;
    timer.start();
    emit active.changed();  // what a store change delivers to the insights' slots
    const qint64 slotsNs = timer.nsecsElapsed();
    velmor::testing::waitUntil([&] { return insights.generation() > generation && !insights.computing(); }, 600000);
    state.SetIterationTime(static_cast<double>(slotsNs + timingApp->spentNs) / 1e9);
  }
  timingApp->watched = nullptr;
}
BENCHMARK(BM_InsightsUiTimePerStoreChange)->Arg(10'000)->Arg(100'000)->UseManualTime()->Unit(benchmark::kMillisecond);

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
