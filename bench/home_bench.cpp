// The home list's model at 10,000 dots: re-syncing after a store change
// (scrolling the real screen is measured in home_page_bench). And the whole
// UI-thread work of one change at 100,000 dots (list, carousel, dot index).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "state/dot_index.h"
#include "ui/home/home_list_model.h"
#include "ui/home/past_idea_queue_model.h"
#include "velmor_data/memo.h"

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

// The list model alone at 100,000 dots, one change back and forth: arg 1
// 0 = a new dot on top (one row inserted, then removed), 1 = a dot from the
// middle pinned to the top (one row moved there and back).
void BM_HomeListKeyedChange(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto base = dots(n);
  auto changed = base;
  if (state.range(1) == 0) {
    changed.insert(changed.begin(), dots(1, n + 1).front());
  } else {
    std::rotate(changed.begin(), changed.begin() + n / 2, changed.begin() + n / 2 + 1);
  }
  velmor::app::HomeListModel model;
  model.syncList(base);
  for (auto _ : state) {
    model.syncList(changed);
    model.syncList(base);
  }
  state.counters["ms_per_change"] = benchmark::Counter(static_cast<double>(state.iterations()) * 2,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HomeListKeyedChange)
    ->ArgsProduct({{100000}, {0, 1}})
    ->ArgNames({"dots", "change"})
    ->Unit(benchmark::kMillisecond);

// The same dots with fields of their own, as a list read anew makes them.
std::vector<velmor::Memo> deepCopy(const std::vector<velmor::Memo>& list) {
  std::vector<velmor::Memo> out;
  out.reserve(list.size());
  for (const auto& m : list) {
    out.emplace_back(m.id(), m.content(), m.createTime(), m.updateTime(), m.stickTime(), m.pinned(), m.upload(),
                     m.deleteTime(), m.source(), m.parentId());
  }
  return out;
}

// What the home screen does on the UI thread per store change: the list
// re-synced, its roots handed to the carousel, the dot index patched.
struct HomeWork {
  velmor::app::HomeListModel model;
  velmor::app::PastIdeaQueueModel carousel;
  velmor::app::DotIndex index;
  std::vector<const velmor::Memo*> roots, all;
  void change(const std::vector<velmor::Memo>& dots) {
    model.syncList(dots);
    roots.clear();
    for (const auto& m : model.shown()) {
      if (!m.isAnnotation()) roots.push_back(&m);
    }
    carousel.setMemos(roots);
    all.resize(dots.size());
    for (std::size_t i = 0; i < dots.size(); ++i) all[i] = &dots[i];
    index.update(all);
  }
};

// One change back and forth: arg 1 0 = a new dot on top (Save), 1 = the top
// dot pinned from deep in the list (a move), 2 = content edited; arg 2 1 =
// unchanged dots share their fields with the list before (as patched reads
// deliver them), 0 = every read makes every dot anew.
void BM_HomeChangeUiWork(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto base = dots(n);
  auto changed = base;
  switch (state.range(1)) {
    case 0:
      changed.insert(changed.begin(), dots(1, n + 1).front());
      break;
    case 1:
      std::rotate(changed.begin(), changed.begin() + n / 2, changed.begin() + n / 2 + 1);
      break;
    default:
      changed[static_cast<std::size_t>(n / 2)] = changed[static_cast<std::size_t>(n / 2)].copyWith(false, "edited");
  }
  const bool shared = state.range(2) != 0;
  const auto a = shared ? base : deepCopy(base);
  const auto b = shared ? changed : deepCopy(changed);
  HomeWork work;
  work.change(a);
  for (auto _ : state) {
    work.change(b);
    work.change(a);
  }
  state.SetItemsProcessed(state.iterations() * 2);
  state.counters["ms_per_change"] = benchmark::Counter(static_cast<double>(state.iterations()) * 2,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HomeChangeUiWork)
    ->ArgsProduct({{100000}, {0, 1, 2}, {1, 0}})
    ->ArgNames({"dots", "change", "shared"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
