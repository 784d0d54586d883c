// The Japanese catalogue (locale name "ja").
#pragma once

#include <string_view>

#include "l10n/intl/message_lookup.h"

namespace velmor::intl::messages_ja {

inline constexpr std::string_view kLocaleName = "ja";

// The catalogue, a constant in read-only data.
const MessageLookup& messages();

}  // namespace velmor::intl::messages_ja
