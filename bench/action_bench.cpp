// The user's actions in the running app (offscreen) on a store of 10,000 dots
// (or as many as --dots=N says; with --fixture=realistic shaped like a
// user's, see bench_fixture.h), each by input events on the window, from the
// input that does it to the first frame that shows its result: Save of a new
// dot (its card on top of the unpinned dots), Pin and Unpin (of a dot below
// the pinned ones, of the top card), Delete of a card on top of the screen
// and its Undo in the toast (the Undo restores it from the Trash), Restore of a dot
// from the Trash screen and Save of an annotation on the detail screen. What
// leads up to the input (scrolling to the card, opening the sheet, the swipe,
// typing) is not timed. Targets at 100,000 dots: each action under 50 ms and
// within 1.25 times the same action at 1,000 dots (bench/run prints the
// ratios).
#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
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

const QAbstractItemModel* homeModel() { return homeList()->property("model").value<QAbstractItemModel*>(); }

// The number of pinned dots on top of the home list (from its model).
int pinnedRows() {
  const auto* model = homeModel();
  if (!model) return 0;
  const int role = model->roleNames().key("pinned", -1);
  int pinned = 0;
  while (pinned < model->rowCount() && model->index(pinned, 0).data(role).toBool()) ++pinned;
  return pinned;
}

// The row of the `nth` dot (from 0; annotations passed over) from row
// `from` down, or -1.
int dotRow(int from, int nth) {
  const auto* model = homeModel();
  if (!model) return -1;
  const int role = model->roleNames().key("isAnnotation", -1);
  for (int row = from; row < model->rowCount(); ++row) {
    if (!model->index(row, 0).data(role).toBool() && nth-- == 0) return row;
  }
  return -1;
}

// Scrolls the home list (untimed) so that its row `index` is at the top; the
// top itself shows the list's header too.
void scrollToRow(int index) {
  QQuickItem* list = homeList();
  if (index == 0) {
    QMetaObject::invokeMethod(list, "positionViewAtBeginning");
    settle(200);
    return;
  }
  // ListView.Beginning. The rows around it change height once laid out, and
  // the list can stop with the row far lower than asked, even under the add
  // button (where a tap on its swipe actions opens the composer): this
  // repeats until the row stands in the upper half of the window.
  for (int tries = 0; tries < 5; ++tries) {
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 1));
    settle(200);
    QQuickItem* row = rowAt(list, index);
    const qreal top = row ? row->mapToScene(QPointF()).y() : -1;
    if (top >= 0 && top < gWindow->height() / 2.0) return;
  }
}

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

// Types `text` into the focused editor, lets its sheet settle and times the
// tap on the shown Save button named `saveName` until `done` holds; false
// (with the error set) when there was no Save or no result.
bool typeThenTimeSave(benchmark::State& state, const QString& text, const QString& saveName,
                      const std::function<bool()>& done, const char* what) {
  typeText(text);
  settle(400);  // the sheet or the composer has risen
  QQuickItem* save = shown(saveName);
  if (!save) {
    state.SkipWithError("no Save button");
    return false;
  }
  return timeToFrame(
      state, [&] { tap(save); }, done, what);
}

// Swipes the card at `index` open and returns its action buttons (annotate,
// pin, share, delete for a dot; an annotation has no annotate).
QList<QQuickItem*> swipeOpenRow(int index) {
  QQuickItem* row = nullptr;
  if (!spinUntil([&] { return (row = rowAt(homeList(), index)) != nullptr; })) return {};
  velmor::app::testing::drag(gWindow, row, -180);
  QList<QQuickItem*> actions;
  spinUntil([&] {
    actions = findAll(row, QStringLiteral("swipeAction"));
    return !actions.isEmpty() && actions.last()->isVisible();
  });
  settle(350);
  return actions;
}

// The card at `index` scrolled to the top, its id and its swipe actions,
// swiped open; false (with the error set) when either is missing.
bool openCard(benchmark::State& state, int index, QString& id, bool& pinned, QList<QQuickItem*>& actions) {
  scrollToRow(index);
  QQuickItem* row = rowAt(homeList(), index);
  if (!row) {
    state.SkipWithError("no card on top");
    return false;
  }
  id = row->property("memoId").toString();
  pinned = row->property("pinned").toBool();
  actions = swipeOpenRow(index);
  if (actions.size() != 4) {
    state.SkipWithError("no swipe actions");
    return false;
  }
  return true;
}

// Every item under `item` whose name starts with `prefix`.
void collectNamed(QQuickItem* item, const QString& prefix, QList<QQuickItem*>& out) {
  if (!item) return;
  if (item->objectName().startsWith(prefix)) out << item;
  for (QQuickItem* child : item->childItems()) collectNamed(child, prefix, out);
}

// The Trash's row at `index`, when its page is up.
QQuickItem* trashRowAt(int index) { return rowAt(shown(QStringLiteral("trashList")), index); }

// Whether the card sheet is gone and the home screen takes taps again.
bool homeTakesTaps() {
  QQuickItem* settings = shown(QStringLiteral("settingsButton"));
  return settings && settings->isEnabled() && !shown(QStringLiteral("settingsPage"));
}

bool rowIs(int index, const QString& id, bool pinned) {
  QQuickItem* row = rowAt(homeList(), index);
  return row && row->property("memoId").toString() == id && row->property("pinned").toBool() == pinned;
}

bool firstRowIs(const QString& id, bool pinned) { return rowIs(0, id, pinned); }

void BM_SaveNewDot(benchmark::State& state) {
  int n = 0;
  for (auto _ : state) {
    const QString text = QStringLiteral("a new thought %1").arg(++n);
    // The new card comes in below the pinned dots.
    const int at = pinnedRows();
    scrollToRow(at);
    if (!tapWhenShown(QStringLiteral("fab"))) return state.SkipWithError("no add button");
    QQuickItem* editor = nullptr;
    if (!spinUntil([&] { return (editor = findItem(root(), QStringLiteral("editor"))) && editor->hasActiveFocus(); })) {
      return state.SkipWithError("the editor never took the keys");
    }
    if (!typeThenTimeSave(
            state, text, QStringLiteral("saveButton"),
            [&] {
              QQuickItem* row = rowAt(homeList(), at);
              return row && row->property("content").toString() == text;
            },
            "the new card never came in")) {
      return;
    }
    settle(600);  // the sheet closes, the card grows in
  }
}

// Pins the `nth` dot below the pinned ones, which goes on top (range 1), or
// unpins the top card, which goes back to its place (range 0). Untimed, the
// top card is first unpinned before a Pin, or the first dot below the pinned
// ones pinned before an Unpin when none is pinned, so each run keeps the
// number of pinned dots. Each iteration acts on another dot (a Pin on the
// next one down, an Unpin on the next top card): what a frame costs depends
// on the cards on screen, and the same few cards at each size would weigh
// more than the number of dots.
bool pinDotBelowPins(benchmark::State& state, bool timed, int nth) {
  const int at = dotRow(pinnedRows(), nth);
  if (at < 0) {
    state.SkipWithError("no dot below the pinned ones");
    return false;
  }
  scrollToRow(at);
  QQuickItem* row = rowAt(homeList(), at);
  if (!row) {
    state.SkipWithError("no card below the pinned ones");
    return false;
  }
  const QString id = row->property("memoId").toString();
  const auto actions = swipeOpenRow(at);
  if (actions.size() != 4) {
    state.SkipWithError("no swipe actions");
    return false;
  }
  // It shows pinned where it was (on top of a list without pins), or has left.
  const auto pinned = [&] {
    QQuickItem* there = rowAt(homeList(), at);
    return there && (there->property("memoId").toString() != id || there->property("pinned").toBool());
  };
  if (!timed) {
    tap(actions[1]);
    spinUntil(pinned);
  } else if (!timeToFrame(
                 state, [&] { tap(actions[1]); }, pinned, "the card never showed its pin")) {
    return false;
  }
  settle(500);
  return true;
}

bool unpinTopCard(benchmark::State& state, bool timed) {
  scrollToRow(0);
  QQuickItem* row = firstRow();
  if (!row) {
    state.SkipWithError("no card on top");
    return false;
  }
  const QString id = row->property("memoId").toString();
  const auto actions = swipeOpenRow(0);
  if (actions.size() != 4) {
    state.SkipWithError("no swipe actions");
    return false;
  }
  // It shows unpinned on top (where no other dot is pinned), or has left.
  const auto unpinned = [&] {
    QQuickItem* top = firstRow();
    return top && (top->property("memoId").toString() != id || !top->property("pinned").toBool());
  };
  if (!timed) {
    tap(actions[1]);
    spinUntil(unpinned);
  } else if (!timeToFrame(
                 state, [&] { tap(actions[1]); }, unpinned, "the card never showed its pin gone")) {
    return false;
  }
  settle(500);
  return true;
}

void BM_PinAndUnpin(benchmark::State& state) {
  const bool pin = state.range(0) != 0;
  int nth = 0;
  for (auto _ : state) {
    if (pin) {
      if (pinnedRows() > 0 && !unpinTopCard(state, false)) return;
      if (!pinDotBelowPins(state, true, nth++)) return;
    } else {
      if (pinnedRows() == 0 && !pinDotBelowPins(state, false, 0)) return;
      if (!unpinTopCard(state, true)) return;
    }
  }
}

// Deletes a card on top of the screen (range 0) or deletes it untimed and
// times its Undo. Each iteration takes the next dot down the list, as a Pin
// does, brought to the top of the screen.
void BM_DeleteAndUndo(benchmark::State& state) {
  const bool undo = state.range(0) != 0;
  int nth = 0;
  for (auto _ : state) {
    const int index = dotRow(0, nth++);
    if (index < 0) return state.SkipWithError("no dot to delete");
    QString id;
    bool pinned = false;
    QList<QQuickItem*> actions;
    if (!openCard(state, index, id, pinned, actions)) return;
    const auto gone = [&] {
      QQuickItem* there = rowAt(homeList(), index);
      return there && there->property("memoId").toString() != id;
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
              state, [&] { tap(action); }, [&] { return rowIs(index, id, pinned); }, "the card never came back")) {
        return;
      }
    } else {
      tap(action);
      spinUntil([&] { return rowIs(index, id, pinned); });
    }
    settle(500);
  }
}

// Deletes the top card (not timed), opens the Trash from Settings and times
// its Restore: from the tap to the frame where the dot has left the Trash and
// is back on top of the home list (drawn behind the sheet).
void BM_RestoreFromTrash(benchmark::State& state) {
  for (auto _ : state) {
    QString id;
    bool pinned = false;
    QList<QQuickItem*> actions;
    if (!openCard(state, 0, id, pinned, actions)) return;
    tap(actions[3]);
    if (!spinUntil([&] { return !firstRowIs(id, pinned); })) return state.SkipWithError("the card never left");
    settle(300);
    if (!tapWhenShown(QStringLiteral("settingsButton"))) return state.SkipWithError("no Settings button");
    settle(400);  // the sheet has risen
    if (!tapWhenShown(QStringLiteral("settingsTrash"))) return state.SkipWithError("no Trash row");
    QQuickItem* restore = nullptr;
    if (!spinUntil(
            [&] {
              QQuickItem* top = trashRowAt(0);
              restore = top ? findItem(top, QStringLiteral("trashRestore")) : nullptr;
              return restore && top->property("memoId").toString() == id && restore->isEnabled();
            },
            5000)) {
      return state.SkipWithError("the dot is not on top of the Trash");
    }
    settle(500);  // the page has slid in
    if (!timeToFrame(
            state, [&] { tap(restore); },
            [&] {
              QQuickItem* top = trashRowAt(0);
              return (!top || top->property("memoId").toString() != id) && firstRowIs(id, pinned);
            },
            "the dot never came back")) {
      return;
    }
    settle(300);
    // A tap while the sheet's pages slide goes nowhere: each waits for the last
    // transition to end.
    if (!tapWhenShown(QStringLiteral("appBarBack"))) return state.SkipWithError("no way back from the Trash");
    if (!spinUntil([] { return !shown(QStringLiteral("trashPage")); }, 5000)) {
      return state.SkipWithError("the Trash never went");
    }
    settle(400);
    if (!tapWhenShown(QStringLiteral("settingsDone"))) return state.SkipWithError("no Done in Settings");
    if (!spinUntil(homeTakesTaps, 5000)) return state.SkipWithError("the home screen takes no taps after the sheet");
    settle(400);
  }
}

// Opens the top card's detail screen by its swipe action Annotate (the
// composer open) and times the Save of the annotation typed into it: from the
// tap to the frame that shows the new node in the thread.
void BM_SaveAnnotation(benchmark::State& state) {
  int n = 0;
  for (auto _ : state) {
    const QString text = QStringLiteral("a note on it %1").arg(++n);
    // An annotation left on top of the list is passed over.
    scrollToRow(0);
    const int index = dotRow(0, 0);
    if (index < 0) return state.SkipWithError("no dot on top");
    const auto actions = swipeOpenRow(index);
    if (actions.size() != 4) return state.SkipWithError("no swipe actions");
    tap(actions[0]);
    QQuickItem* editor = nullptr;
    if (!spinUntil([&] { return (editor = shown(QStringLiteral("composerEditor"))) != nullptr; }, 5000)) {
      return state.SkipWithError("no composer");
    }
    // The composer takes the keys once it has risen; a tap on its field, as a
    // user's, where the window did not hand it the focus.
    gWindow->requestActivate();
    if (!spinUntil([&] { return editor->hasActiveFocus(); }, 1000)) tap(editor);
    if (!spinUntil([&] { return editor->hasActiveFocus(); }, 5000)) {
      return state.SkipWithError("the composer never took the keys");
    }
    if (!typeThenTimeSave(
            state, text, QStringLiteral("composerSave"),
            [&] {
              QList<QQuickItem*> nodes;
              collectNamed(shown(QStringLiteral("detailThread")), QStringLiteral("node_"), nodes);
              for (QQuickItem* node : nodes) {
                if (node->isVisible() && node->property("content").toString() == text) return true;
              }
              return false;
            },
            "the annotation never showed")) {
      return;
    }
    settle(600);  // the composer closes
    if (!tapWhenShown(QStringLiteral("appBarBack"))) return state.SkipWithError("no way back from the detail");
    if (!spinUntil(homeTakesTaps, 5000)) return state.SkipWithError("the home screen never came back");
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
BENCHMARK(BM_RestoreFromTrash)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
// Each annotation stands on top of the home list after its Save, pushing the
// dot annotated next a card lower: four keep it within the window.
BENCHMARK(BM_SaveAnnotation)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);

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
