// The real home screen on 10,000 dots, in the running app (offscreen): the
// time to render a frame while the list scrolls through its memo cards, and
// from a store change (what Save writes) to the new card on top of the list.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

#include "bench_app.h"
#include "bench_fixture.h"
#include "data/app_data.h"
#include "velmor_data/memo_store.h"

namespace {

QQuickWindow* gWindow = nullptr;
QQuickItem* gList = nullptr;

using velmor::app::testing::findItem;

// Runs the event loop until `done` or five seconds.
template <class Done>
bool spinUntil(Done done) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > 5000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

void settle(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

QString firstContent() {
  QQuickItem* row = nullptr;
  QMetaObject::invokeMethod(gList, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, 0));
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

// A new dot written to the store until its card is on top of the list and
// drawn (the change event, the active list's re-query, the re-sync, a frame).
void BM_StoreChangeToNewCardOnTop(benchmark::State& state) {
  int n = 0;
  for (auto _ : state) {
    const std::string text = "a new thought " + std::to_string(++n);
    QElapsedTimer clock;
    clock.start();
    velmor::app::AppData::store().add(text, "app");
    if (!spinUntil([&] { return firstContent() == QString::fromStdString(text); })) {
      state.SkipWithError("the new card never came");
      return;
    }
    const QImage frame = gWindow->grabWindow();
    benchmark::DoNotOptimize(frame.constBits());
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    // The insert animation runs out before the next dot.
    state.PauseTiming();
    settle(350);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StoreChangeToNewCardOnTop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir root;
  velmor::bench::makeAppFolder(root.path(), 10000);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("VELMOR_APP_GROUP_ROOT", (root.path() + "/groups").toLocal8Bit());
  qputenv("XDG_DATA_HOME", (root.path() + "/xdg").toLocal8Bit());
  qputenv("XDG_RUNTIME_DIR", (root.path() + "/run").toLocal8Bit());
  QGuiApplication app(argc, argv);
  velmor::platform::LinkSource links;
  if (velmor::bench::startApp(links) != 0) return 2;
  gWindow = qobject_cast<QQuickWindow*>(velmor::app::currentWindow());
  if (!gWindow || !spinUntil([] {
        gList = findItem(gWindow->contentItem(), QStringLiteral("homeList"));
        return gList && gList->property("count").toInt() == 10000;
      })) {
    std::fprintf(stderr, "the home list did not come up\n");
    return 3;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
