// The real search screen on 10,000 dots, in the running app (offscreen): one
// keystroke in the field until the new result count is drawn (the filter, the
// results' re-sync and a frame). Target: under 16 ms.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

#include "bench_app.h"
#include "bench_fixture.h"
#include "ui/navigation/navigator.h"

namespace {

QQuickWindow* gWindow = nullptr;
QQuickItem* gField = nullptr;
QQuickItem* gCount = nullptr;

using velmor::app::testing::findItem;

using velmor::bench::spinUntil;

// Types "9" and takes it back in turn: "number 9" matches 1,111 dots (every
// dot holds "number "), the field's text before it all of them.
void BM_SearchKeystrokeToFrame(benchmark::State& state) {
  bool typed = false;
  for (auto _ : state) {
    const QString before = gCount->property("text").toString();
    QElapsedTimer clock;
    clock.start();
    if (typed) {
      QTest::keyClick(gWindow, Qt::Key_Backspace);
    } else {
      QTest::keyClick(gWindow, Qt::Key_9);
    }
    typed = !typed;
    if (!spinUntil([&] { return gCount->property("text").toString() != before; })) {
      state.SkipWithError("the count never changed");
      return;
    }
    const QImage frame = gWindow->grabWindow();
    benchmark::DoNotOptimize(frame.constBits());
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
  }
}
BENCHMARK(BM_SearchKeystrokeToFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// The controller's share of a keystroke: the filter and the results' re-sync,
// without the frame.
void BM_SearchControllerSetText(benchmark::State& state) {
  QQuickItem* page = findItem(gWindow->contentItem(), QStringLiteral("searchPage"));
  QObject* controller = page ? page->findChild<QObject*>(QStringLiteral("searchController")) : nullptr;
  if (!controller) {
    state.SkipWithError("no controller");
    return;
  }
  bool typed = false;
  for (auto _ : state) {
    QMetaObject::invokeMethod(controller, "setText",
                              Q_ARG(QString, typed ? QStringLiteral("number ") : QStringLiteral("number 9")));
    typed = !typed;
  }
}
BENCHMARK(BM_SearchControllerSetText)->Unit(benchmark::kMillisecond)->Iterations(40);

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
  if (!gWindow || !spinUntil([] { return findItem(gWindow->contentItem(), QStringLiteral("homeList")) != nullptr; })) {
    std::fprintf(stderr, "the home screen did not come up\n");
    return 3;
  }
  velmor::app::Navigator::instance().push(velmor::app::routes::search(QStringLiteral("number")));
  if (!spinUntil([] {
        gField = findItem(gWindow->contentItem(), QStringLiteral("searchField"));
        gCount = findItem(gWindow->contentItem(), QStringLiteral("searchCount"));
        return gField && gCount && gCount->property("text").toString().startsWith(QStringLiteral("10000"));
      })) {
    std::fprintf(stderr, "the search screen did not come up\n");
    return 4;
  }
  gField->forceActiveFocus();
  QMetaObject::invokeMethod(gField, "selectAll");
  QMetaObject::invokeMethod(gField, "deselect");
  gField->setProperty("cursorPosition", gField->property("length"));
  // "number " so that the next key narrows the list.
  QTest::keyClick(gWindow, Qt::Key_Space);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
