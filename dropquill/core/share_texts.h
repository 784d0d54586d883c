// The share window's own string table, in the languages of the app's
// catalogue.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "extension_shared/extension_texts.h"
#include "l10n/intl/message_lookup.h"

namespace velmor::dropquill {

// Every language of the table, English first.
std::span<const LanguageTexts> shareTextTables();

// The keys whose text reads as in English in every language: the app's name
// and the count's format.
std::span<const std::string_view> shareTextsSameAsEnglish();

// The window's plural messages, one catalogue of the app's kind per language
// of the table, English first: "share_rest", the line under the start of a
// draft longer than the editor holds, by the count of characters that follow.
std::span<const intl::MessageLookup> sharePluralCatalogues();

// That line in the language the app's rules choose for `locale` (any form
// catalogueLocaleName takes): the count grouped as the language writes
// numbers, in the form its plural rule takes for that count.
std::string shareRestText(std::string_view locale, std::int64_t characters);

}  // namespace velmor::dropquill
