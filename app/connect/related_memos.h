#pragma once

#include <vector>

#include "connect/similar_hit.h"
#include "velmor_data/memo.h"

namespace velmor::connect {

// Dots related to one dot or to a whole thread: those sharing a tag, and
// those created on the same month and day in other years.
struct RelatedMemos {
  static constexpr std::size_t kSameTagLimit = 5;

  std::vector<Memo> sameTag;        // at most 5, in candidate order
  std::vector<Memo> onThisDay;      // newest year first, none already in sameTag
  std::vector<SimilarHit> similar;  // always empty

  bool isEmpty() const { return sameTag.empty() && onThisDay.empty() && similar.empty(); }

  static const RelatedMemos& none();

  static RelatedMemos compute(const std::vector<Memo>& candidates, const Memo& memo);
  static RelatedMemos forThread(const std::vector<Memo>& candidates, const std::vector<Memo>& annotations,
                                const Memo& root);
};

}  // namespace velmor::connect
