// The Spanish catalogue (locale name "es").
#pragma once

#include <string_view>

#include "l10n/intl/message_lookup.h"

namespace velmor::intl::messages_es {

inline constexpr std::string_view kLocaleName = "es";

// The catalogue, a constant in read-only data.
const MessageLookup& messages();

}  // namespace velmor::intl::messages_es
