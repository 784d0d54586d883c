// The capture sheet on a store of 10,000 dots: from the tap that opens it to
// a focused editor, and from Save to the new card in the home list.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

#include "bench_app.h"
#include "bench_fixture.h"
#include "capture_services.h"
#include "config/app_global.h"
#include "data/app_data.h"
#include "ds/components/ds_sheet.h"
#include "ds/design_system.h"
#include "kit/provider_scope.h"
#include "l10n/localized_strings.h"
#include "state/settings_provider.h"
#include "ui/capture/capture_sheet_controller.h"
#include "ui/capture/capture_sheet_opener.h"
#include "ui/views/screen_popups.h"
#include "util/date_format_qml.h"
#include "velmor_data/memo.h"
#include "velmor_data/memo_store.h"
#include "velmor_data/sqlite_db.h"

namespace {

// The app's data on a folder of 10,000 dots, opened through AppData.
using Fixture = velmor::bench::CaptureServices;

Fixture& fixture() {
  static Fixture f(10000);
  return f;
}

using velmor::app::testing::findItem;

// Tap → sheet created, laid out, editor focused (the opening animation runs
// on beside it and is not waited for).
void BM_OpenCaptureSheetToFocusedEditor(benchmark::State& state) {
  fixture();  // the data open and the services in the container
  static velmor::LocalizedStrings strings;
  velmor::registerQmlSingleton(&strings);
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  velmor::app::registerDesignSystem(engine);
  QQmlComponent component(&engine);
  component.setData("import QtQuick\nimport Velmor\nWindow { width: 400; height: 800; visible: true }",
                    QUrl("qrc:/bench/W.qml"));
  std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
  if (!window) {
    state.SkipWithError("window did not load");
    return;
  }
  if (!QTest::qWaitForWindowExposed(window.get())) {
    state.SkipWithError("window not exposed");
    return;
  }
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    auto* controller = new velmor::app::CaptureSheetController({});
    QPointer<velmor::app::DSSheetRequest> request(qobject_cast<velmor::app::DSSheetRequest*>(
        velmor::app::CaptureSheets::open(window->contentItem(), controller)));
    QQuickItem* editor = nullptr;
    while (clock.elapsed() < 5000) {
      QCoreApplication::processEvents();
      editor = findItem(window->contentItem(), QStringLiteral("editor"));
      if (editor && editor->hasActiveFocus()) break;
    }
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    if (!editor || !editor->hasActiveFocus()) {
      state.SkipWithError("editor never focused");
      break;
    }
    state.PauseTiming();
    if (request) request->close();
    while (request) QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenCaptureSheetToFocusedEditor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// Save → the new dot stored and the active list brought up to date the way the
// home list's provider does on the change event (its reader patches the last
// list), with the new dot on top.
void BM_SaveToNewCard(benchmark::State& state) {
  Fixture& f = fixture();
  const auto reader = f.store->activeListReader();
  reader->read();
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    velmor::app::CaptureSheetController sheet({});
    const QString text = QStringLiteral("a new thought %1 #bench").arg(++n);
    sheet.editorEdited(text, static_cast<int>(text.size()), static_cast<int>(text.size()));
    state.ResumeTiming();
    sheet.save();
    const auto active = reader->read();
    if (active->empty() || active->front().content() != text.toStdString()) state.SkipWithError("new dot not on top");
    benchmark::DoNotOptimize(active->size());
  }
}
BENCHMARK(BM_SaveToNewCard)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
