/*
 * Turns stored time texts into local calendar parts. parseLocalParts first tries fastParse, which
 * reads the fixed-position form by position and takes its fields as already local. Anything else,
 * including zoned text, goes through Stamp::parse and its local fields. Both paths end in partsOf.
 */
#include "insights/local_date_parts.h"

#include <string_view>

#include "base/date_time.h"
#include "velmor_data/stamp.h"

namespace velmor::insights {

namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;
constexpr std::int64_t kSecondsPerDay = 86'400;

// Callers have already checked the length, so every index read here is in range.
bool digits(std::string_view s, std::size_t from, std::size_t count, int& out) {
  int v = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    const char c = s[i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

LocalDateParts partsOf(int year, int month, int day, int hour, int minute, int second, int micros) {
  LocalDateParts p;
  p.year = year;
  p.month = month;
  p.day = day;
  p.civilDay = velmor::daysFromCivil(year, month, day);
  // Local wall time counted as if it were UTC: day 1 at 00:00:01 gives 86,401,000,000 plus the
  // fraction.
  p.micros = (p.civilDay * kSecondsPerDay + hour * 3600 + minute * 60 + second) * kMicrosPerSecond + micros;
  return p;
}

std::optional<LocalDateParts> fastParse(std::string_view s) {
  // The shortest accepted form is the 19 characters up to the seconds.
  if (s.size() < 19) return std::nullopt;
  if (s[4] != '-' || s[7] != '-' || (s[10] != 'T' && s[10] != ' ') || s[13] != ':' || s[16] != ':') return std::nullopt;
  // A zone sign after the seconds sends the text to the fallback, so it is converted to local
  // time.
  for (std::size_t i = 19; i < s.size(); ++i) {
    const char c = s[i];
    if (c == 'Z' || c == 'z' || c == '+' || c == '-') return std::nullopt;
  }
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
  if (!digits(s, 0, 4, y) || !digits(s, 5, 2, mo) || !digits(s, 8, 2, d) || !digits(s, 11, 2, h) ||
      !digits(s, 14, 2, mi) || !digits(s, 17, 2, se))
    return std::nullopt;
  // Days up to 31 pass in any month; the check ensures only ranges.
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 59) return std::nullopt;
  int fraction = 0;
  // A lone "." is ignored; the first digit weighs 100,000, so ".5" is 500,000, and digits past the
  // sixth are dropped.
  if (s.size() >= 21 && s[19] == '.') {
    int weight = 100'000;
    for (std::size_t i = 20; i < s.size() && i < 26; ++i) {
      const char c = s[i];
      if (c < '0' || c > '9') return std::nullopt;
      fraction += (c - '0') * weight;
      weight /= 10;
    }
  }
  return partsOf(y, mo, d, h, mi, se, fraction);
}

}  // namespace

std::optional<LocalDateParts> parseLocalParts(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  if (auto fast = fastParse(*text)) return fast;
  const auto parsed = Stamp::parse(*text);
  if (!parsed) return std::nullopt;
  const CalendarFields f = parsed->localFields();
  return partsOf(f.year, f.month, f.day, f.hour, f.minute, f.second, f.micros);
}

}  // namespace velmor::insights
