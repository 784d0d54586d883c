// The shared date, count and file-size texts of the screens.
//
// Dates are formatted with ICU (CLDR skeletons through the pattern generator,
// numbers through the number formatter) in the locale code that intlLocale
// gives for the app's current locale, which every call takes explicitly. Times
// are shown in the process's local zone; ICU's default zone is made to follow
// it (TZ) without touching ICU's default locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "connect/annotations.h"
#include "l10n/l10n.h"

namespace velmor::app {

class DSDateFormat {
 public:
  DSDateFormat() = delete;

  // The formatting locale code: "zh_TW" for Traditional Chinese (script Hant,
  // or the region TW, HK or MO whatever the script), "zh_CN" for any other
  // Chinese, language_REGION when a region is given, else the language; "en"
  // without a locale. Withdrawn codes count in their current form.
  static std::string intlLocale(const std::optional<Locale>& locale);

  // The integer with the locale's grouping separators ("12,345").
  static std::string count(const Locale& locale, std::int64_t value);

  // `pattern` (an ICU date pattern) in the locale code; "" for none.
  static std::string withPattern(const std::string& localeCode, const char* pattern,
                                 const std::optional<DateTime>& time);

  // `skeleton` (a CLDR skeleton such as "yMMMd" or "Hm", turned into the
  // locale's own pattern) in the locale code; "" for none. A skeleton used
  // as a literal pattern would give "2025Mar5" or "94".
  static std::string withSkeleton(const std::string& localeCode, const char* skeleton,
                                  const std::optional<DateTime>& time);

  // "yyyy.MM.dd" in the message locale of the text catalogue; "" for none.
  static std::string compactDotDate(const std::optional<DateTime>& time);

  // Skeleton "yMMMd" ("Jan 5, 2025"); "" for none.
  static std::string yearMonthDay(const Locale& locale, const std::optional<DateTime>& time);

  // Skeleton "yMMMd", a blank, skeleton "Hm"; "" for none.
  static std::string fullDateTime(const Locale& locale, const std::optional<DateTime>& time);

  // Skeleton "MMMEd": weekday, month and day.
  static std::string captureHeader(const Locale& locale, const DateTime& time);

  // "1,023 B", "1.0 KB" (one fraction digit, below 1,048,576 bytes), "1.00 MB".
  static std::string fileSize(std::int64_t bytes, const Locale& locale);

  // The time of a dot: the "today" or "yesterday" text and the clock, by the
  // calendar dates of the time and of now; month and day with the clock
  // within the current year; the full date without clock in another year;
  // "" for none.
  static std::string memoTimestamp(const Locale& locale, const std::optional<DateTime>& time,
                                   const Clock& now = systemClock());

  // The label of an annotation from its root's time to its own; "" when
  // either is missing.
  static std::string annotationDeltaBetween(const S& s, const std::optional<DateTime>& from,
                                            const std::optional<DateTime>& to);
  static std::string formatAnnotationDelta(const S& s, const connect::AnnotationDelta& delta);

  // Makes ICU's default time zone the process's zone again when TZ changed
  // since the last call. Every date operation above calls it.
  static void followHostTimeZone();
};

}  // namespace velmor::app
