// Time stamps under TZ=Europe/Berlin (CET +1, CEST +2; 2024 changes on
// 31 March 02:00 -> 03:00 and 27 October 03:00 -> 02:00).
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "velmor_data/memo.h"

namespace velmor {
namespace {

std::int64_t utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int us = 0) {
  std::int64_t out = 0;
  EXPECT_TRUE(utcToMicros(CalendarFields{y, mo, d, h, mi, s, us}, out));
  return out;
}

constexpr std::int64_t kSecond = 1'000'000;

class StampTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    ASSERT_NE(tz, nullptr);
    ASSERT_STREQ(tz, "Europe/Berlin") << "these cases assume the zone of the test run";
  }
};

struct ParseCase {
  const char* text;
  std::optional<std::int64_t> micros;  // nullopt: parse gives null
  bool utcForm = false;
};

TEST_F(StampTest, ParsesTheFormsItKnows) {
  const ParseCase cases[] = {
      // Our own form, and ISO 8601 variants read as local time.
      {"2024-03-05T07:08:09.012345", utc(2024, 3, 5, 6, 8, 9, 12345)},
      {"2024-07-05T07:08:09.012345", utc(2024, 7, 5, 5, 8, 9, 12345)},
      {"2024-03-05", utc(2024, 3, 4, 23)},
      {"20240305", utc(2024, 3, 4, 23)},
      {"20240305T101500", utc(2024, 3, 5, 9, 15)},
      {"2024-03-05T10", utc(2024, 3, 5, 9)},
      {"2024-03-05 10:20", utc(2024, 3, 5, 9, 20)},
      {"2024-03-05T10:20:30.5", utc(2024, 3, 5, 9, 20, 30, 500000)},
      {"2024-03-05T10:20:30.1234567899", utc(2024, 3, 5, 9, 20, 30, 123456)},
      {"2024-02-29T00:00:00", utc(2024, 2, 28, 23)},
      {"0033-01-01T00:00:00.000000", utc(33, 1, 1) - (53 * 60 + 28) * kSecond},  // Berlin's LMT
      // Zoned ISO: converted to local time.
      {"2024-03-05T10:00:00Z", utc(2024, 3, 5, 10)},
      {"2024-07-01T12:00:00+02:00", utc(2024, 7, 1, 10)},
      {"2024-07-01T12:00:00-0530", utc(2024, 7, 1, 17, 30)},
      {"2024-07-01T12:00+01", utc(2024, 7, 1, 11)},
      // Blanks of every kind around the text are trimmed.
      {"  2024/3/5 \t", utc(2024, 3, 4, 23)},
      {"\u3000\u00a02024-03-05T07:08:09.012345\u2028\ufeff", utc(2024, 3, 5, 6, 8, 9, 12345)},
      // "/" and "." dates: local, and a zoned one stays in UTC form.
      {"2024.03.05 10:20", utc(2024, 3, 5, 9, 20)},
      {"2024/12/31T23:59:59.999999", utc(2024, 12, 31, 22, 59, 59, 999999)},
      {"2024/03/05T10:00:00Z", utc(2024, 3, 5, 10), true},
      {"2024.3.5T12:00:00+02:00", utc(2024, 3, 5, 10), true},
      // Epoch numbers: seconds up to and including 100000000000, then millis.
      {"1700000000", utc(2023, 11, 14, 22, 13, 20)},
      {"1700000000000", utc(2023, 11, 14, 22, 13, 20)},
      {"100000000000", 100'000'000'000 * kSecond},
      {"100000000001", 100'000'000'001'000},
      {"0", 0},
      {"+60", 60 * kSecond},
      {"-86400", -86'400 * kSecond},
      {"-1700000000000", -1'700'000'000'000 * kSecond},  // seconds, being below the threshold
      // The edges of the date range, and beyond.
      {"8640000000000000", 8'640'000'000'000'000'000},
      {"-8640000000000", -8'640'000'000'000'000'000},
      {"8640000000000001", std::nullopt},
      {"-8640000000001", std::nullopt},
      {"99999999999999999999999999", std::nullopt},
      {"-99999999999999999999999999", std::nullopt},
      {"000000000000000000000000001", 1 * kSecond},
      // Not a time of any form.
      {"", std::nullopt},
      {" \u3000 ", std::nullopt},
      {"abc", std::nullopt},
      {"2024/13", std::nullopt},
      {"2024/13/1", std::nullopt},
      {"2024-13-01", std::nullopt},
      {"2024-00-10", std::nullopt},
      {"2023-02-29", std::nullopt},
      {"2024-04-31", std::nullopt},
      {"2024-03-05T25:00", std::nullopt},
      {"2024-03-05T24:00:00", std::nullopt},
      {"2024-03-05T10:60", std::nullopt},
      {"2024-03-05T10:00:60", std::nullopt},
      {"2024-03-05T10:00:00+24:00", std::nullopt},
      {"2024-03-05T10:00:00,5", std::nullopt},
      {"2024-03-05T10:00:00.", std::nullopt},
      {"2024-3-5", std::nullopt},
      {"2024-03-05Z", std::nullopt},
      {"2024-03-05t10:00", std::nullopt},
      {"2024/3/5\n10:20", std::nullopt},
      {"2024/3/5\u2028"
       "10:20",
       std::nullopt},
      {"12:00", std::nullopt},
      {"1e9", std::nullopt},
      {"-", std::nullopt},
      {"+-5", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto got = Stamp::parse(std::string_view(c.text));
    ASSERT_EQ(got.has_value(), c.micros.has_value());
    if (!got) continue;
    EXPECT_EQ(got->micros, *c.micros);
    EXPECT_EQ(got->utc, c.utcForm);
  }
  EXPECT_FALSE(Stamp::parse(std::optional<std::string_view>()).has_value());
}

TEST_F(StampTest, ZonedSlashDateKeepsUtcFields) {
  const auto t = Stamp::parse(std::string_view("2024/03/05T10:00:00Z"));
  ASSERT_TRUE(t.has_value());
  const CalendarFields f = t->fields();
  EXPECT_EQ(f.hour, 10);
  EXPECT_EQ(t->localFields().hour, 11);
  const auto dashed = Stamp::parse(std::string_view("2024-03-05T10:00:00Z"));
  ASSERT_TRUE(dashed.has_value());
  EXPECT_EQ(dashed->fields().hour, 11);
}

TEST_F(StampTest, SkippedAndRepeatedLocalTimes) {
  // 02:30 on 31 March does not exist: read with the winter offset, it lands at 03:30 CEST.
  EXPECT_EQ(Stamp::parse("2024-03-31T02:30:00")->micros, utc(2024, 3, 31, 1, 30));
  EXPECT_EQ(Stamp::parse("2024-03-31T01:59:59")->micros, utc(2024, 3, 31, 0, 59, 59));
  EXPECT_EQ(Stamp::parse("2024-03-31T03:00:00")->micros, utc(2024, 3, 31, 1));
  EXPECT_EQ(Stamp::parse("2024-10-27T01:59:59")->micros, utc(2024, 10, 26, 23, 59, 59));
  EXPECT_EQ(Stamp::parse("2024-10-27T03:00:00")->micros, utc(2024, 10, 27, 2));

  // 02:30 on 27 October happens twice; the earlier one is taken, whatever
  // was converted before (a sort must see one text as one instant).
  const std::int64_t first = utc(2024, 10, 27, 0, 30);
  for (const char* before :
       {"2024-12-01T12:00:00", "2024-07-01T12:00:00", "2024-10-27T03:30:00", "2024-10-27T01:30:00"}) {
    SCOPED_TRACE(before);
    ASSERT_TRUE(Stamp::parse(std::string_view(before)).has_value());
    EXPECT_EQ(Stamp::parse("2024-10-27T02:30:00.000000")->micros, first);
    EXPECT_EQ(Stamp::parse("2024-10-27T02:00:00")->micros, utc(2024, 10, 27, 0));
    EXPECT_EQ(Stamp::parse("2024-10-27T02:59:59.999999")->micros, utc(2024, 10, 27, 0, 59, 59, 999999));
  }
  // Both instants of the repeated hour are written alike.
  EXPECT_EQ(Stamp::formatMicros(first), "2024-10-27T02:30:00.000000");
  EXPECT_EQ(Stamp::formatMicros(first + 3600 * kSecond), "2024-10-27T02:30:00.000000");
}

TEST_F(StampTest, FormatWritesLocalTimeWithoutZone) {
  EXPECT_EQ(Stamp::format(DateTime::inUtc(utc(2024, 3, 5, 6, 8, 9, 12345))), "2024-03-05T07:08:09.012345");
  EXPECT_EQ(Stamp::format(DateTime::local(utc(2024, 7, 5, 22, 0))), "2024-07-06T00:00:00.000000");
  EXPECT_EQ(Stamp::formatMicros(-1), "1970-01-01T00:59:59.999999");
  EXPECT_EQ(Stamp::formatMicros(100'000'000'000 * kSecond), "5138-11-16T10:46:40.000000");
  EXPECT_EQ(Stamp::formatMicros(kMaxEpochMillis * 1000), "275760-09-13T02:00:00.000000");
  const std::string negative = Stamp::formatMicros(utc(-5, 6, 1, 12));
  EXPECT_EQ(negative.substr(0, 12), "-0005-06-01T") << negative;
}

TEST_F(StampTest, FormatThenParseGivesTheSameInstant) {
  const std::int64_t edges[] = {
      0,
      -1,
      -kSecond,
      utc(1969, 12, 31, 23, 59, 59, 999999),
      utc(1900, 1, 1, 0, 0, 0, 1),
      utc(1893, 3, 31, 23, 6, 32),  // Berlin's change from local mean time
      utc(-5, 6, 1, 12),
      utc(2024, 3, 31, 0, 59, 59, 999999),
      utc(2024, 3, 31, 1),
      utc(2024, 10, 27, 0, 59, 59, 999999),  // the earlier of the repeated hour
      utc(2024, 10, 27, 2),
      utc(2038, 1, 19, 3, 14, 8),
      utc(9999, 12, 31, 22, 59, 59, 999999),
      100'000'000'000 * kSecond,
      kMaxEpochMillis * 1000,
      -kMaxEpochMillis * 1000,
  };
  for (std::int64_t t : edges) {
    const std::string text = Stamp::formatMicros(t);
    SCOPED_TRACE(text);
    const auto back = Stamp::parse(std::string_view(text));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->micros, t);
  }

  // A sweep over three years at odd steps, against the C library directly,
  // so any remembered offset that is wrong shows up. Instants in the second
  // run of a repeated hour cannot come back from a text without a zone.
  const std::int64_t start = utc(2023, 1, 1);
  const std::int64_t step = 7'919 * kSecond + 123'457;
  for (std::int64_t t = start; t < start + 3 * 366 * 86'400 * kSecond; t += step) {
    const std::time_t secs = static_cast<std::time_t>(t / kSecond);
    std::tm tm{};
    ASSERT_NE(localtime_r(&secs, &tm), nullptr);
    const CalendarFields f = localFieldsOf(t);
    ASSERT_EQ(f.year, tm.tm_year + 1900);
    ASSERT_EQ(f.month, tm.tm_mon + 1);
    ASSERT_EQ(f.day, tm.tm_mday);
    ASSERT_EQ(f.hour, tm.tm_hour);
    ASSERT_EQ(f.minute, tm.tm_min);
    ASSERT_EQ(f.second, tm.tm_sec);

    const std::string text = Stamp::formatMicros(t);
    const auto back = Stamp::parse(std::string_view(text));
    ASSERT_TRUE(back.has_value()) << text;
    const std::time_t hourEarlier = secs - 3600;
    std::tm earlier{};
    localtime_r(&hourEarlier, &earlier);
    const bool secondRunOfRepeatedHour = earlier.tm_hour == tm.tm_hour && earlier.tm_isdst && !tm.tm_isdst;
    if (secondRunOfRepeatedHour) {
      ASSERT_EQ(back->micros, t - 3600 * kSecond) << text;
    } else {
      ASSERT_EQ(back->micros, t) << text;
    }
  }
}

TEST_F(StampTest, FollowsAChangedZone) {
  const std::string text = "2024-03-05T10:00:00.000000";
  EXPECT_EQ(Stamp::parse(text)->micros, utc(2024, 3, 5, 9));
  ::setenv("TZ", "America/New_York", 1);
  const auto inNewYork = Stamp::parse(text);
  const std::string written = Stamp::formatMicros(utc(2024, 3, 5, 9));
  ::setenv("TZ", "Europe/Berlin", 1);
  ASSERT_TRUE(inNewYork.has_value());
  EXPECT_EQ(inNewYork->micros, utc(2024, 3, 5, 15));
  EXPECT_EQ(written, "2024-03-05T04:00:00.000000");
  EXPECT_EQ(Stamp::parse(text)->micros, utc(2024, 3, 5, 9));
}

// Sets TZ for one scope and puts Berlin back.
class ZoneScope {
 public:
  explicit ZoneScope(const char* tz) {
    ::setenv("TZ", tz, 1);
    ::tzset();
  }
  ~ZoneScope() {
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
  }
  ZoneScope(const ZoneScope&) = delete;
  ZoneScope& operator=(const ZoneScope&) = delete;
};

std::int64_t mktimeAfter(std::tm fields, std::time_t primer) {
  std::tm prime{};
  localtime_r(&primer, &prime);
  prime.tm_isdst = -1;
  mktime(&prime);  // mktime resolves a repeated time by what it converted last
  fields.tm_isdst = -1;
  return static_cast<std::int64_t>(mktime(&fields));
}

// Remembered offsets against the C library, in zones with half-hour summer
// time, southern summers, no summer time at all, and a skipped calendar day
// (Apia, 30 December 2011). Visited in order and then scattered, as a sort does.
TEST_F(StampTest, AgreesWithTheCLibraryInOtherZones) {
  struct ZoneCase {
    const char* tz;
    int fromYear;
  };
  for (const ZoneCase& zc :
       {ZoneCase{"Australia/Lord_Howe", 2022}, ZoneCase{"America/Sao_Paulo", 2017}, ZoneCase{"Asia/Tokyo", 2022},
        ZoneCase{"Pacific/Apia", 2010}, ZoneCase{"America/New_York", 1965}, ZoneCase{"Europe/Berlin", 1978}}) {
    SCOPED_TRACE(zc.tz);
    ZoneScope scope(zc.tz);
    const std::int64_t start = utc(zc.fromYear, 1, 1);
    const std::int64_t step = 7'919 * kSecond + 123'457;
    const std::int64_t points = 3 * 366 * 86'400 / 7'919;
    for (int pass = 0; pass < 2; ++pass) {
      for (std::int64_t i = 0; i < points; ++i) {
        const std::int64_t index = pass == 0 ? i : (i * 7'727) % points;
        const std::int64_t t = start + index * step;
        const std::int64_t sub = ((t % kSecond) + kSecond) % kSecond;  // t may precede 1970
        const std::time_t secs = static_cast<std::time_t>((t - sub) / kSecond);
        std::tm tm{};
        ASSERT_NE(localtime_r(&secs, &tm), nullptr);
        const CalendarFields f = localFieldsOf(t);
        ASSERT_EQ(f.year, tm.tm_year + 1900);
        ASSERT_EQ(f.month, tm.tm_mon + 1);
        ASSERT_EQ(f.day, tm.tm_mday);
        ASSERT_EQ(f.hour, tm.tm_hour);
        ASSERT_EQ(f.minute, tm.tm_min);
        ASSERT_EQ(f.second, tm.tm_sec);

        const std::string text = Stamp::formatMicros(t);
        const auto back = Stamp::parse(std::string_view(text));
        ASSERT_TRUE(back.has_value()) << text;
        // The earliest instant mktime gives for the text, whatever came before.
        std::int64_t earliest = INT64_MAX;
        for (std::int64_t primer : {-180 * 86'400, -3 * 3'600, 3 * 3'600, 180 * 86'400}) {
          earliest = std::min(earliest, mktimeAfter(tm, secs + primer));
        }
        const std::int64_t expected = earliest * kSecond + sub;
        ASSERT_EQ(back->micros, expected) << text;
      }
    }
  }
}

TEST_F(StampTest, ParseIsoIsTheIsoStepAlone) {
  EXPECT_EQ(Stamp::parseIso("2024-03-05T10:00:00Z")->micros, utc(2024, 3, 5, 10));
  EXPECT_FALSE(Stamp::parseIso("2024/03/05").has_value());
  EXPECT_FALSE(Stamp::parseIso("1700000000").has_value());
  EXPECT_FALSE(Stamp::parseIso(" 2024-03-05").has_value());
}

TEST(DateTimeTest, NegativeInstantsFloorTowardThePast) {
  EXPECT_EQ(DateTime::local(-1).millis(), -1);
  EXPECT_EQ(DateTime::local(-1000).millis(), -1);
  EXPECT_EQ(DateTime::local(-1001).millis(), -2);
  const CalendarFields f = utcFieldsOf(-1);
  EXPECT_EQ(f.year, 1969);
  EXPECT_EQ(f.month, 12);
  EXPECT_EQ(f.day, 31);
  EXPECT_EQ(f.hour, 23);
  EXPECT_EQ(f.second, 59);
  EXPECT_EQ(f.micros, 999'999);
}

TEST(DateTimeTest, FieldsRollOverAndExtremesAreRefused) {
  std::int64_t out = 0;
  ASSERT_TRUE(utcToMicros(CalendarFields{2023, 14, 1, 0, 0, 0, 0}, out));
  EXPECT_EQ(out, utc(2024, 2, 1));
  ASSERT_TRUE(utcToMicros(CalendarFields{2024, 3, 0, 24, 0, 0, -1}, out));
  EXPECT_EQ(out, utc(2024, 3, 1) - 1);
  ASSERT_TRUE(localToMicros(CalendarFields{2024, 1, 32, 0, 0, 0, 0}, out));
  EXPECT_EQ(out, utc(2024, 1, 31, 23));
  EXPECT_FALSE(utcToMicros(CalendarFields{2'000'000'000, 1, 1, 0, 0, 0, 0}, out));
  EXPECT_FALSE(localToMicros(CalendarFields{-2'000'000'000, 1, 1, 0, 0, 0, 0}, out));
}

TEST(DateTimeTest, SameLocalDayFollowsTheLocalCalendar) {
  // 23:30 UTC on 4 March is already 5 March in Berlin.
  EXPECT_TRUE(sameLocalDay(DateTime::local(utc(2024, 3, 4, 23, 30)), DateTime::local(utc(2024, 3, 5, 12))));
  EXPECT_FALSE(sameLocalDay(DateTime::local(utc(2024, 3, 4, 22, 59)), DateTime::local(utc(2024, 3, 4, 23, 0))));
}

}  // namespace
}  // namespace velmor
