// The share window fed 1 MB of text through a pipe on its standard input:
// from the start of the collection to the text shown in the editor, in a
// frame drawn, with the editor focused and taking a key (target: 300 ms).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <unistd.h>

#include <memory>
#include <string>
#include <thread>

#include "dropquill/ui/share_view_controller.h"
#include "ds/design_system.h"
#include "extension_context/command_line_context.h"
#include "kit/provider_scope.h"

namespace {

QQuickItem* findNamed(QQuickItem* from, const QString& name) {
  if (from->objectName() == name) return from;
  for (QQuickItem* child : from->childItems()) {
    if (auto* found = findNamed(child, name)) return found;
  }
  return nullptr;
}

void BM_MegabyteOnStandardInputToEditableEditor(benchmark::State& state) {
  static QQmlEngine* engine = [] {
    auto* e = new QQmlEngine;
    velmor::app::registerDesignSystem(*e);
    return e;
  }();
  std::string text;
  // Lines of about 80 characters, as a piped file or log has them (argument
  // 0), or one paragraph of a megabyte (argument 1).
  const bool oneParagraph = state.range(0) == 1;
  while (text.size() < (1u << 20)) {
    text += "A line of shared text, long enough to wrap once in the window's editor: ";
    text += std::to_string(text.size()) + (oneParagraph ? " " : "\n");
  }

  // One container for the run: the engine keeps its QML singletons.
  static velmor::app::ScopedProviderScope scope;
  for (auto _ : state) {
    int fds[2];
    if (::pipe(fds) != 0) state.SkipWithError("no pipe");
    velmor::platform::ShareArguments arguments = velmor::platform::ShareArguments::parse({"velmor-share", "-"}, false);
    velmor::platform::CommandLineExtensionContext context(arguments, {}, fds[0]);
    velmor::dropquill::ShareServices services;
    services.context = &context;
    scope.scope().provide<velmor::dropquill::ShareServices>(&services);
    velmor::dropquill::ShareViewController controller;

    QQmlComponent component(engine);
    component.setData(
        "import QtQuick\nimport Velmor.Share\n"
        "Window { id: w; width: 420; height: 560; visible: true\n"
        "  required property ShareViewController controller\n"
        "  ShareExtensionView { anchors.fill: parent; controller: w.controller }\n}",
        QUrl("qrc:/share_bench/Bench.qml"));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(
        component.createWithInitialProperties({{"controller", QVariant::fromValue(&controller)}})));
    if (!window || !QTest::qWaitForWindowExposed(window.get())) {
      state.SkipWithError("no window");
      break;
    }
    QQuickItem* editor = findNamed(window->contentItem(), "shareEditor");

    std::thread writer([&] {
      std::size_t done = 0;
      while (done < text.size()) {
        const ssize_t n = ::write(fds[1], text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
      }
      ::close(fds[1]);
    });

    QElapsedTimer timer;
    timer.start();
    controller.loadSharedInput();
    while (controller.model()->isLoading() || !editor->isVisible() || editor->property("length").toInt() < (1 << 20)) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    editor->forceActiveFocus();
    QTest::keyClick(window.get(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(window.get(), 'x');
    window->grabWindow();  // one frame drawn with the text
    state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    writer.join();
    ::close(fds[0]);
    if (!controller.model()->text().endsWith('x')) state.SkipWithError("the key did not reach the editor");
  }
}
BENCHMARK(BM_MegabyteOnStandardInputToEditableEditor)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
