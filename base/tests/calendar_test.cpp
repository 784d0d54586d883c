// The calendar rules of date_time: leap years, month lengths, day numbers and
// the yearly date that a common year's 28 February stands in for.
#include <gtest/gtest.h>

#include "base/date_time.h"

namespace velmor {
namespace {

// The cases cover the hundred and four-hundred rules both ways (1900 common, 2000 leap), year 0
// and negative years, and a six-digit year; February's length must follow the same flag.
TEST(Calendar, LeapYearsAndMonthLengths) {
  struct Case {
    std::int64_t year;
    bool leap;
  };
  for (const Case& c : {Case{2024, true}, Case{2025, false}, Case{1900, false}, Case{2000, true}, Case{0, true},
                        Case{-4, true}, Case{-100, false}, Case{100000, true}}) {
    EXPECT_EQ(isLeapYear(c.year), c.leap) << c.year;
    EXPECT_EQ(daysInMonth(c.year, 2), c.leap ? 29 : 28) << c.year;
  }
  const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2023 is a common year, which is why February is 28 in the table.
  for (int month = 1; month <= 12; ++month) EXPECT_EQ(daysInMonth(2023, month), lengths[month - 1]) << month;
}

TEST(Calendar, DayNumbersRoundTrip) {
  EXPECT_EQ(daysFromCivil(1970, 1, 1), 0);
  // 1970 to 2000 is 30 × 365 days plus 7 leap days (1972 to 1996), 10957, then 31 + 29 more days
  // to 1 March gives 11017.
  EXPECT_EQ(daysFromCivil(2000, 3, 1), 11017);
  // A day past the month's end carries into the next month instead of being refused.
  EXPECT_EQ(daysFromCivil(2024, 1, 32), daysFromCivil(2024, 2, 1));
  // Day 59 is 1970-03-01 and 11016 is the leap day 2000-02-29; negative days test the round trip
  // before 1970.
  for (std::int64_t d : {-800000LL, -1LL, 0LL, 59LL, 11016LL, 20152LL, 2932896LL}) {
    std::int64_t y = 0;
    int m = 0, day = 0;
    civilFromDays(d, y, m, day);
    EXPECT_EQ(daysFromCivil(y, m, day), d) << d;
  }
}

TEST(Calendar, WeeksStartOnMonday) {
  // 1970-01-01 was a Thursday; the Mondays around it and across a year's end.
  struct Case {
    std::int64_t y;
    int m, d;
    std::int64_t monday;
  };
  for (const Case& c : {Case{1970, 1, 1, daysFromCivil(1969, 12, 29)}, Case{1969, 12, 29, daysFromCivil(1969, 12, 29)},
                        Case{1969, 12, 28, daysFromCivil(1969, 12, 22)}, Case{2024, 3, 10, daysFromCivil(2024, 3, 4)},
                        Case{2024, 3, 11, daysFromCivil(2024, 3, 11)}, Case{2027, 1, 2, daysFromCivil(2026, 12, 28)}}) {
    // 1969-12-28 is a Sunday, so its week starts on the 22nd; 2027-01-02 checks a week begun in
    // the previous year.
    EXPECT_EQ(mondayOfWeek(daysFromCivil(c.y, c.m, c.d)), c.monday) << c.y << "-" << c.m << "-" << c.d;
  }
}

TEST(Calendar, APastDateComesRoundOnItsDayAndALeapDayOnTheTwentyEighthOfACommonYear) {
  struct Case {
    int month, day;
    std::int64_t onYear;
    int onMonth, onDay;
    bool falls;
  };
  // In a leap year the 29th falls only on itself, never on the 28th; 2100 is common by the hundred
  // rule, 2000 leap by the four-hundred rule.
  const Case cases[] = {
      {3, 14, 2025, 3, 14, true},  {3, 14, 2025, 3, 15, false}, {2, 29, 2025, 2, 28, true},
      {2, 29, 2024, 2, 28, false}, {2, 29, 2024, 2, 29, true},  {2, 28, 2025, 2, 28, true},
      {2, 29, 2100, 2, 28, true},  {2, 29, 2000, 2, 28, false}, {2, 29, 2025, 3, 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(monthDayFallsOn(c.month, c.day, c.onYear, c.onMonth, c.onDay), c.falls)
        << c.month << "/" << c.day << " on " << c.onYear << "-" << c.onMonth << "-" << c.onDay;
  }
}

}  // namespace
}  // namespace velmor
