#pragma once

#include <utility>

#include "connect/tag_index.h"
#include "kit/provider_scope.h"
#include "state/connect_provider.h"

namespace velmor::app::testing {

// A tag index provider holding the index a test gives it, in place of the
// one derived from the store: put it into the container before the views
// that read it are made, then set() what they should see.
class FixedTagIndex : public TagIndexProvider {
 public:
  explicit FixedTagIndex(ProviderToken token) : TagIndexProvider(token) {}
  void set(connect::TagIndex index) { setIndex(std::move(index)); }

  static FixedTagIndex& install(ProviderScope& scope) {
    return scope.put<TagIndexProvider>(std::make_unique<FixedTagIndex>(ProviderToken{}));
  }
};

}  // namespace velmor::app::testing
