// The German catalogue (locale name "de").
#pragma once

#include <string_view>

#include "l10n/intl/message_lookup.h"

namespace velmor::intl::messages_de {

inline constexpr std::string_view kLocaleName = "de";

// The catalogue, a constant in read-only data.
const MessageLookup& messages();

}  // namespace velmor::intl::messages_de
