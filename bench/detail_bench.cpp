// The detail screen's build: the thread assembly and the related-dot search
// over all active dots, run on every change of the lists. Targets: under
// 8 ms on 10,000 dots, for a dot whose tag many dots carry and for one whose
// tag no other dot carries (the search then looks at every dot). "Warm" runs
// use the index of the list made once per list change; "FirstAfterChange"
// includes making it; "Plain" is the search without the index.

#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "connect/related_index.h"
#include "connect/related_memos.h"
#include "make_memo.h"
#include "velmor_data/memo.h"

namespace {

using velmor::Memo;
using velmor::Stamp;
using namespace velmor::connect;

constexpr int kDots = 10'000;
constexpr std::int64_t kBaseMicros = 1577836800LL * 1000000;  // 2020-01-01 UTC
constexpr std::int64_t kSixHours = 6LL * 3600 * 1000000;

// 10,000 dots six hours apart (about seven years, so every day has dots of
// other years), one of 40 tags each; the last two are the dots opened.
const std::vector<Memo>& dots() {
  static const std::vector<Memo> memos = [] {
    std::vector<Memo> out;
    out.reserve(kDots);
    for (int i = 0; i < kDots - 2; ++i) {
      out.push_back(velmor::testing::makeMemo(
                        "id" + std::to_string(i),
                        "A thought worth keeping, number " + std::to_string(i) + " #topic" + std::to_string(i % 40))
                        .created(Stamp::formatMicros(kBaseMicros + i * kSixHours)));
    }
    out.push_back(velmor::testing::makeMemo("common", "Opened, with a common tag #topic7")
                      .created(Stamp::formatMicros(kBaseMicros + (kDots - 2) * kSixHours)));
    out.push_back(velmor::testing::makeMemo("lonely", "Opened, with a tag of its own #nowhere")
                      .created(Stamp::formatMicros(kBaseMicros + (kDots - 1) * kSixHours)));
    return out;
  }();
  return memos;
}

DetailInputs inputsFor(const std::string& id) {
  static const std::vector<Memo> trash;
  DetailInputs in;
  in.active = &dots();
  in.trash = &trash;
  in.memoId = id;
  in.highlightedId = id;
  return in;
}

void warmBuild(benchmark::State& state, const std::string& id) {
  const RelatedIndex index(dots());
  const DetailInputs in = inputsFor(id);
  const std::vector<Memo> annotations;
  for (auto _ : state) {
    DetailBuild build = buildDetail(in, annotations, index);
    benchmark::DoNotOptimize(build);
  }
  const DetailBuild build = buildDetail(in, annotations, index);
  state.counters["sameTag"] = static_cast<double>(build.related.sameTag.size());
  state.counters["onThisDay"] = static_cast<double>(build.related.onThisDay.size());
}

void BM_DetailBuildWarm_CommonTag(benchmark::State& state) { warmBuild(state, "common"); }
void BM_DetailBuildWarm_UniqueTag(benchmark::State& state) { warmBuild(state, "lonely"); }
BENCHMARK(BM_DetailBuildWarm_CommonTag)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetailBuildWarm_UniqueTag)->Unit(benchmark::kMillisecond);

// The first build after a dot was added: the index is made again from the
// one before (copying the list included).
void BM_DetailBuildFirstAfterChange_UniqueTag(benchmark::State& state) {
  const DetailInputs in = inputsFor("lonely");
  const std::vector<Memo> annotations;
  const std::vector<Memo> before(dots().begin() + 1, dots().end());
  const RelatedIndex previous(before);
  for (auto _ : state) {
    const RelatedIndex index(dots(), &previous);
    DetailBuild build = buildDetail(in, annotations, index);
    benchmark::DoNotOptimize(build);
  }
}
BENCHMARK(BM_DetailBuildFirstAfterChange_UniqueTag)->Unit(benchmark::kMillisecond);

// The very first build of the app's session: the index is made from nothing.
void BM_DetailBuildCold_UniqueTag(benchmark::State& state) {
  const DetailInputs in = inputsFor("lonely");
  const std::vector<Memo> annotations;
  for (auto _ : state) {
    const RelatedIndex index(dots());
    DetailBuild build = buildDetail(in, annotations, index);
    benchmark::DoNotOptimize(build);
  }
}
BENCHMARK(BM_DetailBuildCold_UniqueTag)->Unit(benchmark::kMillisecond);

// The search without the index, for comparison.
void plain(benchmark::State& state, const std::string& id) {
  const Memo& opened = id == "common" ? dots()[kDots - 2] : dots()[kDots - 1];
  for (auto _ : state) {
    RelatedMemos related = RelatedMemos::forThread(dots(), {}, opened);
    benchmark::DoNotOptimize(related);
  }
}
void BM_RelatedPlain_CommonTag(benchmark::State& state) { plain(state, "common"); }
void BM_RelatedPlain_UniqueTag(benchmark::State& state) { plain(state, "lonely"); }
BENCHMARK(BM_RelatedPlain_CommonTag)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RelatedPlain_UniqueTag)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
