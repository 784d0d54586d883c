// The share window fed a long text through a pipe on its standard input, in
// three shapes (one paragraph, short lines, Chinese without spaces) and
// sizes up to the largest a dot holds (16 MiB): from the start of the
// collection to the text's start shown in the editor in a frame drawn, with
// the editor focused and taking a key (target: 2 s at 16 MiB on a 2-core
// machine). Warm: the window's QML, fonts and ICU data loaded by an untimed
// first run; first call: a fresh process (the benchmark starts itself again
// per iteration with --first-call), timed from its main() to the same point,
// the window made on the way, which is what a user pays.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "dropquill/tests/long_shared_texts.h"
#include "dropquill/ui/share_view_controller.h"
#include "ds/design_system.h"
#include "extension_context/command_line_context.h"
#include "kit/provider_scope.h"

namespace {

using velmor::testing::TextShape;

std::string selfPath;

QQuickItem* findNamed(QQuickItem* from, const QString& name) {
  if (from->objectName() == name) return from;
  for (QQuickItem* child : from->childItems()) {
    if (auto* found = findNamed(child, name)) return found;
  }
  return nullptr;
}

QQmlEngine& windowEngine() {
  static QQmlEngine* engine = [] {
    auto* e = new QQmlEngine;
    velmor::app::registerDesignSystem(*e);
    return e;
  }();
  return *engine;
}

// One window fed `text` on a pipe, timed from `timer`'s start (started here
// when it is not running) to the text shown and a key taken; a negative
// figure when it did not get there.
double showOnce(const std::string& text, QElapsedTimer timer) {
  // One container per process: the engine keeps its QML singletons.
  static velmor::app::ScopedProviderScope scope;
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  const velmor::platform::ShareArguments arguments =
      velmor::platform::ShareArguments::parse({"velmor-share", "-"}, false);
  velmor::platform::CommandLineExtensionContext context(arguments, {}, std::int64_t{16} << 20, fds[0]);
  velmor::dropquill::ShareServices services;
  services.context = &context;
  scope.scope().provide<velmor::dropquill::ShareServices>(&services);
  double seconds = -1;
  {
    velmor::dropquill::ShareViewController controller;
    if (!timer.isValid()) timer.start();
    QQmlComponent component(&windowEngine());
    component.setData(
        "import QtQuick\nimport Velmor.Share\n"
        "Window { id: w; width: 420; height: 560; visible: true\n"
        "  required property ShareViewController controller\n"
        "  ShareExtensionView { anchors.fill: parent; controller: w.controller }\n}",
        QUrl("qrc:/share_bench/Bench.qml"));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(
        component.createWithInitialProperties({{"controller", QVariant::fromValue(&controller)}})));
    if (window && QTest::qWaitForWindowExposed(window.get())) {
      std::thread writer([&] {
        std::size_t done = 0;
        while (done < text.size()) {
          const ssize_t n = ::write(fds[1], text.data() + done, text.size() - done);
          if (n <= 0) break;
          done += static_cast<std::size_t>(n);
        }
        ::close(fds[1]);  // the end of standard input
        fds[1] = -1;
      });
      QQuickItem* editor = findNamed(window->contentItem(), "shareEditor");
      controller.loadSharedInput();
      const auto* model = controller.model();
      while (model->isLoading() || !editor->isVisible() || model->text().isEmpty() ||
             editor->property("text").toString() != model->text()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      }
      editor->forceActiveFocus();
      QTest::keyClick(window.get(), Qt::Key_End, Qt::ControlModifier);
      QTest::keyClick(window.get(), 'x');
      window->grabWindow();  // one frame drawn with the text
      if (model->text().endsWith('x')) seconds = timer.nsecsElapsed() / 1e9;
      writer.join();
    }
    window.reset();
  }
  ::close(fds[0]);
  if (fds[1] >= 0) ::close(fds[1]);
  scope.scope().provide<velmor::dropquill::ShareServices>(nullptr);
  return seconds;
}

std::string textOf(const benchmark::State& state) {
  return velmor::testing::longSharedText(static_cast<TextShape>(state.range(0)),
                                         static_cast<std::size_t>(state.range(1)) << 10);
}

void BM_SharedTextShown(benchmark::State& state) {
  const std::string text = textOf(state);
  static const bool warmedUp = showOnce("a first window, untimed", {}) >= 0;
  if (!warmedUp) state.SkipWithError("no window");
  for (auto _ : state) {
    const double seconds = showOnce(text, {});
    if (seconds < 0) {
      state.SkipWithError("the text was not shown");
      return;
    }
    state.SetIterationTime(seconds);
  }
}

void sizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"shape", "kib"});
  for (int shape : {0, 1, 2}) {
    for (int kib : {64, 1024, 4096, 16384}) b->Args({shape, kib});
  }
}
BENCHMARK(BM_SharedTextShown)->Apply(sizes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The child's side (--first-call=<shape>:<KiB>): the whole start of a
// process that shows the text; prints its seconds.
int runFirstCall(const char* what) {
  QElapsedTimer timer;
  timer.start();
  int shape = 0;
  long kib = 0;
  if (std::sscanf(what, "%d:%ld", &shape, &kib) != 2) return 2;
  const std::string text =
      velmor::testing::longSharedText(static_cast<TextShape>(shape), static_cast<std::size_t>(kib) << 10);
  // The text is the pipe's; its making is not the window's time.
  const qint64 making = timer.nsecsElapsed();
  int argc = 1;
  char name[] = "share_bench";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);
  const double seconds = showOnce(text, timer);
  if (seconds < 0) return 1;
  std::printf("%.9f\n", seconds - making / 1e9);
  return 0;
}

void BM_SharedTextShownFirstCall(benchmark::State& state) {
  const std::string command =
      "'" + selfPath + "' --first-call=" + std::to_string(state.range(0)) + ":" + std::to_string(state.range(1));
  for (auto _ : state) {
    FILE* pipe = popen(command.c_str(), "r");
    double seconds = -1;
    if (pipe && std::fscanf(pipe, "%lf", &seconds) != 1) seconds = -1;
    if (!pipe || pclose(pipe) != 0 || seconds < 0) {
      state.SkipWithError("the child run failed");
      return;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_SharedTextShownFirstCall)
    ->ArgNames({"shape", "kib"})
    ->Args({0, 64})
    ->Args({0, 16384})
    ->Args({1, 16384})
    ->Args({2, 16384})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc == 2 && std::strncmp(argv[1], "--first-call=", 13) == 0) return runFirstCall(argv[1] + 13);
  selfPath = argv[0];
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
