// The real home screen on 10,000 dots (or as many as --dots=N says), in the
// running app (offscreen): the time to render a frame while the list scrolls
// through its memo cards, from a store change (what Save writes) to the new
// card on top of the list, and the time the UI thread spends on each change
// (every screen that follows the store included; the write itself is not
// counted). Targets at 100,000 dots: the new card under 50 ms, at most 16 ms
// of UI-thread time per change.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

#include "bench_app.h"
#include "data/app_data.h"
#include "ui_thread_time.h"
#include "velmor_data/memo_store.h"

namespace {

velmor::bench::UiThreadTimingApp* gApp = nullptr;
QQuickWindow* gWindow = nullptr;
QQuickItem* gList = nullptr;

using velmor::app::testing::findItem;

using velmor::bench::settle;
using velmor::bench::spinUntil;

// The card on top of the list, when it is made.
QQuickItem* firstRow() {
  QQuickItem* row = nullptr;
  QMetaObject::invokeMethod(gList, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, 0));
  return row;
}

QString firstContent() {
  QQuickItem* row = firstRow();
  return row ? row->property("content").toString() : QString();
}

// One frame per step of 40 px down the list; the worst frame is reported too.
void BM_HomePageScrollFrame(benchmark::State& state) {
  const double end = gList->property("contentHeight").toDouble() - gList->height();
  double y = 0;
  double worst = 0;
  for (auto _ : state) {
    y += 40;
    if (y > end) y = 0;
    gList->setProperty("contentY", y);
    QElapsedTimer clock;
    clock.start();
    const QImage frame = gWindow->grabWindow();
    benchmark::DoNotOptimize(frame.constBits());
    worst = std::max(worst, static_cast<double>(clock.nsecsElapsed()) / 1e6);
  }
  state.counters["worst_ms"] = worst;
  gList->setProperty("contentY", gList->property("originY").toDouble() - gList->property("topMargin").toDouble());
}
BENCHMARK(BM_HomePageScrollFrame)->Unit(benchmark::kMillisecond)->Iterations(500);

// Runs `body` with the UI thread's event handling timed; returns the time in ms.
template <class Body>
double uiThreadMs(Body body) {
  gApp->spentNs = 0;
  gApp->timing = true;
  body();
  gApp->timing = false;
  return static_cast<double>(gApp->spentNs) / 1e6;
}

// A new dot written to the store until its card is on top of the list and
// drawn (the change event, the active list's re-query, the re-sync, a frame).
void BM_StoreChangeToNewCardOnTop(benchmark::State& state) {
  int n = 0;
  double ui = 0;
  double worstUi = 0;
  for (auto _ : state) {
    const std::string text = "a new thought " + std::to_string(++n);
    QElapsedTimer clock;
    clock.start();
    velmor::app::AppData::store().add(text, "app");
    bool came = false;
    const double ms =
        uiThreadMs([&] { came = spinUntil([&] { return firstContent() == QString::fromStdString(text); }); });
    if (!came) {
      state.SkipWithError("the new card never came");
      return;
    }
    ui += ms;
    worstUi = std::max(worstUi, ms);
    const QImage frame = gWindow->grabWindow();
    benchmark::DoNotOptimize(frame.constBits());
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    // The insert animation runs out before the next dot.
    state.PauseTiming();
    settle(350);
    state.ResumeTiming();
  }
  state.counters["ui_ms"] = ui / static_cast<double>(state.iterations());
  state.counters["worst_ui_ms"] = worstUi;
}
BENCHMARK(BM_StoreChangeToNewCardOnTop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The UI thread's time for one change (the top card pinned or unpinned) until
// every event it caused has been handled; the wall time until the top card
// shows the new pin state is the benchmark's time.
void BM_PinChangeUiTime(benchmark::State& state) {
  double worstUi = 0;
  double ui = 0;
  for (auto _ : state) {
    QQuickItem* first = nullptr;
    if (!spinUntil([&] { return (first = firstRow()) != nullptr; })) {
      state.SkipWithError("no card on top");
      return;
    }
    const std::string id = first->property("memoId").toString().toStdString();
    const bool pin = !first->property("pinned").toBool();
    QElapsedTimer clock;
    clock.start();
    velmor::app::AppData::store().setPinned(id, pin);
    bool shown = false;
    qint64 toCard = 0;
    const double ms = uiThreadMs([&] {
      shown = spinUntil([&] {
        QQuickItem* row = firstRow();
        return row && row->property("pinned").toBool() == pin;
      });
      toCard = clock.nsecsElapsed();
      settle(100);  // whatever else the change set off
    });
    if (!shown) {
      state.SkipWithError("the card never showed its pin");
      return;
    }
    state.SetIterationTime(static_cast<double>(toCard) / 1e9);
    ui += ms;
    worstUi = std::max(worstUi, ms);
  }
  state.counters["ui_ms"] = ui / static_cast<double>(state.iterations());
  state.counters["worst_ui_ms"] = worstUi;
}
BENCHMARK(BM_PinChangeUiTime)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  velmor::bench::HomeApp app(argc, argv);
  if (!app.started()) return 3;
  gApp = &app.app();
  gWindow = app.window();
  gList = app.list();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
