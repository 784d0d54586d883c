// The user's actions in the running app (offscreen) on a store of 10,000 dots
// (or as many as --dots=N says), each by input events on the window, from the
// input that does it to the first frame that shows its result: Save of a new
// dot (its card on top of the home list), Pin and Unpin of the top card,
// Delete of the top card and its Undo in the toast (the Undo restores it from
// the Trash). What leads up to the input (opening the sheet, the swipe,
// typing) is not timed. Targets at 100,000 dots: each action
// under 50 ms and within 1.3 times the same action at 1,000 dots (bench/run
// prints the ratios).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>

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

QQuickItem* root() { return gWindow->contentItem(); }

// The item named `name` that is shown (visible, on the window), or null.
QQuickItem* shown(const QString& name) {
  for (QQuickItem* item : findAll(root(), name)) {
    if (item->isVisible() && item->opacity() > 0 && root()->contains(centreOf(item))) return item;
  }
  return nullptr;
}

QQuickItem* homeList() { return findItem(root(), QStringLiteral("homeList")); }

QQuickItem* rowAt(QQuickItem* list, int index) {
  QQuickItem* row = nullptr;
  if (list) QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, index));
  return row;
}

QQuickItem* firstRow() { return rowAt(homeList(), 0); }

void tap(QQuickItem* item) { velmor::app::testing::tap(gWindow, item); }

// Types an ASCII text into the focused field, key by key.
void typeText(const QString& text) {
  for (const QChar c : text) QTest::keyClick(gWindow, c.toLatin1());
}

// Waits for the shown item named `name` and taps it; false when none came.
bool tapWhenShown(const QString& name) {
  QQuickItem* item = nullptr;
  if (!spinUntil([&] { return (item = shown(name)) != nullptr && item->isEnabled(); }, 5000)) return false;
  tap(item);
  return true;
}

// Times `input` until `done` holds, and the frame drawn then, into `state`;
// false (with the error set) when the result never showed.
bool timeToFrame(benchmark::State& state, const std::function<void()>& input, const std::function<bool()>& done,
                 const char* what) {
  QElapsedTimer clock;
  clock.start();
  input();
  if (!spinUntil(done, 5000)) {
    state.SkipWithError(what);
    return false;
  }
  const double shownMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  const QImage frame = gWindow->grabWindow();
  benchmark::DoNotOptimize(frame.constBits());
  state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
  // The part before the frame: the result in the items, not yet drawn.
  state.counters["shown_ms"] += shownMs / static_cast<double>(state.max_iterations);
  return true;
}

// Swipes the top card open and returns its action buttons (annotate, pin,
// share, delete).
QList<QQuickItem*> swipeOpenFirstRow() {
  QQuickItem* row = nullptr;
  if (!spinUntil([&] { return (row = firstRow()) != nullptr; })) return {};
  velmor::app::testing::drag(gWindow, row, -180);
  QList<QQuickItem*> actions;
  spinUntil([&] {
    actions = findAll(row, QStringLiteral("swipeAction"));
    return actions.size() == 4 && actions.last()->isVisible();
  });
  settle(350);
  return actions;
}

bool firstRowIs(const QString& id, bool pinned) {
  QQuickItem* row = firstRow();
  return row && row->property("memoId").toString() == id && row->property("pinned").toBool() == pinned;
}

void BM_SaveNewDot(benchmark::State& state) {
  int n = 0;
  for (auto _ : state) {
    const QString text = QStringLiteral("a new thought %1").arg(++n);
    if (!tapWhenShown(QStringLiteral("fab"))) return state.SkipWithError("no add button");
    QQuickItem* editor = nullptr;
    if (!spinUntil([&] { return (editor = findItem(root(), QStringLiteral("editor"))) && editor->hasActiveFocus(); })) {
      return state.SkipWithError("the editor never took the keys");
    }
    typeText(text);
    settle(400);  // the sheet has opened
    QQuickItem* save = shown(QStringLiteral("saveButton"));
    if (!save) return state.SkipWithError("no Save button");
    if (!timeToFrame(
            state, [&] { tap(save); },
            [&] {
              QQuickItem* row = firstRow();
              return row && row->property("content").toString() == text;
            },
            "the new card never came on top")) {
      return;
    }
    settle(600);  // the sheet closes, the card grows in
  }
}

// Pins the top card, then unpins it (each its own run).
void BM_PinAndUnpin(benchmark::State& state) {
  const bool pin = state.range(0) != 0;
  for (auto _ : state) {
    QQuickItem* row = firstRow();
    if (!row) return state.SkipWithError("no card on top");
    const QString id = row->property("memoId").toString();
    if (row->property("pinned").toBool() == pin) {
      // Bring it to the other state first (not timed).
      const auto actions = swipeOpenFirstRow();
      if (actions.size() != 4) return state.SkipWithError("no swipe actions");
      tap(actions[1]);
      spinUntil([&] { return firstRowIs(id, !pin); });
      settle(500);
    }
    const auto actions = swipeOpenFirstRow();
    if (actions.size() != 4) return state.SkipWithError("no swipe actions");
    if (!timeToFrame(
            state, [&] { tap(actions[1]); }, [&] { return firstRowIs(id, pin); }, "the card never showed its pin")) {
      return;
    }
    settle(500);
  }
}

// Deletes the top card (range 0) or deletes it untimed and times its Undo.
void BM_DeleteAndUndo(benchmark::State& state) {
  const bool undo = state.range(0) != 0;
  for (auto _ : state) {
    QQuickItem* row = firstRow();
    if (!row) return state.SkipWithError("no card on top");
    const QString id = row->property("memoId").toString();
    const auto actions = swipeOpenFirstRow();
    if (actions.size() != 4) return state.SkipWithError("no swipe actions");
    const auto gone = [&] {
      QQuickItem* first = firstRow();
      return first && first->property("memoId").toString() != id;
    };
    if (!undo) {
      if (!timeToFrame(
              state, [&] { tap(actions[3]); }, gone, "the card never left"))
        return;
    } else {
      tap(actions[3]);
      spinUntil(gone);
    }
    QQuickItem* action = nullptr;
    if (!spinUntil([&] { return (action = shown(QStringLiteral("dsToastAction"))) != nullptr; }, 5000)) {
      return state.SkipWithError("no Undo in the toast");
    }
    settle(300);  // the toast has come in
    if (undo) {
      if (!timeToFrame(
              state, [&] { tap(action); }, [&] { return firstRowIs(id, false); }, "the card never came back")) {
        return;
      }
    } else {
      tap(action);
      spinUntil([&] { return firstRowIs(id, false); });
    }
    settle(500);
  }
}

BENCHMARK(BM_SaveNewDot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_PinAndUnpin)
    ->ArgNames({"pin"})
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);
BENCHMARK(BM_DeleteAndUndo)
    ->ArgNames({"undo"})
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

}  // namespace

int main(int argc, char** argv) {
  velmor::bench::HomeApp app(argc, argv);
  if (!app.started()) return 3;
  gWindow = app.window();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
