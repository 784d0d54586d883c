/*
 * Resolves the scope in use (the installed test scope, else one process-wide scope) and deletes
 * providers newest first.
 */
#include "kit/provider_scope.h"

namespace velmor::app {

ProviderScope* ProviderScope::installed_ = nullptr;

ProviderScope& ProviderScope::current() {
  if (installed_) return *installed_;
  static ProviderScope process;
  return process;
}

ProviderScope::~ProviderScope() { clear(); }

void ProviderScope::clear() {
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) providers_.erase(*it);
  order_.clear();
}

}  // namespace velmor::app
