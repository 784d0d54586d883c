// A dot of the largest size the intakes take, on top of 10,000 dots (or as many as --dots=N says), in the
// running app (offscreen): a tap on its card until the detail screen draws
// the start of its text, and a tap on the card's "Expand" until the expanded
// text is drawn; then the wheel down the detail screen, frame by frame. The
// dot is prose in paragraphs (--text=prose, as a pasted book would be) or one
// paragraph of Chinese without a break or a space (--text=han); --mib=N
// makes it N MiB instead of 16. Target: no slower than the same build
// without pieces cut at the layout's lines (compare two builds in one run).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "base/inbox_file.h"
#include "bench_app.h"
#include "item_search.h"
#include "window_touch.h"

namespace {

using velmor::app::testing::centreOf;
using velmor::app::testing::findAll;
using velmor::app::testing::findItem;
using velmor::bench::settle;
using velmor::bench::spinUntil;

QQuickWindow* gWindow = nullptr;
velmor::bench::UiThreadTimingApp* gApp = nullptr;

QQuickItem* root() { return gWindow->contentItem(); }

QQuickItem* rowAt(int index) {
  QQuickItem* list = findItem(root(), QStringLiteral("homeList"));
  QQuickItem* row = nullptr;
  if (list) QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, index));
  return row;
}

// Whether `item` (a text's pieces) shows a text item with text on the
// window.
bool drawsText(QQuickItem* item) {
  if (!item || !item->isVisible()) return false;
  if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty()) {
    const QPointF top = item->mapToScene(QPointF(0, 0));
    return top.y() < gWindow->height() && top.y() + item->height() > 0;
  }
  for (QQuickItem* child : item->childItems()) {
    if (drawsText(child)) return true;
  }
  return false;
}

// The shown pieces of a long text under `from`, when they draw.
bool piecesDrawn(QQuickItem* from) {
  for (QQuickItem* pieces : findAll(from, QStringLiteral("memoPieces"))) {
    if (drawsText(pieces)) return true;
  }
  return false;
}

// Times `input` until `done` holds and the frame drawn then, into `state`.
template <class Input, class Done>
bool timeToFrame(benchmark::State& state, Input input, Done done, const char* what) {
  QElapsedTimer clock;
  clock.start();
  input();
  if (!spinUntil(done, 20000)) {
    state.SkipWithError(what);
    return false;
  }
  const QImage frame = gWindow->grabWindow();
  benchmark::DoNotOptimize(frame.constBits());
  state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
  return true;
}

bool homeShown() {
  QQuickItem* row = rowAt(0);
  return row && row->isVisible() && !findItem(root(), QStringLiteral("noteDetailPage"));
}

// A tap on the long dot's card until its detail screen draws its text;
// Escape back home (not timed).
void BM_OpenDetailOfLongDot(benchmark::State& state) {
  for (auto _ : state) {
    QQuickItem* card = rowAt(0);
    if (!card) {
      state.SkipWithError("no card on top");
      return;
    }
    const QPoint at = card->mapToScene(QPointF(card->width() / 2, 30)).toPoint();
    if (!timeToFrame(
            state, [&] { QTest::mouseClick(gWindow, Qt::LeftButton, {}, at); },
            [] {
              QQuickItem* page = findItem(root(), QStringLiteral("noteDetailPage"));
              return page && piecesDrawn(page);
            },
            "the detail screen drew no text"))
      return;
    state.PauseTiming();
    settle(500);
    QTest::keyClick(gWindow, Qt::Key_Escape);
    spinUntil(homeShown);
    settle(500);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenDetailOfLongDot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Shows the bottom of the long dot's card (its toggle) at the bottom of the
// list; the card's toggle, when shown.
QQuickItem* showToggle() {
  QMetaObject::invokeMethod(findItem(root(), QStringLiteral("homeList")), "positionViewAtIndex", Q_ARG(int, 0),
                            Q_ARG(int, 2));  // ListView.End
  settle(300);
  QQuickItem* card = rowAt(0);
  QQuickItem* toggle = card ? findItem(card, QStringLiteral("expandToggle")) : nullptr;
  if (!toggle || !toggle->isVisible()) return nullptr;
  const QPointF at = toggle->mapToScene(QPointF(toggle->width() / 2, toggle->height() / 2));
  return at.y() > 0 && at.y() < gWindow->height() ? toggle : nullptr;
}

// A tap on the card's "Expand" until the expanded text draws; collapsed
// again after (not timed; the card's own state, as its toggle far below may
// not be reached).
void BM_ExpandLongCard(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    QQuickItem* toggle = showToggle();
    state.ResumeTiming();
    if (!toggle || toggle->property("text").toString() != QStringLiteral("Expand")) {
      state.SkipWithError("no Expand on the card");
      return;
    }
    QQuickItem* card = rowAt(0);
    if (!timeToFrame(
            state, [&] { velmor::app::testing::tap(gWindow, toggle); }, [&] { return piecesDrawn(card); },
            "the expanded card drew no text"))
      return;
    state.PauseTiming();
    settle(300);
    if (QQuickItem* memoCard = findItem(card, QStringLiteral("memoCard"))) memoCard->setProperty("expanded", false);
    settle(300);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ExpandLongCard)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The detail screen open on the long dot: one frame per notch of the wheel
// down; the worst frame is reported too.
void BM_WheelDownTheDetailScreen(benchmark::State& state) {
  QQuickItem* card = rowAt(0);
  if (!card) {
    state.SkipWithError("no card on top");
    return;
  }
  QTest::mouseClick(gWindow, Qt::LeftButton, {}, card->mapToScene(QPointF(card->width() / 2, 30)).toPoint());
  if (!spinUntil([] {
        QQuickItem* page = findItem(root(), QStringLiteral("noteDetailPage"));
        return page && piecesDrawn(page);
      })) {
    state.SkipWithError("the detail screen drew no text");
    return;
  }
  settle(500);
  double worst = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    velmor::app::testing::wheelDownAtWallTime(gWindow);
    QCoreApplication::processEvents();
    const QImage frame = gWindow->grabWindow();
    benchmark::DoNotOptimize(frame.constBits());
    worst = std::max(worst, static_cast<double>(clock.nsecsElapsed()) / 1e6);
  }
  state.counters["worst_ms"] = worst;
  QTest::keyClick(gWindow, Qt::Key_Escape);
  spinUntil(homeShown);
  settle(500);
}
BENCHMARK(BM_WheelDownTheDetailScreen)->Unit(benchmark::kMillisecond)->Iterations(300);

// The widths the window is resized to in turn, at its height: a phone's and
// a desktop window's.
constexpr int kWidths[] = {1200, 390};

// Whether the long text's pieces under `from` are drawn at their text's
// width.
bool piecesDrawnAtWidth(QQuickItem* from) {
  if (!piecesDrawn(from)) return false;
  for (QQuickItem* pieces : findAll(from, QStringLiteral("memoPieces"))) {
    if (!pieces->isVisible()) continue;
    for (QQuickItem* piece : pieces->childItems()) {
      if (piece->inherits("QQuickText") && piece->width() != pieces->width()) return false;
    }
  }
  return true;
}

// Resizes the window to `width` until a frame after it shows the long text
// under `from()` at its new width, timed into `state`; the longest task of
// the UI thread from the resize to that frame goes into `worstTaskMs`.
template <class From>
bool timeResize(benchmark::State& state, int width, From from, double& worstTaskMs) {
  std::atomic<int> frames{0};
  const QMetaObject::Connection counting = QObject::connect(
      gWindow, &QQuickWindow::frameSwapped, gWindow, [&frames] { ++frames; }, Qt::DirectConnection);
  gApp->longestNs = 0;
  gApp->longestFrom = true;
  const bool drawn = timeToFrame(
      state, [&] { gWindow->resize(width, gWindow->height()); },
      [&] {
        QQuickItem* item = from();
        return gWindow->contentItem()->width() == width && frames > 0 && item && piecesDrawnAtWidth(item);
      },
      "the resized window drew no text");
  gApp->longestFrom = false;
  QObject::disconnect(counting);
  worstTaskMs = std::max(worstTaskMs, static_cast<double>(gApp->longestNs) / 1e6);
  return drawn;
}

// The window resized to each of the widths in turn, the long text under
// `from()` shown; the longest UI-thread task is reported. The window's size
// comes back after.
template <class From>
void resizeInTurn(benchmark::State& state, From from) {
  const QSize size = gWindow->size();
  settle(500);
  double worst = 0;
  int turn = 0;
  for (auto _ : state) {
    if (!timeResize(state, kWidths[turn++ % std::size(kWidths)], from, worst)) break;
    state.PauseTiming();
    settle(300);
    state.ResumeTiming();
  }
  state.counters["worst_task_ms"] = worst;
  gWindow->resize(size);
  settle(300);
}

// The detail screen open on the long dot.
void BM_ResizeTheDetailScreen(benchmark::State& state) {
  QQuickItem* card = rowAt(0);
  if (!card) {
    state.SkipWithError("no card on top");
    return;
  }
  QTest::mouseClick(gWindow, Qt::LeftButton, {}, card->mapToScene(QPointF(card->width() / 2, 30)).toPoint());
  const auto page = [] { return findItem(root(), QStringLiteral("noteDetailPage")); };
  if (!spinUntil([&] { return page() && piecesDrawn(page()); })) {
    state.SkipWithError("the detail screen drew no text");
    return;
  }
  resizeInTurn(state, page);
  QTest::keyClick(gWindow, Qt::Key_Escape);
  spinUntil(homeShown);
  settle(500);
}
BENCHMARK(BM_ResizeTheDetailScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

// The long dot's card expanded in the home list.
void BM_ResizeTheExpandedCard(benchmark::State& state) {
  QQuickItem* toggle = showToggle();
  if (!toggle || toggle->property("text").toString() != QStringLiteral("Expand")) {
    state.SkipWithError("no Expand on the card");
    return;
  }
  velmor::app::testing::tap(gWindow, toggle);
  if (!spinUntil([] { return rowAt(0) && piecesDrawn(rowAt(0)); })) {
    state.SkipWithError("the expanded card drew no text");
    return;
  }
  resizeInTurn(state, [] { return rowAt(0); });
  if (QQuickItem* card = rowAt(0)) {
    if (QQuickItem* memoCard = findItem(card, QStringLiteral("memoCard"))) memoCard->setProperty("expanded", false);
  }
  settle(300);
}
BENCHMARK(BM_ResizeTheExpandedCard)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

// The value of the argument `prefix`<value>, taken out of the arguments.
std::string takeArgument(int& argc, char** argv, const char* prefix, const char* fallback) {
  const std::size_t length = std::strlen(prefix);
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], prefix, length) != 0) continue;
    std::string value = argv[i] + length;
    for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
    --argc;
    return value;
  }
  return fallback;
}

// The long dot: `bytes` of UTF-8, prose in paragraphs, one paragraph of
// Chinese or line breaks between a first and a last line.
std::string longDot(const std::string& kind, std::size_t bytes) {
  if (kind == "breaks") {
    std::string text = "The first line of empty lines";
    const std::string last = "The last line";
    text.append(bytes - text.size() - last.size(), '\n');
    return text + last;
  }
  const std::string unit = kind == "han"
                               ? "这是一段很长的中文文字，没有空格也没有换行，一直写下去，直到文件的最后。"
                               : "A long pasted text goes on and on, line after line, with #words and www.links.org ";
  std::string text;
  text.reserve(bytes);
  for (int n = 1; text.size() + unit.size() + 1 < bytes; ++n) {
    text += unit;
    if (kind != "han" && n % 8 == 0) text += '\n';
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string kind = takeArgument(argc, argv, "--text=", "prose");
  const long mib = std::atol(takeArgument(argc, argv, "--mib=", "16").c_str());
  // The inbox file's frame takes the rest of the largest size.
  const std::size_t bytes = static_cast<std::size_t>(mib) * 1024 * 1024 - 1024;
  velmor::bench::HomeApp app(argc, argv, longDot(kind, bytes));
  if (!app.started()) return 3;
  gWindow = app.window();
  gApp = &app.app();
  std::printf("a long dot of %ld MiB (%s) on top\n", mib, kind.c_str());
  settle(500);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
