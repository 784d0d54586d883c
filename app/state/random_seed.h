#pragma once

#include <cstdint>
#include <functional>
#include <random>

#include "kit/provider_scope.h"

namespace velmor::app {

// Where the app's random draws (the carousel's order and its first card)
// take their seeds: the root container's (tests provide one with
// ProviderScope::provide), else a fresh random one per draw.
struct SeedSource {
  std::function<std::uint64_t()> next;
};

inline std::uint64_t nextSeed() {
  const auto* seeds = ProviderScope::current().provided<SeedSource>();
  return seeds && seeds->next ? seeds->next() : std::random_device{}();
}

}  // namespace velmor::app
