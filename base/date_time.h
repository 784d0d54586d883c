#pragma once

#include <compare>
#include <cstdint>
#include <functional>

namespace velmor {

// Broken-down calendar fields of a date-time, as the local zone (or UTC, for
// a value kept in UTC form) sees it.
struct CalendarFields {
  int year = 1970;  // full year, may be below 1000 or negative
  int month = 1;    // 1-12
  int day = 1;      // 1-31
  int hour = 0;     // 0-23
  int minute = 0;
  int second = 0;
  int micros = 0;  // 0-999999
};

// One instant, as microseconds since 1970-01-01 00:00 UTC, plus whether it is
// kept in UTC form. Values read without a zone, or with a zone and converted,
// are local; a few parse paths keep a zoned value in UTC form, and its
// calendar fields are then UTC fields. Ordering and equality look only at the
// instant.
struct DateTime {
  std::int64_t micros = 0;
  bool utc = false;

  static DateTime local(std::int64_t micros) { return {micros, false}; }
  static DateTime inUtc(std::int64_t micros) { return {micros, true}; }

  std::int64_t millis() const;  // floor division
  // Calendar fields in the value's own form (local zone, or UTC when `utc`).
  CalendarFields fields() const;
  // Calendar fields in the local zone, whatever the form.
  CalendarFields localFields() const;
  DateTime toLocal() const { return {micros, false}; }

  friend bool operator==(const DateTime& a, const DateTime& b) { return a.micros == b.micros; }
  friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) { return a.micros <=> b.micros; }
};

// The supported range: ±8,640,000,000,000,000 ms (100,000,000 days) around the epoch.
inline constexpr std::int64_t kMaxEpochMillis = 8'640'000'000'000'000LL;

// Local calendar fields → instant, through mktime (tm_isdst = -1). Fields may
// be out of range and roll over as mktime does. Returns false when the
// result cannot be represented.
bool localToMicros(const CalendarFields& f, std::int64_t& outMicros);
// UTC calendar fields → instant (timegm semantics, no zone involved).
bool utcToMicros(const CalendarFields& f, std::int64_t& outMicros);
CalendarFields localFieldsOf(std::int64_t micros);
CalendarFields utcFieldsOf(std::int64_t micros);

// The proleptic Gregorian calendar, its rules written once.
bool isLeapYear(std::int64_t year);
// The days of `month` (1-12) in `year`.
int daysInMonth(std::int64_t year, int month);
// Days since 1970-01-01 of a date (month 1-12; the day may lie out of the
// month's range and rolls over).
std::int64_t daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day);
// The date of a day number (1970-01-01 = 0).
void civilFromDays(std::int64_t days, std::int64_t& year, int& month, int& day);
// The Monday on or before a day number (weeks run Monday to Sunday).
std::int64_t mondayOfWeek(std::int64_t days);
// Whether a date of the past, by its month and day, comes round again on the
// day (year, month, day): the same month and day, and in a common year 28
// February also stands for 29 February (on this day, revisits, related dots).
bool monthDayFallsOn(int month, int day, std::int64_t onYear, int onMonth, int onDay);

// The start of a local calendar day (the epoch when it cannot be represented).
DateTime localMidnight(int year, int month, int day);
// True when both instants fall on the same local calendar day.
bool sameLocalDay(const DateTime& a, const DateTime& b);

// The injectable clock of every component that asks for "now".
using Clock = std::function<std::int64_t()>;  // microseconds since the epoch
std::int64_t systemNowMicros();
inline Clock systemClock() { return &systemNowMicros; }

}  // namespace velmor
