// The insights engine over all active dots, recomputed after every change of
// the store (on a worker thread), and the work left on the UI thread per
// change. Targets: compute under 15 ms at 10,000 dots and under 150 ms at
// 100,000; a pathological year review (every dot "#journal" plus a tag shared
// with one other dot) under 50 ms at 10,000; at most 16 ms of UI-thread time
// per store change at any size (measured by insights_ui_bench).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "connect/revisit.h"
#include "insights/insights_engine.h"
#include "velmor_data/memo.h"

namespace {

using velmor::DateTime;
using velmor::Memo;
using velmor::Stamp;
using velmor::insights::InsightsEngine;

constexpr std::int64_t kNowMicros = 1741176000LL * 1000000;  // 2025-03-05 12:00 UTC
constexpr std::int64_t kHour = 3600LL * 1000000;

// Dots spread over the last years, a few tags each, one in ten with a CJK tag.
std::vector<Memo> makeDots(int n, bool pathological) {
  std::vector<Memo> out;
  out.reserve(static_cast<std::size_t>(n));
  const std::int64_t spacing = n >= 100'000 ? kHour / 2 : 3 * kHour;
  for (int i = 0; i < n; ++i) {
    std::string content = "Dot " + std::to_string(i) + " about a thing worth keeping for later";
    if (pathological) {
      content += " #journal #pair" + std::to_string(i / 2);
    } else {
      content += " #topic" + std::to_string(i % 300);
      if (i % 3 == 0) content += " and #Area" + std::to_string(i % 40);
      if (i % 10 == 0) content += " #学习" + std::to_string(i % 7);
      if (i % 50 == 0) content += " see https://example.org/page#frag";
    }
    const std::string stamp = Stamp::formatMicros(kNowMicros - static_cast<std::int64_t>(i) * spacing);
    out.emplace_back("id" + std::to_string(i), content, stamp, stamp, std::nullopt, false, 0, std::nullopt,
                     std::string("app"), std::nullopt);
  }
  return out;
}

const std::vector<Memo>& dots(int n, bool pathological = false) {
  static std::vector<Memo> cache[3];
  const int slot = pathological ? 2 : (n >= 100'000 ? 1 : 0);
  if (cache[slot].empty()) cache[slot] = makeDots(n, pathological);
  return cache[slot];
}

void BM_InsightsCompute(benchmark::State& state) {
  const auto& memos = dots(static_cast<int>(state.range(0)));
  const DateTime now = DateTime::local(kNowMicros);
  for (auto _ : state) {
    auto snapshot = InsightsEngine::compute(memos, now);
    benchmark::DoNotOptimize(snapshot);
  }
}
BENCHMARK(BM_InsightsCompute)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_InsightsYearReviewPathological(benchmark::State& state) {
  const auto& memos = dots(10'000, true);
  for (auto _ : state) {
    auto review = InsightsEngine::yearReview(memos, 2025);
    benchmark::DoNotOptimize(review);
  }
}
BENCHMARK(BM_InsightsYearReviewPathological)->Unit(benchmark::kMillisecond);

void BM_InsightsComputePathological(benchmark::State& state) {
  const auto& memos = dots(10'000, true);
  const DateTime now = DateTime::local(kNowMicros);
  for (auto _ : state) {
    auto snapshot = InsightsEngine::compute(memos, now);
    benchmark::DoNotOptimize(snapshot);
  }
}
BENCHMARK(BM_InsightsComputePathological)->Unit(benchmark::kMillisecond);

// What a copy of the list for the worker would cost on the UI thread; the
// provider shares the store provider's immutable list instead (no copy).
void BM_InsightsListCopyAvoided(benchmark::State& state) {
  const auto& memos = dots(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto copy = std::make_shared<const std::vector<Memo>>(memos);
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_InsightsListCopyAvoided)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The random revisit's seeded pick: on the worker with every computation,
// so the open screen does not scan the list on the UI thread.
void BM_InsightsWorkerSeededPick(benchmark::State& state) {
  const auto& memos = dots(static_cast<int>(state.range(0)));
  velmor::connect::Revisit::RandomOptions options;
  options.seed = 3 * 31 + 5;
  for (auto _ : state) {
    auto pick = velmor::connect::Revisit::randomOne(memos, DateTime::local(kNowMicros), options);
    benchmark::DoNotOptimize(pick);
  }
}
BENCHMARK(BM_InsightsWorkerSeededPick)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
