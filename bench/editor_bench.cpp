// The capture sheet's editor with a long text, in each shape that weighs
// differently on an editor (bench/editor_texts.h), at 1 KiB and 16 MiB (or
// the sizes --kib=A,B,... names): the sheet opened with the text until a
// frame shows it; Ctrl+V of the text into an empty sheet until its frame, and
// the longest UI-thread task meanwhile; a key typed in the middle of the
// text, the UI thread's time until the next frame; the paste undone and
// redone (the platform's keys), each until its frame; and resident memory above the idle
// window with the text in, against the text's size in UTF-16. Targets: the
// text shown within 1.5 s, no task over 100 ms, 8 ms a key, undo and redo
// within 100 ms, memory under three times the text.
#include <benchmark/benchmark.h>

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench_app.h"
#include "bench_fixture.h"
#include "capture_services.h"
#include "ds/components/ds_sheet.h"
#include "ds/design_system.h"
#include "editor_texts.h"
#include "item_search.h"
#include "l10n/localized_strings.h"
#include "ui/capture/capture_sheet_controller.h"
#include "ui/capture/capture_sheet_opener.h"
#include "util/date_format_qml.h"

namespace {

using velmor::bench::EditorShape;
using velmor::bench::spinUntil;

velmor::bench::UiThreadTimingApp* gApp = nullptr;

// The app's data (a few dots) and a window for the sheets, made once.
struct Fixture {
  velmor::bench::CaptureServices services{100};
  velmor::LocalizedStrings strings;
  QQmlEngine engine;
  std::unique_ptr<QQuickWindow> window;

  Fixture() {
    velmor::registerQmlSingleton(&strings);
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    velmor::app::registerDesignSystem(engine);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Velmor\nWindow { width: 600; height: 900; visible: true }",
                      QUrl("qrc:/bench/W.qml"));
    window.reset(qobject_cast<QQuickWindow*>(component.create()));
    if (window && !QTest::qWaitForWindowExposed(window.get())) window.reset();
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

double residentMiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
  }
  return 0;
}

double msSince(const QElapsedTimer& clock) { return static_cast<double>(clock.nsecsElapsed()) / 1e6; }

// A frame drawn now: what the window shows after the last change.
void drawFrame() {
  const QImage frame = fixture().window->grabWindow();
  benchmark::DoNotOptimize(frame.constBits());
}

// One open sheet and its editor.
struct Sheet {
  QPointer<velmor::app::DSSheetRequest> request;
  QQuickItem* editor = nullptr;

  explicit Sheet(std::optional<QString> text) {
    velmor::app::CaptureSheetArgs args;
    args.initialText = std::move(text);
    auto* controller = new velmor::app::CaptureSheetController(args);
    request = qobject_cast<velmor::app::DSSheetRequest*>(
        velmor::app::CaptureSheets::open(fixture().window->contentItem(), controller));
  }
  bool waitForEditor() {
    return spinUntil([this] {
      editor = velmor::app::testing::findItem(fixture().window->contentItem(), QStringLiteral("editor"));
      return editor && editor->hasActiveFocus();
    });
  }
  int length() const { return editor ? editor->property("length").toInt() : -1; }
  ~Sheet() {
    if (request) request->close();
    spinUntil([this] { return request.isNull(); }, 5000);
    QCoreApplication::processEvents();
  }
};

// How long an undo or a redo may take before it counts as never done (-1):
// an editor that forgets its steps never gets there.
constexpr int kNeverMs = 30000;

void BM_EditorWithLongText(benchmark::State& state) {
  const auto shape = static_cast<EditorShape>(state.range(0));
  const QString text =
      QString::fromStdString(velmor::bench::editorText(shape, static_cast<std::size_t>(state.range(1)) << 10));
  const int units = static_cast<int>(text.size());
  QQuickWindow* window = fixture().window.get();
  if (!window) {
    state.SkipWithError("window did not load");
    return;
  }
  for (auto _ : state) {
    const double idle = residentMiB();

    // Opened with the text, until a frame shows it.
    QElapsedTimer clock;
    clock.start();
    std::optional<Sheet> opened(std::in_place, text);
    if (!opened->waitForEditor() || !spinUntil([&] { return opened->length() == units; }, 600000)) {
      state.SkipWithError("the sheet never showed the text");
      return;
    }
    drawFrame();
    state.counters["open_ms"] = msSince(clock);
    opened.reset();

    // Ctrl+V into an empty sheet.
    Sheet sheet(std::nullopt);
    if (!sheet.waitForEditor()) {
      state.SkipWithError("the empty sheet's editor never took the keys");
      return;
    }
    drawFrame();
    QGuiApplication::clipboard()->setText(text);
    gApp->longestNs = 0;
    gApp->longestFrom = true;
    clock.restart();
    QTest::keySequence(window, QKeySequence::Paste);
    if (!spinUntil([&] { return sheet.length() == units; }, 600000)) {
      state.SkipWithError("the paste never reached the editor");
      return;
    }
    drawFrame();
    state.counters["paste_ms"] = msSince(clock);
    gApp->longestFrom = false;
    state.counters["paste_longest_task_ms"] = static_cast<double>(gApp->longestNs) / 1e6;
    state.counters["rss_over_idle_MiB"] = residentMiB() - idle;
    state.counters["text_utf16_MiB"] = units * 2.0 / (1 << 20);

    // Keys typed in the middle: the UI thread's time for each until its frame.
    QTest::keyClick(window, Qt::Key_Home, Qt::ControlModifier);
    sheet.editor->setProperty("cursorPosition", units / 2);
    drawFrame();
    constexpr int kKeys = 10;
    gApp->spentNs = 0;
    gApp->timing = true;
    for (int i = 0; i < kKeys; ++i) {
      QTest::keyClick(window, Qt::Key_A);
      drawFrame();
    }
    gApp->timing = false;
    state.counters["key_ui_ms"] = static_cast<double>(gApp->spentNs) / 1e6 / kKeys;

    // Undo back to before the keys and the paste, and redo the paste.
    clock.restart();
    for (int i = 0; i <= kKeys; ++i) QTest::keySequence(window, QKeySequence::Undo);
    if (!spinUntil([&] { return sheet.length() == 0; }, kNeverMs)) {
      state.counters["undo_ms"] = -1;
    } else {
      drawFrame();
      state.counters["undo_ms"] = msSince(clock);
      clock.restart();
      QTest::keySequence(window, QKeySequence::Redo);
      const bool redone = spinUntil([&] { return sheet.length() == units; }, kNeverMs);
      drawFrame();
      state.counters["redo_ms"] = redone ? msSince(clock) : -1;
    }
  }
}

// The sizes in KiB from --kib=A,B,... (taken out of the arguments), else
// 1 KiB and 16 MiB.
std::vector<long> sizesFrom(int& argc, char** argv) {
  std::vector<long> sizes;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--kib=", 6) != 0) continue;
    for (const QByteArray& part : QByteArray(argv[i] + 6).split(',')) sizes.push_back(part.toLong());
    for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
    --argc;
    break;
  }
  if (sizes.empty()) sizes = {1, 16384};
  return sizes;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const std::vector<long> sizes = sizesFrom(argc, argv);
  velmor::bench::UiThreadTimingApp app(argc, argv);
  gApp = &app;
  auto* b = benchmark::RegisterBenchmark("BM_EditorWithLongText", BM_EditorWithLongText);
  b->ArgNames({"shape", "kib"})->Iterations(1)->Unit(benchmark::kMillisecond);
  for (int shape = 0; shape < velmor::bench::kEditorShapes; ++shape) {
    for (long kib : sizes) b->Args({shape, kib});
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
