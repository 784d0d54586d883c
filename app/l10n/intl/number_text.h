// Numbers as a locale writes them, through ICU's number formatter.
#pragma once

#include <unicode/numberformatter.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace velmor::intl {

// ICU's number formatter in `localeCode` ("de", "pt_BR", "zh_TW"), grouping
// every value of four digits or more as the locale's decimal pattern does;
// CLDR's minimum grouping digits would leave "1023" ungrouped in Spanish or
// Polish.
icu::number::LocalizedNumberFormatter numberFormatter(std::string_view localeCode);

// The text of a number ICU formatted; throws std::runtime_error when ICU
// failed.
std::string numberText(const icu::number::FormattedNumber& number);

// The integer with the locale's grouping separators ("12,345", "1.023").
std::string groupedInteger(std::string_view localeCode, std::int64_t value);

}  // namespace velmor::intl
