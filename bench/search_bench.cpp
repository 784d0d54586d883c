// The search filter over the active dots, as each keystroke (and each change
// of the list) runs it: one letter, a word, a tag every dot carries, a word
// plus that tag, and the rebuild of the cached lower-cased texts and tag keys
// after the list changed.
// Targets: any query under 3 ms at 10,000 dots and under 30 ms at 100,000.

#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "connect/search_filter.h"
#include "velmor_data/memo.h"

namespace {

using velmor::Memo;
using velmor::Stamp;
using velmor::connect::SearchIndex;

constexpr std::int64_t kBaseMicros = 1672531200LL * 1000000;  // 2023-01-01 UTC
constexpr std::int64_t kMinute = 60LL * 1000000;

std::vector<Memo> makeDots(int count) {
  std::vector<Memo> out;
  out.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    std::string content = "A thought worth keeping, number " + std::to_string(i) + " about coffee and Work #idea";
    if (i % 5 == 0) content += " #topic" + std::to_string(i % 97);
    const std::string stamp = Stamp::formatMicros(kBaseMicros + i * kMinute);
    out.emplace_back("id" + std::to_string(i), content, stamp, stamp, std::nullopt, false, 0, std::nullopt,
                     std::string("app"), std::nullopt);
  }
  return out;
}

const SearchIndex& indexOf(int count) {
  static std::vector<std::pair<int, SearchIndex>> built;
  for (auto& [n, index] : built) {
    if (n == count) return index;
  }
  SearchIndex index;
  index.rebuild(makeDots(count));
  built.emplace_back(count, std::move(index));
  return built.back().second;
}

void runQuery(benchmark::State& state, const char16_t* query) {
  const SearchIndex& index = indexOf(static_cast<int>(state.range(0)));
  std::size_t found = 0;
  for (auto _ : state) {
    auto hits = index.filter(query);
    found = hits.size();
    benchmark::DoNotOptimize(hits);
  }
  state.counters["results"] = static_cast<double>(found);
}

void BM_SearchOneLetter(benchmark::State& state) { runQuery(state, u"k"); }
void BM_SearchWord(benchmark::State& state) { runQuery(state, u"keeping"); }
void BM_SearchTag(benchmark::State& state) { runQuery(state, u"#idea"); }
void BM_SearchWordAndTag(benchmark::State& state) { runQuery(state, u"coffee #idea"); }
BENCHMARK(BM_SearchOneLetter)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchWord)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchTag)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchWordAndTag)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Once per change of the list, not per keystroke.
void BM_SearchIndexRebuild(benchmark::State& state) {
  const std::vector<Memo> dots = makeDots(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    SearchIndex index;
    index.rebuild(dots);
    benchmark::DoNotOptimize(index);
  }
}
BENCHMARK(BM_SearchIndexRebuild)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
