// The Korean catalogue (locale name "ko").
#pragma once

#include <string_view>

#include "l10n/intl/message_lookup.h"

namespace velmor::intl::messages_ko {

inline constexpr std::string_view kLocaleName = "ko";

// The catalogue, a constant in read-only data.
const MessageLookup& messages();

}  // namespace velmor::intl::messages_ko
