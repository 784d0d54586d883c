/*
 * Formats numbers for a locale through ICU: groupedInteger builds a grouping formatter, formats an
 * int64 and hands the result to numberText for UTF-8 text.
 */
#include "l10n/intl/number_text.h"

#include <unicode/locid.h>

#include <stdexcept>

namespace velmor::intl {
namespace {

// Any ICU failure status becomes std::runtime_error carrying ICU's error name.
void check(UErrorCode status) {
  if (U_FAILURE(status)) throw std::runtime_error(std::string("number format: ") + u_errorName(status));
}

}  // namespace

icu::number::LocalizedNumberFormatter numberFormatter(std::string_view localeCode) {
  return icu::number::NumberFormatter::withLocale(icu::Locale(std::string(localeCode).c_str()))
      .grouping(UNUM_GROUPING_ON_ALIGNED);
}

std::string numberText(const icu::number::FormattedNumber& number) {
  UErrorCode status = U_ZERO_ERROR;
  std::string out;
  number.toString(status).toUTF8String(out);
  check(status);
  return out;
}

std::string groupedInteger(std::string_view localeCode, std::int64_t value) {
  UErrorCode status = U_ZERO_ERROR;
  // formatInt reports through status, checked before numberText reads the result.
  const auto number = numberFormatter(localeCode).formatInt(value, status);
  check(status);
  return numberText(number);
}

}  // namespace velmor::intl
