// The home list at 10,000 dots: re-syncing after a store change, and
// scrolling the list offscreen.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QElapsedTimer>

#include "memo.h"
#include "ui/models/memo_list_model.h"

namespace {

std::vector<velmor::Memo> dots(int n, int salt = 0) {
  std::vector<velmor::Memo> out;
  out.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    out.emplace_back("00000000-0000-1000-8000-" + std::to_string(100000000000 + i + salt),
                     "a thought worth keeping #" + std::to_string(i), "2024-01-01T10:00:00.000000",
                     "2024-01-01T10:00:00.000000", std::nullopt, false, 0, std::nullopt, std::nullopt, std::nullopt);
  }
  return out;
}

// One dot deleted, then one added back: the animated path.
void BM_HomeSyncSmallChange(benchmark::State& state) {
  velmor::app::HomeListModel model;
  auto all = dots(static_cast<int>(state.range(0)));
  auto fewer = all;
  fewer.erase(fewer.begin() + 5);
  model.syncList(all);
  for (auto _ : state) {
    model.syncList(fewer);
    model.syncList(all);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_HomeSyncSmallChange)->Arg(10000)->Unit(benchmark::kMillisecond);

// A pin: same dots, new order, changes shown in place.
void BM_HomeSyncReorder(benchmark::State& state) {
  velmor::app::HomeListModel model;
  auto all = dots(static_cast<int>(state.range(0)));
  auto moved = all;
  std::rotate(moved.begin(), moved.begin() + 100, moved.begin() + 101);
  model.syncList(all);
  for (auto _ : state) {
    model.syncList(moved);
    model.syncList(all);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_HomeSyncReorder)->Arg(10000)->Unit(benchmark::kMillisecond);

// An import: many new dots renew the list.
void BM_HomeSyncRenew(benchmark::State& state) {
  velmor::app::HomeListModel model;
  auto a = dots(static_cast<int>(state.range(0)));
  auto b = dots(static_cast<int>(state.range(0)), 1);
  model.syncList(a);
  for (auto _ : state) {
    model.syncList(b);
    model.syncList(a);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_HomeSyncRenew)->Arg(10000)->Unit(benchmark::kMillisecond);

// Scrolling a ListView over the model offscreen: time per rendered frame.
void BM_HomeScrollFrame(benchmark::State& state) {
  velmor::app::HomeListModel model;
  model.syncList(dots(10000));
  QQmlApplicationEngine engine;
  engine.setInitialProperties({{QStringLiteral("dots"), QVariant::fromValue(&model)}});
  engine.loadData(R"(
    import QtQuick
    Window {
      required property var dots
      width: 390; height: 844; visible: true
      ListView {
        objectName: "list"
        anchors.fill: parent
        model: dots
        spacing: 12
        delegate: Rectangle {
          required property string content
          width: ListView.view.width; height: 96; radius: 16; color: "#f2f2f2"
          Text { anchors.fill: parent; anchors.margins: 16; text: content; textFormat: Text.PlainText; wrapMode: Text.Wrap }
        }
      }
    })");
  auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
  if (!window) {
    state.SkipWithError("window did not load");
    return;
  }
  auto* list = window->findChild<QQuickItem*>("list");
  double y = 0;
  for (auto _ : state) {
    y += 40;
    list->setProperty("contentY", y);
    const QImage frame = window->grabWindow();
    benchmark::DoNotOptimize(frame.constBits());
  }
}
BENCHMARK(BM_HomeScrollFrame)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
