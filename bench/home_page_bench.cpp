// The real home screen on 10,000 dots (or as many as --dots=N says, alike or
// shaped like a user's with --fixture=realistic), in the running app
// (offscreen): each step of the list scrolling through its memo cards, from
// the new position (the rows it brings are made then) to its frame, median
// and worst (target: every frame within 16 ms); from a store change (what
// Save writes) to the new card where the list puts it, first under the
// pinned dots; and the time the UI thread spends on each change (every screen
// that follows the store included; the write itself is not counted). Targets
// at 100,000 dots: the new card under 50 ms, at most 16 ms of UI-thread time
// per change.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <vector>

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

// The card of row `index`, when it is made.
QQuickItem* rowAt(int index) {
  QQuickItem* row = nullptr;
  QMetaObject::invokeMethod(gList, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, index));
  return row;
}

QQuickItem* firstRow() { return rowAt(0); }

// The list at its top, as the screen opens.
void toTop() {
  gList->setProperty("contentY", gList->property("originY").toDouble() - gList->property("topMargin").toDouble());
}

// The row of the newest dot that is not pinned: the pinned dots stand above it.
int firstUnpinnedRow() {
  const std::vector<velmor::Memo> dots = velmor::app::AppData::store().listActive();
  const auto unpinned = std::find_if(dots.begin(), dots.end(), [](const velmor::Memo& dot) { return !dot.pinned(); });
  return static_cast<int>(unpinned - dots.begin());
}

// One step of 40 px down the list per iteration, from setting the position
// (which makes the rows it brings into the list's reach) to its frame. The
// median and the worst step are reported.
void BM_HomePageScrollFrame(benchmark::State& state) {
  const double end = gList->property("contentHeight").toDouble() - gList->height();
  double y = 0;
  std::vector<double> steps;
  // The frame grabbed twice before the first step: a grab copies the window
  // into a new image, and a process's first such images land on memory it
  // has not touched yet (some 350 page faults, several milliseconds, where
  // a later grab takes some 50), which no frame pays on screen.
  for (int i = 0; i < 2; ++i) {
    const QImage frame = gWindow->grabWindow();
    benchmark::DoNotOptimize(frame.constBits());
  }
  for (auto _ : state) {
    y += 40;
    if (y > end) y = 0;
    QElapsedTimer clock;
    clock.start();
    gList->setProperty("contentY", y);
    const QImage frame = gWindow->grabWindow();
    benchmark::DoNotOptimize(frame.constBits());
    steps.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
  }
  std::sort(steps.begin(), steps.end());
  state.counters["median_ms"] = steps[steps.size() / 2];
  state.counters["worst_ms"] = steps.back();
  toTop();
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

// A new dot written to the store until its card is drawn where the list puts
// it, under the pinned dots, with the list scrolled there (the change event,
// the active list's re-query, the re-sync, a frame).
void BM_StoreChangeToNewCardOnTop(benchmark::State& state) {
  const int row = firstUnpinnedRow();
  if (row > 0) {
    QMetaObject::invokeMethod(gList, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 0 /* ListView.Beginning */));
    settle(100);
  }
  int n = 0;
  double ui = 0;
  double worstUi = 0;
  for (auto _ : state) {
    const std::string text = "a new thought " + std::to_string(++n);
    QElapsedTimer clock;
    clock.start();
    velmor::app::AppData::store().add(text, "app");
    bool came = false;
    const double ms = uiThreadMs([&] {
      came = spinUntil([&] {
        QQuickItem* card = rowAt(row);
        return card && card->property("content").toString() == QString::fromStdString(text);
      });
    });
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
  toTop();
}
BENCHMARK(BM_StoreChangeToNewCardOnTop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The UI thread's time for one change (the dot on top of the list unpinned,
// then pinned again, and so on) until every event it caused has been
// handled; the wall time until the top of the list shows the change is the
// benchmark's time: the dot pinned on top with its pin, or, unpinned, no
// longer pinned on top (among dots alike it stays there without its pin;
// among a user's it leaves the top to the pinned dot after it).
void BM_PinChangeUiTime(benchmark::State& state) {
  double worstUi = 0;
  double ui = 0;
  QQuickItem* first = nullptr;
  if (!spinUntil([&] { return (first = firstRow()) != nullptr; })) {
    state.SkipWithError("no card on top");
    return;
  }
  const std::string id = first->property("memoId").toString().toStdString();
  const QString shownId = QString::fromStdString(id);
  bool pin = first->property("pinned").toBool();
  for (auto _ : state) {
    pin = !pin;
    QElapsedTimer clock;
    clock.start();
    velmor::app::AppData::store().setPinned(id, pin);
    bool shown = false;
    qint64 toCard = 0;
    const double ms = uiThreadMs([&] {
      shown = spinUntil([&] {
        QQuickItem* row = firstRow();
        if (!row) return false;
        const bool pinnedOnTop = row->property("memoId").toString() == shownId && row->property("pinned").toBool();
        return pinnedOnTop == pin;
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
