// Cold start to the first frame of the root view, with 10,000 dots in the
// store. Every iteration starts a fresh process (this program with --child),
// which creates the application, runs the app's start-up offscreen and reports
// the milliseconds from process start to the first frame it rendered.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "bench_app.h"
#include "bench_fixture.h"
#include "launch_screen/launch_screen.h"
#include "link_source/link_source.h"
#include "main/app_main.h"
#include "velmor_data/memo.h"
#include "velmor_data/memo_store.h"
#include "velmor_data/sqlite_db.h"

namespace {

const char* gSelf = nullptr;

// The data folder with 10,000 dots, made once per run.
QString fixtureRoot() {
  static QTemporaryDir dir;
  static bool made = false;
  if (!made) {
    made = true;
    velmor::bench::makeAppFolder(dir.path(), 10000);
  }
  return dir.path();
}

int child(int argc, char** argv, std::chrono::steady_clock::time_point started) {
  QGuiApplication app(argc, argv);
  velmor::platform::LinkSource links;
  if (velmor::bench::startApp(links) != 0) return 2;
  auto* window = qobject_cast<QQuickWindow*>(velmor::app::currentWindow());
  if (!window) return 3;
  QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&] {
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    std::printf("%.3f\n", ms);
    std::fflush(stdout);
    QCoreApplication::exit(0);
  });
  QTimer::singleShot(10000, &app, [] { QCoreApplication::exit(4); });
  return QGuiApplication::exec();
}

void BM_ColdStartToFirstFrame(benchmark::State& state) {
  const QString root = fixtureRoot();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("VELMOR_APP_GROUP_ROOT", root + "/groups");
  env.insert("XDG_DATA_HOME", root + "/xdg");
  env.insert("XDG_RUNTIME_DIR", root + "/run");
  for (auto _ : state) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QString::fromLocal8Bit(gSelf), {QStringLiteral("--child")});
    p.waitForFinished(20000);
    const QByteArray out = p.readAllStandardOutput().trimmed();
    bool ok = false;
    const double ms = out.toDouble(&ok);
    if (p.exitCode() != 0 || !ok) {
      state.SkipWithError(("child failed: " + p.readAllStandardError().right(400)).constData());
      return;
    }
    state.SetIterationTime(ms / 1000.0);
  }
}
BENCHMARK(BM_ColdStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  gSelf = argv[0];
  if (argc > 1 && std::strcmp(argv[1], "--child") == 0) return child(argc, argv, started);
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
