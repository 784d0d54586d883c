// Tag suggestions: building the tag index over the active dots (it is rebuilt
// whenever they change) and one suggestion pass per keystroke.
// Targets: under 20 ms to build over 10,000 dots with 500 distinct tags, and
// under 2 ms per keystroke.

#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "connect/tag_index.h"
#include "velmor_data/memo.h"

namespace {

using velmor::Memo;
using velmor::Stamp;
using velmor::connect::TagIndex;

constexpr int kDots = 10'000;
constexpr int kTags = 500;
constexpr std::int64_t kBaseMicros = 1672531200LL * 1000000;  // 2023-01-01 UTC
constexpr std::int64_t kMinute = 60LL * 1000000;

// One tag in ten is Chinese, so the pinyin conversion is part of the build.
std::string tagName(int n) {
  static const char* const chinese[] = {"学习", "工作", "读书", "旅行", "健康", "想法", "电影", "音乐", "家庭", "计划"};
  if (n % 10 == 0) return std::string(chinese[(n / 10) % 10]) + std::to_string(n);
  return "topic" + std::to_string(n);
}

const std::vector<Memo>& dots() {
  static const std::vector<Memo> memos = [] {
    std::vector<Memo> out;
    out.reserve(kDots);
    for (int i = 0; i < kDots; ++i) {
      std::string content = "Dot " + std::to_string(i) + " about things #" + tagName((i * 7) % kTags);
      if (i % 3 == 0) content += " and #" + tagName((i * 13 + 5) % kTags);
      const std::string stamp = Stamp::formatMicros(kBaseMicros + i * kMinute);
      out.emplace_back("id" + std::to_string(i), content, stamp, stamp, std::nullopt, false, 0, std::nullopt,
                       std::string("app"), std::nullopt);
    }
    return out;
  }();
  return memos;
}

void BM_TagIndexBuild(benchmark::State& state) {
  const std::vector<Memo>& memos = dots();
  for (auto _ : state) {
    TagIndex index = TagIndex::fromMemos(memos);
    benchmark::DoNotOptimize(index);
  }
  state.counters["tags"] = static_cast<double>(TagIndex::fromMemos(memos).entries().size());
}
BENCHMARK(BM_TagIndexBuild)->Unit(benchmark::kMillisecond);

// One keystroke: the strip is rebuilt for the word typed so far.
void BM_TagIndexSuggest(benchmark::State& state) {
  static const TagIndex index = TagIndex::fromMemos(dots());
  static const std::u16string queries[] = {u"", u"t", u"to", u"topic4", u"x", u"xx", u"xuex", u"ic9", u"学"};
  const std::u16string& query = queries[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) {
    auto found = index.suggest(query, false);
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_TagIndexSuggest)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
