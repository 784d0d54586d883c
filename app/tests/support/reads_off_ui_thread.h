#pragma once

#include "state/store_providers.h"

namespace velmor::app::testing {

// The store lists read on their workers, as the program has them, for the
// providers made while this lives.
struct ReadsOffUiThread {
  ReadsOffUiThread() { StoreQueryProvider::setReadsOffUiThread(true); }
  ~ReadsOffUiThread() { StoreQueryProvider::setReadsOffUiThread(false); }
  ReadsOffUiThread(const ReadsOffUiThread&) = delete;
  ReadsOffUiThread& operator=(const ReadsOffUiThread&) = delete;
};

}  // namespace velmor::app::testing
