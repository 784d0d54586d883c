#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/date_time.h"
#include "connect/annotations.h"
#include "connect/related_memos.h"
#include "velmor_data/memo.h"

namespace velmor::connect {

// What every related-dot search reads from the candidate dots, worked out
// once per list: each dot's tag keys (with an index from key to dots) and its
// local creation date (with an index from month and day to dots). Searches
// through it give exactly what RelatedMemos::compute and forThread give over
// the same list, without parsing every dot again.
class RelatedIndex {
 public:
  // From this many dots to work out, the work is shared among up to
  // kMaxThreads threads.
  static constexpr std::size_t kParallelFrom = 2000;
  static constexpr std::size_t kMaxThreads = 4;

  RelatedIndex() = default;
  // `previous`: the index of the list before its latest change; what it
  // worked out for a dot of the same id, text and creation time is taken
  // over instead of being worked out again.
  explicit RelatedIndex(std::vector<Memo> candidates, const RelatedIndex* previous = nullptr);

  const std::vector<Memo>& candidates() const { return candidates_; }

  // As RelatedMemos::compute(candidates without `excluded`, memo).
  RelatedMemos compute(const Memo& memo, const std::unordered_set<std::string>& excluded = {}) const;
  // As RelatedMemos::forThread(candidates, annotations, root).
  RelatedMemos forThread(const std::vector<Memo>& annotations, const Memo& root) const;

 private:
  struct Created {
    DateTime local;
    int year = 0;
    int monthDay = 0;  // month * 100 + day
  };
  struct Entry {
    std::vector<std::u16string> keys;  // sorted, no repeats
    std::optional<Created> created;
  };
  void fill(RelatedMemos& out, const std::vector<std::u16string>& keys, std::unordered_set<std::string>& seen,
            const Memo& dayOf, const std::unordered_set<std::string>& excluded) const;

  std::vector<Memo> candidates_;
  std::vector<std::shared_ptr<const Entry>> entries_;                   // per candidate
  std::unordered_map<std::u16string, std::vector<std::size_t>> byKey_;  // candidate positions, ascending
  std::unordered_map<int, std::vector<std::size_t>> byMonthDay_;        // month * 100 + day → positions
};

// What the detail screen shows for one build, from the providers' values.
struct DetailInputs {
  const std::vector<Memo>* active = nullptr;
  const std::vector<Memo>* trash = nullptr;
  bool supportsAnnotations = true;
  std::optional<Memo> memo;  // the dot handed over by the opener
  std::string memoId;
  std::optional<std::string> highlightedId;
};

struct DetailBuild {
  std::optional<AnnotationTimeline> timeline;
  std::optional<Memo> focused;
  bool notFound = false;
  bool showThread = false;
  RelatedMemos related;
};

// The root id the thread of `inputs` hangs on (to watch its annotations).
std::string detailRootId(const DetailInputs& inputs);

// One build: the thread, the focused dot, not-found, and the related dots
// (searched through `index`, which must be made from `*inputs.active`).
// `annotations` are the root's annotations (ignored without support).
DetailBuild buildDetail(const DetailInputs& inputs, const std::vector<Memo>& annotations, const RelatedIndex& index);

}  // namespace velmor::connect
