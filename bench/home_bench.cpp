// The home list's model at 10,000 dots: re-syncing after a store change
// (scrolling the real screen is measured in home_page_bench).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "ui/home/home_list_model.h"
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

}  // namespace

BENCHMARK_MAIN();
