/*
 * Takes ISO 8601 date-time text apart in one left-to-right pass, recording both the calendar
 * fields and the shape they were written in, and turns a scanned result into an instant in
 * microseconds. The small digit helpers return -1 or a count rather than raising, so the scanner
 * rejects text simply by returning none. A caller scans first, checks the shape flags it allows,
 * then passes the result to isoInstantMicros, which reads the fields as UTC or as local time.
 */
#include "base/iso_date_time.h"

namespace velmor {

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

int asciiDigitsAt(std::string_view s, std::size_t pos, std::size_t n) {
  // Running past the end counts as a missing digit: asciiDigitsAt("12", 1, 2) gives -1, not 2.
  if (pos + n > s.size()) return -1;
  int v = 0;
  for (std::size_t i = pos; i < pos + n; ++i) {
    if (!isAsciiDigit(s[i])) return -1;
    v = v * 10 + (s[i] - '0');
  }
  return v;
}

std::size_t asciiDigitRun(std::string_view s, std::size_t pos) {
  std::size_t n = 0;
  while (pos + n < s.size() && isAsciiDigit(s[pos + n])) ++n;
  return n;
}

bool calendarFieldsInRange(const CalendarFields& f) {
  return f.month >= 1 && f.month <= 12 && f.day >= 1 && f.day <= daysInMonth(f.year, f.month) && f.hour >= 0 &&
         f.hour <= 23 && f.minute >= 0 && f.minute <= 59 && f.second >= 0 && f.second <= 59;
}

// ISO 8601 date-times as people and other apps write them. No library at
// hand reads exactly this grammar (both basic and extended forms, an optional
// time, digits beyond microseconds ignored), so it is scanned here, left to
// right, each byte looked at once or twice.
std::optional<IsoDateTime> scanIsoDateTime(std::string_view s) {
  IsoDateTime out;
  CalendarFields& f = out.fields;
  std::size_t pos = 0;

  // Date.
  bool negativeYear = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    out.expandedYear = true;
    negativeYear = s[0] == '-';
    pos = 1;
  }
  const std::size_t yearDigits = asciiDigitRun(s, pos);
  // An unsigned run of exactly eight digits can only be the basic date, since an extended
  // four-digit year stops at its '-': "20240131" gives 2024, 01, 31.
  if (!out.expandedYear && yearDigits == 8) {
    out.basicDate = true;
    f.year = asciiDigitsAt(s, 0, 4);
    f.month = asciiDigitsAt(s, 4, 2);
    f.day = asciiDigitsAt(s, 6, 2);
    pos = 8;
  } else if (yearDigits >= 4 && yearDigits <= 6 && pos + yearDigits < s.size() && s[pos + yearDigits] == '-') {
    // An unsigned five- or six-digit year is expanded even without a sign.
    if (yearDigits > 4) out.expandedYear = true;
    f.year = asciiDigitsAt(s, pos, yearDigits);
    if (negativeYear) f.year = -f.year;
    pos += yearDigits + 1;
    f.month = asciiDigitsAt(s, pos, 2);
    // The month must be followed by '-' and at least one more byte, or the text has no day.
    if (f.month < 0 || pos + 2 >= s.size() || s[pos + 2] != '-') return std::nullopt;
    pos += 3;
    f.day = asciiDigitsAt(s, pos, 2);
    pos += 2;
    if (f.day < 0) return std::nullopt;
  } else {
    return std::nullopt;
  }

  // Time.
  if (pos < s.size()) {
    // Anything after the date must begin a time; a zone alone after a date is rejected here.
    if (s[pos] != 'T' && s[pos] != ' ') return std::nullopt;
    out.timeSeparator = s[pos];
    ++pos;
    f.hour = asciiDigitsAt(s, pos, 2);
    if (f.hour < 0) return std::nullopt;
    pos += 2;
    if (pos < s.size() && s[pos] == ':') {
      f.minute = asciiDigitsAt(s, pos + 1, 2);
      if (f.minute < 0) return std::nullopt;
      pos += 3;
      out.hasMinutes = true;
      if (pos < s.size() && s[pos] == ':') {
        f.second = asciiDigitsAt(s, pos + 1, 2);
        if (f.second < 0) return std::nullopt;
        pos += 3;
        out.hasSeconds = true;
      }
    } else if (asciiDigitRun(s, pos) >= 2) {
      out.basicTime = true;
      f.minute = asciiDigitsAt(s, pos, 2);
      pos += 2;
      out.hasMinutes = true;
      if (asciiDigitRun(s, pos) >= 2) {
        f.second = asciiDigitsAt(s, pos, 2);
        pos += 2;
        out.hasSeconds = true;
      }
    }
    // A fraction is only taken after seconds; after minutes the '.' is left over and rejected at
    // the end.
    if (out.hasSeconds && pos < s.size() && s[pos] == '.') {
      const std::size_t n = asciiDigitRun(s, pos + 1);
      if (n == 0) return std::nullopt;
      int micros = 0;
      // Digits are padded or cut to six: ".5" gives 500000, ".1234567" gives 123456, yet all seven
      // are consumed.
      for (std::size_t i = 0; i < 6; ++i) {
        micros = micros * 10 + (i < n ? s[pos + 1 + i] - '0' : 0);
      }
      f.micros = micros;
      out.fractionDigits = n;
      pos += 1 + n;
    }

    // Zone.
    if (pos < s.size()) {
      if (s[pos] == 'Z') {
        out.zone = IsoDateTime::Zone::utc;
        ++pos;
      } else if (s[pos] == '+' || s[pos] == '-') {
        const int sign = s[pos] == '-' ? -1 : 1;
        const int hours = asciiDigitsAt(s, pos + 1, 2);
        if (hours < 0 || hours > 23) return std::nullopt;
        pos += 3;
        int minutes = 0;
        // Whatever follows the offset hours must be its minutes, with or without a colon: "+05:30"
        // gives 19800 seconds, "-0800" gives -28800.
        if (pos < s.size()) {
          if (s[pos] == ':') {
            out.offsetExtended = true;
            ++pos;
          }
          minutes = asciiDigitsAt(s, pos, 2);
          if (minutes < 0 || minutes > 59) return std::nullopt;
          pos += 2;
        }
        out.zone = IsoDateTime::Zone::offset;
        out.offsetSeconds = sign * (hours * 3600 + minutes * 60);
      }
    }
  }
  // Unconsumed bytes, such as an unknown zone letter or a stray digit, reject the whole text.
  if (pos != s.size()) return std::nullopt;
  // Range checks come last, so "2023-02-29" scans but is rejected here.
  if (!calendarFieldsInRange(f)) return std::nullopt;
  return out;
}

std::optional<std::int64_t> isoInstantMicros(const IsoDateTime& scan) {
  std::int64_t micros = 0;
  if (scan.zone != IsoDateTime::Zone::none) {
    // The fields are read as UTC, then the offset is taken off because local = UTC + offset:
    // 12:00+02:00 is 10:00 UTC.
    if (!utcToMicros(scan.fields, micros)) return std::nullopt;
    // Years are at most six digits, so this stays far from int64's ends.
    micros -= static_cast<std::int64_t>(scan.offsetSeconds) * 1'000'000;
  } else if (!localToMicros(scan.fields, micros)) {
    return std::nullopt;
  }
  return micros;
}

}  // namespace velmor
