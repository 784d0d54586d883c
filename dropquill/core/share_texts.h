// The share window's own string table, in the languages of the app's
// catalogue.
#pragma once

#include <span>
#include <string_view>

#include "extension_shared/extension_texts.h"

namespace velmor::dropquill {

// Every language of the table, English first.
std::span<const LanguageTexts> shareTextTables();

// The keys whose text reads as in English in every language: the app's name
// and the count's format.
std::span<const std::string_view> shareTextsSameAsEnglish();

}  // namespace velmor::dropquill
