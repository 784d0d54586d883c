#include "velmor_data/stamp.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "base/iso_date_time.h"
#include "base/unicode_text.h"

namespace velmor {

namespace {

constexpr std::int64_t kMaxEpochMicros = kMaxEpochMillis * 1000;  // 8.64e18 fits in int64
constexpr std::int64_t kMillisThreshold = 100'000'000'000LL;

bool inEpochRange(std::int64_t micros) { return micros >= -kMaxEpochMicros && micros <= kMaxEpochMicros; }

// Instant of a scanned text (every ISO 8601 form the scan reads); null beyond
// the supported range.
std::optional<std::int64_t> instantOf(const IsoDateTime& scan) {
  const auto micros = isoInstantMicros(scan);
  if (!micros || !inEpochRange(*micros)) return std::nullopt;
  return micros;
}

// The form every stamp of ours has, read by position: most rows take this road.
std::optional<DateTime> parseCanonical(std::string_view s) {
  if (s.size() != 26 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':' || s[19] != '.') {
    return std::nullopt;
  }
  CalendarFields f;
  f.year = asciiDigitsAt(s, 0, 4);
  f.month = asciiDigitsAt(s, 5, 2);
  f.day = asciiDigitsAt(s, 8, 2);
  f.hour = asciiDigitsAt(s, 11, 2);
  f.minute = asciiDigitsAt(s, 14, 2);
  f.second = asciiDigitsAt(s, 17, 2);
  f.micros = asciiDigitsAt(s, 20, 6);
  if (f.year < 0 || f.micros < 0 || !calendarFieldsInRange(f)) return std::nullopt;
  std::int64_t micros = 0;
  if (!localToMicros(f, micros)) return std::nullopt;
  return DateTime::local(micros);
}

// "<4 digits>[/.]<1-2 digits>[/.]<1-2 digits><rest>" rewritten to
// "YYYY-MM-DD<rest>"; the rest may hold no line break.
std::optional<std::string> slashedToIso(std::string_view s) {
  if (asciiDigitRun(s, 0) < 4 || s.size() < 5 || (s[4] != '/' && s[4] != '.')) return std::nullopt;
  std::size_t pos = 5;
  const std::size_t monthDigits = std::min<std::size_t>(asciiDigitRun(s, pos), 2);
  if (monthDigits == 0) return std::nullopt;
  const std::string_view month = s.substr(pos, monthDigits);
  pos += monthDigits;
  if (pos >= s.size() || (s[pos] != '/' && s[pos] != '.')) return std::nullopt;
  ++pos;
  const std::size_t dayDigits = std::min<std::size_t>(asciiDigitRun(s, pos), 2);
  if (dayDigits == 0) return std::nullopt;
  const std::string_view day = s.substr(pos, dayDigits);
  pos += dayDigits;
  const std::string_view rest = s.substr(pos);
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const auto b = static_cast<unsigned char>(rest[i]);
    if (b == '\n' || b == '\r') return std::nullopt;
    // U+2028 and U+2029 are line breaks too.
    if (b == 0xE2 && i + 2 < rest.size() && static_cast<unsigned char>(rest[i + 1]) == 0x80 &&
        (static_cast<unsigned char>(rest[i + 2]) == 0xA8 || static_cast<unsigned char>(rest[i + 2]) == 0xA9)) {
      return std::nullopt;
    }
  }
  std::string iso(s.substr(0, 4));
  iso += '-';
  if (month.size() == 1) iso += '0';
  iso += month;
  iso += '-';
  if (day.size() == 1) iso += '0';
  iso += day;
  iso += rest;
  return iso;
}

// Whole text as an optionally signed decimal integer; beyond the epoch
// range counts as not representable. Checked before any multiplication.
std::optional<DateTime> parseEpochNumber(std::string_view s) {
  std::size_t pos = 0;
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    pos = 1;
  }
  if (pos == s.size()) return std::nullopt;
  // Anything above this is beyond the range in either unit.
  constexpr std::int64_t kCap = kMaxEpochMillis + 1;
  std::int64_t magnitude = 0;
  bool beyond = false;
  for (; pos < s.size(); ++pos) {
    if (!isAsciiDigit(s[pos])) return std::nullopt;
    if (!beyond) {
      magnitude = magnitude * 10 + (s[pos] - '0');
      if (magnitude > kCap) beyond = true;
    }
  }
  if (beyond) return std::nullopt;  // a number, but no date of ours
  const std::int64_t value = negative ? -magnitude : magnitude;
  std::int64_t millis = 0;
  if (value > kMillisThreshold) {
    millis = value;
  } else {
    if (value < -(kMaxEpochMillis / 1000)) return std::nullopt;
    millis = value * 1000;
  }
  if (millis > kMaxEpochMillis || millis < -kMaxEpochMillis) return std::nullopt;
  return DateTime::local(millis * 1000);
}

bool isPlainAscii(unsigned char b) { return b > 0x20 && b < 0x7F; }

void appendPadded(std::string& out, std::int64_t value, int width) {
  char buf[24];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  (void)ec;  // 24 bytes hold any int64
  const auto len = static_cast<int>(end - buf);
  for (int i = len; i < width; ++i) out += '0';
  out.append(buf, end);
}

}  // namespace

std::string Stamp::format(const DateTime& time) {
  const CalendarFields f = time.localFields();
  std::string s;
  s.reserve(32);
  // A year before 1 keeps its sign in front of the padded digits.
  if (f.year < 0) s += '-';
  appendPadded(s, f.year < 0 ? -static_cast<std::int64_t>(f.year) : f.year, 4);
  s += '-';
  appendPadded(s, f.month, 2);
  s += '-';
  appendPadded(s, f.day, 2);
  s += 'T';
  appendPadded(s, f.hour, 2);
  s += ':';
  appendPadded(s, f.minute, 2);
  s += ':';
  appendPadded(s, f.second, 2);
  s += '.';
  appendPadded(s, f.micros, 6);
  return s;
}

std::optional<DateTime> Stamp::parseIso(std::string_view text) {
  const auto scan = scanIsoDateTime(text);
  if (!scan) return std::nullopt;
  const auto micros = instantOf(*scan);
  if (!micros) return std::nullopt;
  return DateTime::local(*micros);
}

std::optional<DateTime> Stamp::parse(const std::optional<std::string_view>& text) {
  if (!text) return std::nullopt;
  std::string_view s = *text;
  std::string trimmed;
  // Texts that start and end in printable ASCII need no Unicode trim.
  if (s.empty() || !isPlainAscii(static_cast<unsigned char>(s.front())) ||
      !isPlainAscii(static_cast<unsigned char>(s.back()))) {
    trimmed = trimUnicode(s);
    s = trimmed;
  }
  if (s.empty()) return std::nullopt;

  if (s.size() == 26) {
    if (auto t = parseCanonical(s)) return t;
  }
  if (auto t = parseIso(s)) return t;

  if (const auto iso = slashedToIso(s)) {
    const auto scan = scanIsoDateTime(*iso);
    if (!scan) return std::nullopt;  // no other step reads such a text
    const auto micros = instantOf(*scan);
    if (!micros) return std::nullopt;
    // In this form a zoned time keeps its zone's UTC reading.
    return scan->zone != IsoDateTime::Zone::none ? DateTime::inUtc(*micros) : DateTime::local(*micros);
  }
  return parseEpochNumber(s);
}

}  // namespace velmor
