#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/date_time.h"

namespace velmor {

bool isAsciiDigit(char c);
// The value of `n` ASCII digits at `pos`, or -1 when any is missing.
int asciiDigitsAt(std::string_view text, std::size_t pos, std::size_t n);
// How many ASCII digits follow from `pos` on.
std::size_t asciiDigitRun(std::string_view text, std::size_t pos);
// Month 1-12, a day of that month, hour 0-23, minute and second 0-59.
bool calendarFieldsInRange(const CalendarFields& fields);

// An ISO 8601 date-time text taken apart, with the shape it was written in,
// so each reader can accept the forms it allows:
//   date  YYYY-MM-DD | YYYYMMDD | [+-]YYYY[YY]-MM-DD (signed or 5-6 digit years)
//   time  ("T" | " ") HH [":"MM [":"SS]] | HH[MM[SS]], seconds with "." fraction
//   zone  "Z" | ("+"|"-") HH [[":"]MM]   (only after a time)
// Fraction digits beyond microseconds are ignored. Fields out of range
// (month 13, 25 o'clock, 31 April) are rejected, not rolled over.
struct IsoDateTime {
  CalendarFields fields;
  bool basicDate = false;     // YYYYMMDD
  bool expandedYear = false;  // a sign or more than four year digits
  char timeSeparator = 0;     // 'T' or ' '; 0 when there is no time
  bool basicTime = false;     // HHMM[SS]
  bool hasMinutes = false;
  bool hasSeconds = false;
  std::size_t fractionDigits = 0;
  enum class Zone { none, utc, offset } zone = Zone::none;
  bool offsetExtended = false;  // "+HH:MM"
  int offsetSeconds = 0;        // local = UTC + offset
};

// Reads the whole text in one pass (no backtracking, any length); none when
// it is not such a date-time.
std::optional<IsoDateTime> scanIsoDateTime(std::string_view text);

// The instant of a scanned text in microseconds: the zone's when it has one,
// else the local zone's. None when it cannot be represented.
std::optional<std::int64_t> isoInstantMicros(const IsoDateTime& scan);

}  // namespace velmor
