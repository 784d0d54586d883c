/*
 * Exposes the zh message table as one constexpr lookup, after compile-time checks on its entry
 * count and key order.
 */
#include "l10n/intl/messages_zh.h"

#include <iterator>

namespace velmor::intl::messages_zh {

static_assert(std::size(kMessages) == 267, "the catalogue holds every message key");
static_assert(isSortedByKey(kMessages), "entries are in code-unit order of the keys");

const MessageLookup& messages() {
  static constexpr MessageLookup catalogue(kLocaleName, kMessages);
  return catalogue;
}

}  // namespace velmor::intl::messages_zh
