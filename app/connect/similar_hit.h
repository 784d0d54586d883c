#pragma once

#include "velmor_data/memo.h"

namespace velmor::connect {

// Element type of RelatedMemos::similar. No ranking fills it yet, so nothing
// creates one.
struct SimilarHit {
  Memo memo;
  double score = 0;
};

}  // namespace velmor::connect
