#include "base/date_time.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <string>

namespace velmor {

namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;
constexpr std::int64_t kSecondsPerHour = 3'600;
constexpr std::int64_t kSecondsPerDay = 86'400;
// Largest whole second whose microseconds (plus a sub-second part) fit in int64.
constexpr std::int64_t kMaxSeconds = INT64_MAX / kMicrosPerSecond - 1;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

std::int64_t floorMod(std::int64_t a, std::int64_t b) { return a - floorDiv(a, b) * b; }

// Fields read as if they were UTC → seconds, rolling over out-of-range
// fields the way timegm does. Int fields cannot overflow int64 here.
std::int64_t wallSeconds(const CalendarFields& f) {
  const std::int64_t months = static_cast<std::int64_t>(f.year) * 12 + (f.month - 1);
  const std::int64_t y = floorDiv(months, 12);
  const std::int64_t m = floorMod(months, 12) + 1;
  const std::int64_t days = daysFromCivil(y, m, 1) + (static_cast<std::int64_t>(f.day) - 1);
  return days * kSecondsPerDay + static_cast<std::int64_t>(f.hour) * kSecondsPerHour +
         static_cast<std::int64_t>(f.minute) * 60 + f.second + floorDiv(f.micros, kMicrosPerSecond);
}

CalendarFields fieldsOfWallSeconds(std::int64_t s, int micros) {
  CalendarFields f;
  const std::int64_t days = floorDiv(s, kSecondsPerDay);
  const std::int64_t secOfDay = s - days * kSecondsPerDay;
  std::int64_t y = 0;
  civilFromDays(days, y, f.month, f.day);
  f.year = static_cast<int>(y);  // |y| < 300,000 for any int64 micros
  f.hour = static_cast<int>(secOfDay / kSecondsPerHour);
  f.minute = static_cast<int>(secOfDay / 60 % 60);
  f.second = static_cast<int>(secOfDay % 60);
  f.micros = micros;
  return f;
}

bool offsetAt(std::int64_t t, std::int64_t& offset, std::tm* out = nullptr) {
  const std::time_t tt = static_cast<std::time_t>(t);
  std::tm tm{};
  if (localtime_r(&tt, &tm) == nullptr) return false;
  offset = tm.tm_gmtoff;
  if (out != nullptr) *out = tm;
  return true;
}

// mktime and localtime_r are slow enough to dominate a sort of many stamps
// (mktime even stats /etc/localtime when TZ is unset), so the stretches of
// time over which the zone keeps one UTC offset are remembered. A stretch is
// found by probing the offset a day apart and bisecting to the change; this
// rests on no zone holding an offset for less than a day, which no zone in
// use does. Each stretch also owns a range of local wall times, chosen so the
// stretches tile the wall clock: a skipped wall time (spring forward) belongs
// to the stretch before the change and a repeated one (fall back) to the
// earlier instant, the same rule wallToInstant applies.
struct Span {
  std::int64_t utcStart = 0;  // [utcStart, utcEnd): every instant has `offset`
  std::int64_t utcEnd = 0;
  std::int64_t wallStart = 0;  // [wallStart, wallEnd): wall - offset is the instant
  std::int64_t wallEnd = 0;
  std::int64_t offset = 0;
};

constexpr int kProbeDays = 400;
// Longer than any offset change, for edges where no change was found.
constexpr std::int64_t kGuardSeconds = 27 * kSecondsPerHour;
// Two stretches a year in zones with summer time: this covers centuries.
constexpr std::size_t kMaxSpans = 2048;

struct ZoneCache {
  bool initialised = false;
  bool hasTz = false;
  std::string tz;
  // Stretches by the start of their wall range and of their instants.
  std::map<std::int64_t, Span> byWall;
  std::map<std::int64_t, Span> byInstant;
  Span last;  // the stretch used last; most lookups come in runs
  bool hasLast = false;
};

thread_local ZoneCache tlsZone;

// The cache for the zone in force now; a changed TZ starts it afresh.
ZoneCache& zone() {
  ZoneCache& z = tlsZone;
  const char* tz = std::getenv("TZ");
  const bool hasTz = tz != nullptr;
  if (!z.initialised || hasTz != z.hasTz || (hasTz && z.tz != tz)) {
    // localtime_r need not notice a changed TZ by itself; mktime would.
    tzset();
    z.initialised = true;
    z.hasTz = hasTz;
    z.tz = hasTz ? tz : "";
    z.byWall.clear();
    z.byInstant.clear();
    z.hasLast = false;
  }
  return z;
}

bool ownsWall(const Span& s, std::int64_t wall) { return wall >= s.wallStart && wall < s.wallEnd; }
bool ownsInstant(const Span& s, std::int64_t t) { return t >= s.utcStart && t < s.utcEnd; }

template <class Owns>
std::optional<Span> lookup(ZoneCache& z, const std::map<std::int64_t, Span>& index, std::int64_t key, Owns owns) {
  if (z.hasLast && owns(z.last, key)) return z.last;
  auto it = index.upper_bound(key);
  if (it == index.begin()) return std::nullopt;
  --it;
  if (!owns(it->second, key)) return std::nullopt;
  z.last = it->second;
  z.hasLast = true;
  return z.last;
}

std::optional<Span> spanForWall(ZoneCache& z, std::int64_t wall) { return lookup(z, z.byWall, wall, ownsWall); }

std::optional<Span> spanForInstant(ZoneCache& z, std::int64_t t) { return lookup(z, z.byInstant, t, ownsInstant); }

// The stretch of constant offset around instant t.
std::optional<Span> spanAround(std::int64_t t) {
  std::int64_t offset = 0;
  if (!offsetAt(t, offset)) return std::nullopt;
  auto sameAt = [offset](std::int64_t probe, bool& ok) {
    std::int64_t o = 0;
    ok = offsetAt(probe, o);
    return ok && o == offset;
  };
  bool ok = true;

  // Backward to the first instant with this offset.
  std::int64_t start = t;
  std::int64_t offsetBefore = 0;
  bool startKnown = false;
  for (int k = 1; k <= kProbeDays; ++k) {
    const std::int64_t probe = t - k * kSecondsPerDay;
    if (sameAt(probe, ok)) {
      start = probe;
      continue;
    }
    if (!ok) break;
    std::int64_t lo = probe;  // other offset
    std::int64_t hi = start;  // this offset
    while (hi - lo > 1) {
      const std::int64_t mid = lo + (hi - lo) / 2;
      if (sameAt(mid, ok)) {
        hi = mid;
      } else if (ok) {
        lo = mid;
      } else {
        return std::nullopt;
      }
    }
    if (!offsetAt(lo, offsetBefore)) return std::nullopt;
    start = hi;
    startKnown = true;
    break;
  }

  // Forward to the first instant with another offset.
  std::int64_t lastSame = t;
  std::int64_t end = 0;
  std::int64_t offsetAfter = 0;
  bool endKnown = false;
  for (int k = 1; k <= kProbeDays; ++k) {
    const std::int64_t probe = t + k * kSecondsPerDay;
    if (sameAt(probe, ok)) {
      lastSame = probe;
      continue;
    }
    if (!ok) break;
    std::int64_t lo = lastSame;  // this offset
    std::int64_t hi = probe;     // other offset
    while (hi - lo > 1) {
      const std::int64_t mid = lo + (hi - lo) / 2;
      if (sameAt(mid, ok)) {
        lo = mid;
      } else if (ok) {
        hi = mid;
      } else {
        return std::nullopt;
      }
    }
    if (!offsetAt(hi, offsetAfter)) return std::nullopt;
    end = hi;
    endKnown = true;
    break;
  }
  if (!endKnown) end = lastSame + 1;

  Span span;
  span.offset = offset;
  span.utcStart = start;
  span.utcEnd = end;
  span.wallStart = startKnown ? start + std::max(offset, offsetBefore) : start + offset + kGuardSeconds;
  span.wallEnd = endKnown ? end + std::max(offset, offsetAfter) : end + offset - kGuardSeconds;
  if (span.wallStart >= span.wallEnd) {
    span.wallStart = span.wallEnd = 0;  // too short to own wall times
  }
  return span;
}

void remember(ZoneCache& z, const Span& span) {
  if (z.byInstant.size() >= kMaxSpans) {
    z.byWall.clear();
    z.byInstant.clear();
  }
  if (span.wallStart < span.wallEnd) z.byWall[span.wallStart] = span;
  z.byInstant[span.utcStart] = span;
  z.last = span;
  z.hasLast = true;
}

// Local wall seconds → instant. A skipped local time (spring forward) is read
// with the offset before the change, so it lands after the gap; a repeated one
// (fall back) takes the earlier instant. mktime alone picks between the two
// from whatever it converted last, which would make one text parse to two
// instants within one sort.
bool wallToInstant(std::int64_t wall, const CalendarFields& f, std::int64_t& out) {
  std::array<std::int64_t, 10> offsets{};
  std::size_t n = 0;
  auto add = [&](std::int64_t probe) {
    std::int64_t o = 0;
    if (!offsetAt(probe, o)) return false;
    for (std::size_t i = 0; i < n; ++i) {
      if (offsets[i] == o) return true;
    }
    if (n < offsets.size()) offsets[n++] = o;
    return true;
  };

  std::tm tm{};
  tm.tm_year = f.year - 1900;  // the caller has checked the year's range
  tm.tm_mon = f.month - 1;
  tm.tm_mday = f.day;
  tm.tm_hour = f.hour;
  tm.tm_min = f.minute;
  tm.tm_sec = f.second;
  tm.tm_isdst = -1;
  tm.tm_wday = -1;
  const std::time_t made = mktime(&tm);
  if (tm.tm_wday != -1) add(static_cast<std::int64_t>(made));

  // The offsets in force around the wall time, as mktime's own search finds
  // them, plus both sides of any change within a day.
  std::int64_t o = 0;
  if (offsetAt(wall, o)) {
    add(wall);
    std::int64_t o2 = 0;
    if (offsetAt(wall - o, o2)) {
      add(wall - o);
      add(wall - o2);
    }
  }
  for (std::int64_t d : {-30 * kSecondsPerHour, -3 * kSecondsPerHour, 3 * kSecondsPerHour, 30 * kSecondsPerHour}) {
    add(wall + d);
  }
  if (n == 0) return false;

  bool found = false;
  std::int64_t best = 0;
  std::int64_t smallestOffset = offsets[0];
  for (std::size_t i = 0; i < n; ++i) {
    const std::int64_t candidate = wall - offsets[i];
    std::int64_t actual = 0;
    if (offsetAt(candidate, actual) && actual == offsets[i] && (!found || candidate < best)) {
      best = candidate;
      found = true;
    }
    if (offsets[i] < smallestOffset) smallestOffset = offsets[i];
  }
  out = found ? best : wall - smallestOffset;
  return true;
}

}  // namespace

std::int64_t DateTime::millis() const { return floorDiv(micros, 1000); }

CalendarFields DateTime::fields() const { return utc ? utcFieldsOf(micros) : localFieldsOf(micros); }

CalendarFields DateTime::localFields() const { return localFieldsOf(micros); }

bool localToMicros(const CalendarFields& f, std::int64_t& outMicros) {
  const std::int64_t wall = wallSeconds(f);
  if (wall < -kMaxSeconds || wall > kMaxSeconds) return false;
  const auto subSecond = static_cast<std::int64_t>(floorMod(f.micros, kMicrosPerSecond));

  ZoneCache& z = zone();
  std::int64_t seconds = 0;
  if (const auto span = spanForWall(z, wall)) {
    seconds = wall - span->offset;
  } else {
    // Normalise rolled-over fields before mktime sees them as ints.
    const CalendarFields normal = fieldsOfWallSeconds(wall, 0);
    if (!wallToInstant(wall, normal, seconds)) return false;
    // Learn the stretch this wall time falls in; a skipped or repeated wall
    // time may belong to the neighbouring one.
    std::int64_t around = seconds;
    for (int attempt = 0; attempt < 2; ++attempt) {
      const auto found = spanAround(around);
      if (!found) break;
      remember(z, *found);
      const Span& span = *found;
      if (ownsWall(span, wall)) {
        seconds = wall - span.offset;
        break;
      }
      around = wall < span.wallStart ? span.utcStart - 1 : span.utcEnd;
    }
  }
  if (seconds < -kMaxSeconds || seconds > kMaxSeconds) return false;
  outMicros = seconds * kMicrosPerSecond + subSecond;
  return true;
}

bool utcToMicros(const CalendarFields& f, std::int64_t& outMicros) {
  const std::int64_t seconds = wallSeconds(f);
  if (seconds < -kMaxSeconds || seconds > kMaxSeconds) return false;
  outMicros = seconds * kMicrosPerSecond + floorMod(f.micros, kMicrosPerSecond);
  return true;
}

CalendarFields localFieldsOf(std::int64_t micros) {
  const std::int64_t seconds = floorDiv(micros, kMicrosPerSecond);
  const int subSecond = static_cast<int>(floorMod(micros, kMicrosPerSecond));

  ZoneCache& z = zone();
  if (const auto span = spanForInstant(z, seconds)) {
    return fieldsOfWallSeconds(seconds + span->offset, subSecond);
  }
  std::int64_t offset = 0;
  std::tm tm{};
  if (!offsetAt(seconds, offset, &tm)) return utcFieldsOf(micros);
  if (const auto found = spanAround(seconds)) remember(z, *found);
  CalendarFields f;
  f.year = tm.tm_year + 1900;
  f.month = tm.tm_mon + 1;
  f.day = tm.tm_mday;
  f.hour = tm.tm_hour;
  f.minute = tm.tm_min;
  f.second = tm.tm_sec;
  f.micros = subSecond;
  return f;
}

CalendarFields utcFieldsOf(std::int64_t micros) {
  return fieldsOfWallSeconds(floorDiv(micros, kMicrosPerSecond), static_cast<int>(floorMod(micros, kMicrosPerSecond)));
}

// Proleptic Gregorian day arithmetic of our own: std::chrono's calendar types
// stop at year 32767 and timegm/mktime take int fields, while stamps reach
// years beyond both. Month 1-12; the day may be out of range and rolls over.
std::int64_t daysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = floorDiv(y, 400);
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civilFromDays(std::int64_t z, std::int64_t& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = floorDiv(z, 146097);
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = yoe + era * 400 + (m <= 2 ? 1 : 0);
}

std::int64_t mondayOfWeek(std::int64_t days) {
  // 1970-01-01 was a Thursday, three days after a Monday.
  return days - floorMod(days + 3, 7);
}

bool isLeapYear(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(std::int64_t year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool monthDayFallsOn(int month, int day, std::int64_t onYear, int onMonth, int onDay) {
  if (month == onMonth && day == onDay) return true;
  return month == 2 && day == 29 && onMonth == 2 && onDay == 28 && !isLeapYear(onYear);
}

DateTime localMidnight(int year, int month, int day) {
  CalendarFields f;
  f.year = year;
  f.month = month;
  f.day = day;
  std::int64_t micros = 0;
  localToMicros(f, micros);
  return DateTime::local(micros);
}

bool sameLocalDay(const DateTime& a, const DateTime& b) {
  const CalendarFields x = a.localFields();
  const CalendarFields y = b.localFields();
  return x.year == y.year && x.month == y.month && x.day == y.day;
}

std::int64_t systemNowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace velmor
