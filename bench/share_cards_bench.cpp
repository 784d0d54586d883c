// The share composer in the running app (offscreen) on 10,000 dots: the
// auto-fit of a 2,000-character dot, a chip tap that rebuilds a data card,
// and an export from the tap to the written file, with its parts (the grab
// on the UI thread, the PNG encoding that runs off it, the file write).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

#include "bench_app.h"
#include "bench_fixture.h"
#include "data/app_data.h"
#include "kit/provider_scope.h"
#include "link_source/link_source.h"
#include "main/app_main.h"
#include "ui/navigation/navigator.h"
#include "ui/share/share_composer_controller.h"
#include "ui/share/share_exporter.h"
#include "ui/share/share_text_fitter.h"

namespace {

using velmor::app::ShareComposerController;
using velmor::app::ShareExporter;
using velmor::app::testing::findItem;

QQuickWindow* gWindow = nullptr;

using velmor::bench::spinUntil;

// Runs a task to its end on the event loop.
template <class T>
T run(QCoro::Task<T>&& task) {
  std::optional<T> value;
  auto runner = [&]() -> QCoro::Task<void> { value = co_await std::move(task); };
  auto running = runner();
  spinUntil([&] { return value.has_value(); });
  return std::move(*value);
}

void BM_AutoFit2000Chars(benchmark::State& state) {
  QString text;
  while (text.size() < 2000) text += QStringLiteral("An idea that keeps going, with words of every length. ");
  text.truncate(2000);
  for (auto _ : state) {
    auto fit = velmor::app::ShareTextFitter::fit(text, 280, 270, 11, 16);
    benchmark::DoNotOptimize(fit);
  }
}
BENCHMARK(BM_AutoFit2000Chars)->Unit(benchmark::kMillisecond);

// A ratio chip on a heatmap card: the statistics come from the cache.
void BM_DataCardChipTap(benchmark::State& state) {
  ShareComposerController composer;
  composer.setKindName("heatmap");
  int ratio = 0;
  for (auto _ : state) {
    ratio = (ratio + 1) % 3;
    composer.selectRatio(ratio);
    benchmark::DoNotOptimize(composer.dataCard());
  }
}
BENCHMARK(BM_DataCardChipTap)->Unit(benchmark::kMillisecond);

// The first build of a data card: all 10,000 dots gone over.
void BM_DataCardFirstBuild(benchmark::State& state) {
  for (auto _ : state) {
    ShareComposerController composer;
    composer.setKindName("yearReview");
    benchmark::DoNotOptimize(composer.dataCard());
  }
}
BENCHMARK(BM_DataCardFirstBuild)->Unit(benchmark::kMillisecond);

QQuickItem* openComposer() {
  const auto active = velmor::app::AppData::store().listActive();
  velmor::app::Navigator::instance().push(
      velmor::app::routes::shareComposer(QString::fromStdString(active.front().id())));
  QQuickItem* card = nullptr;
  spinUntil([&] {
    card = findItem(gWindow->contentItem(), QStringLiteral("memoShareCard"));
    return card && card->width() > 0;
  });
  return card;
}

// Tap to written file: capture (grab + encoding off the UI thread) and the
// temporary file. The counters give the parts.
void BM_ExportTapToWrittenFile(benchmark::State& state) {
  QQuickItem* card = openComposer();
  if (!card) {
    state.SkipWithError("no card");
    return;
  }
  ShareExporter& exporter = ShareExporter::instance();
  const QSizeF size(card->width(), card->height());
  double grabMs = 0, encodeMs = 0, writeMs = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    const QByteArray png = run(exporter.capturePng(card, size));
    const QString path = exporter.writeTempPng(png, QStringLiteral("velmor_bench"));
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    QFile::remove(path);

    state.PauseTiming();
    QElapsedTimer part;
    part.start();
    auto grab = card->grabToImage(QSize(1080, 1350));
    spinUntil([&] { return !grab->image().isNull(); });
    const QImage image = grab->image();
    grabMs += double(part.nsecsElapsed()) / 1e6;
    part.restart();
    const QByteArray encoded = ShareExporter::encodePng(image);
    encodeMs += double(part.nsecsElapsed()) / 1e6;
    part.restart();
    QFile::remove(exporter.writeTempPng(encoded, QStringLiteral("velmor_bench")));
    writeMs += double(part.nsecsElapsed()) / 1e6;
    state.ResumeTiming();
  }
  const double n = double(state.iterations());
  state.counters["grab_ms_ui"] = grabMs / n;
  state.counters["encode_ms_off_ui"] = encodeMs / n;
  state.counters["write_ms_ui"] = writeMs / n;
}
BENCHMARK(BM_ExportTapToWrittenFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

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
  if (!gWindow) return 3;
  // The active dots loaded.
  spinUntil([] { return findItem(gWindow->contentItem(), QStringLiteral("homeList")) != nullptr; });
  QQuickItem* list = findItem(gWindow->contentItem(), QStringLiteral("homeList"));
  spinUntil([&] { return list && list->property("count").toInt() == 10000; });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
