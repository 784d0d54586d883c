// Runs under TZ=Europe/Berlin (daylight saving from the last Sunday of March
// to the last Sunday of October).
#include <gtest/gtest.h>

#include <QDateTime>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QVariant>

#include <cstdlib>
#include <memory>

#include <unicode/locid.h>

#include "kit/provider_scope.h"
#include "test_support.h"
#include "util/date_format.h"
#include "util/date_format_qml.h"

namespace velmor::app {
namespace {

using connect::AnnotationDelta;
using velmor::testing::localMicros;

// A wall-clock time in the process zone, Berlin under the test's TZ, turned into a DateTime
// through localMicros.
DateTime at(int y, int mo, int d, int h = 0, int mi = 0) { return DateTime::local(localMicros(y, mo, d, h, mi)); }

// A clock pinned to one instant, so "today" and "yesterday" in memoTimestamp are judged against
// the case's now.
Clock fixedNow(const DateTime& now) {
  return [now] { return now.micros; };
}

const Locale kEn{"en"};

// Regions decide Chinese: zh alone or with CN gives zh_CN, while the Hant script or a TW, HK or MO
// region gives zh_TW, and the region wins over the script. Withdrawn codes come out in their
// current form, and an empty region is dropped.
TEST(DateFormatTest, IntlLocaleMapsTheAppLocales) {
  struct Case {
    std::optional<Locale> locale;
    const char* expected;
  };
  const Case cases[] = {
      {std::nullopt, "en"},
      {Locale{"en"}, "en"},
      {Locale{"en", std::nullopt, "US"}, "en_US"},
      {Locale{"de"}, "de"},
      {Locale{"pt", std::nullopt, "BR"}, "pt_BR"},
      {Locale{"zh"}, "zh_CN"},
      {Locale{"zh", std::nullopt, "CN"}, "zh_CN"},
      {Locale{"zh", "Hant"}, "zh_TW"},
      {Locale{"zh", std::nullopt, "TW"}, "zh_TW"},
      {Locale{"zh", std::nullopt, "HK"}, "zh_TW"},
      {Locale{"zh", std::nullopt, "MO"}, "zh_TW"},
      {Locale{"zh", "Hant", "CN"}, "zh_TW"},
      // A Traditional region decides whatever the script.
      {Locale{"zh", "Hans", "HK"}, "zh_TW"},
      {Locale{"zh", "Hans", "TW"}, "zh_TW"},
      {Locale{"zh", "Hans", "MO"}, "zh_TW"},
      {Locale{"zh", "Hans", "CN"}, "zh_CN"},
      // Withdrawn codes in their current form.
      {Locale{"iw", std::nullopt, "IL"}, "he_IL"},
      {Locale{"de", std::nullopt, "DD"}, "de_DE"},
      // An empty region is none.
      {Locale{"fr", std::nullopt, ""}, "fr"},
  };
  for (const Case& c : cases) {
    // The case without a locale has no name to trace, so "none" stands in the trace.
    SCOPED_TRACE(c.locale ? S::localeNameFor(*c.locale) : "none");
    EXPECT_EQ(DSDateFormat::intlLocale(c.locale), c.expected);
  }
}

// Digits are grouped with the locale's separator: a comma in English, a dot in German, a no-break
// space in Polish, with the sign kept in front.
TEST(DateFormatTest, CountsAreGroupedInTheLocale) {
  EXPECT_EQ(DSDateFormat::count(kEn, 0), "0");
  EXPECT_EQ(DSDateFormat::count(kEn, 999), "999");
  EXPECT_EQ(DSDateFormat::count(kEn, 1234567), "1,234,567");
  EXPECT_EQ(DSDateFormat::count(kEn, -1200), "-1,200");
  EXPECT_EQ(DSDateFormat::count(Locale{"de"}, 1234567), "1.234.567");
  // Four digits are grouped even where CLDR would wait for five.
  EXPECT_EQ(DSDateFormat::count(Locale{"es"}, 1023), "1.023");
  EXPECT_EQ(DSDateFormat::count(Locale{"pl"}, 1023), "1\u00a0023");
}

// Below 1024 bytes the size is a grouped whole count of B; up to 1048575 it is KB with one
// decimal; from 1048576 it is MB with two decimals and no larger unit, so 5 GiB reads 5,120.00 MB.
// For instance 1048575 / 1024 is 1023.999, which rounds to 1,024.0 KB.
TEST(DateFormatTest, FileSizes) {
  struct Case {
    std::int64_t bytes;
    Locale locale;
    const char* expected;
  };
  const Case cases[] = {
      {0, kEn, "0 B"},
      {1023, kEn, "1,023 B"},
      {1024, kEn, "1.0 KB"},
      {1280, kEn, "1.3 KB"},  // 1.25: the half rounds up
      {1048575, kEn, "1,024.0 KB"},
      {1048576, kEn, "1.00 MB"},
      {5LL * 1024 * 1024 * 1024, kEn, "5,120.00 MB"},
      {1023, Locale{"de"}, "1.023 B"},
      {1536, Locale{"de"}, "1,5 KB"},
      {3 * 1048576 / 2, Locale{"de"}, "1,50 MB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(DSDateFormat::fileSize(c.bytes, c.locale), c.expected);
  }
}

// Today and Yesterday carry only the time; other days of the same year, future ones included, show
// month, day and time; other years show the date with its year and no time; no time gives an empty
// string.
TEST(DateFormatTest, MemoTimestampByCalendarDate) {
  struct Case {
    const char* name;
    DateTime now;
    std::optional<DateTime> time;
    const char* expected;
  };
  // Every case but the daylight-saving ones and New Year's Day is judged from noon on 15 June
  // 2024.
  const DateTime noon = at(2024, 6, 15, 12, 0);
  const Case cases[] = {
      {"earlier today", noon, at(2024, 6, 15, 0, 5), "Today 00:05"},
      {"later today", noon, at(2024, 6, 15, 23, 59), "Today 23:59"},
      {"yesterday", noon, at(2024, 6, 14, 23, 59), "Yesterday 23:59"},
      {"yesterday morning", noon, at(2024, 6, 14, 0, 0), "Yesterday 00:00"},
      {"two days ago", noon, at(2024, 6, 13, 23, 59), "Jun 13 23:59"},
      {"this year", noon, at(2024, 1, 5, 9, 3), "Jan 5 09:03"},
      {"later this year", noon, at(2024, 6, 16, 8, 0), "Jun 16 08:00"},
      {"last year", noon, at(2023, 12, 31, 23, 59), "Dec 31, 2023"},
      {"next year", noon, at(2025, 1, 1, 0, 0), "Jan 1, 2025"},
      {"none", noon, std::nullopt, ""},
      // The day after the clocks went forward (31 March) is 23 hours after it.
      {"yesterday across spring change", at(2024, 4, 1, 10, 0), at(2024, 3, 31, 20, 0), "Yesterday 20:00"},
      {"day before across spring change", at(2024, 4, 2, 0, 30), at(2024, 3, 31, 23, 0), "Mar 31 23:00"},
      {"today on the spring change", at(2024, 3, 31, 23, 30), at(2024, 3, 31, 0, 10), "Today 00:10"},
      // The day the clocks went back (27 October) is 25 hours long.
      {"yesterday across autumn change", at(2024, 10, 28, 0, 10), at(2024, 10, 27, 0, 0), "Yesterday 00:00"},
      {"day before across autumn change", at(2024, 10, 28, 23, 50), at(2024, 10, 26, 23, 55), "Oct 26 23:55"},
      {"today on the autumn change", at(2024, 10, 27, 23, 59), at(2024, 10, 27, 0, 1), "Today 00:01"},
      // New Year's Day: yesterday is in another year, and still yesterday.
      {"yesterday in last year", at(2025, 1, 1, 9, 0), at(2024, 12, 31, 22, 0), "Yesterday 22:00"},
  };
  // Each case gets its own pinned clock, so the cases don't depend on when the test runs.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DSDateFormat::memoTimestamp(kEn, c.time, fixedNow(c.now)), c.expected);
  }
}

// Stamps are proleptic Gregorian over the whole range a dot may carry: no
// Julian days before October 1582, and no year folded into 16 bits.
TEST(DateFormatTest, FarDatesAreProlepticGregorianAndKeepTheirYear) {
  struct Case {
    const char* name;
    DateTime now;
    DateTime time;
    const char* expected;
  };
  const DateTime noon = at(2024, 6, 15, 12, 0);
  const Case cases[] = {
      // 67560 is 2024 + 65536: it must not read as today.
      {"year 67560, same month and day", noon, at(67560, 6, 15, 10, 0), "Jun 15, 67560"},
      {"year 67560, the day before", noon, at(67560, 6, 14, 10, 0), "Jun 14, 67560"},
      {"yesterday in year 67560", at(67560, 6, 15, 12, 0), at(67560, 6, 14, 10, 0), "Yesterday 10:00"},
      {"today in year 67560", at(67560, 6, 15, 12, 0), at(67560, 6, 15, 10, 0), "Today 10:00"},
      {"first day of the era", noon, at(1, 1, 1, 12, 0), "Jan 1, 1"},
      // Days the Julian switch would skip or shift.
      {"inside the 1582 gap", noon, at(1582, 10, 10, 12, 0), "Oct 10, 1582"},
      {"before the 1582 switch", noon, at(1582, 10, 4, 12, 0), "Oct 4, 1582"},
      {"not a Gregorian leap year", noon, at(1000, 3, 1, 12, 0), "Mar 1, 1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DSDateFormat::memoTimestamp(kEn, c.time, fixedNow(c.now)), c.expected);
  }
  // Year 1 runs through the other formatters too, where a lost or Julian year would show.
  const DateTime first = at(1, 1, 1, 12, 0);
  EXPECT_EQ(DSDateFormat::fullDateTime(kEn, first), "Jan 1, 1 12:00");
  // The year is padded to four digits.
  EXPECT_EQ(DSDateFormat::compactDotDate(first), "0001.01.01");
  // In the proleptic Gregorian calendar 1 January of year 1 is a Monday.
  EXPECT_EQ(DSDateFormat::captureHeader(kEn, first), "Mon, Jan 1");
  // withPattern takes a literal pattern, unlike withSkeleton below.
  EXPECT_EQ(DSDateFormat::withPattern("en", "yyyy-MM-dd", at(1000, 3, 1, 12, 0)), "1000-03-01");
  EXPECT_EQ(DSDateFormat::fullDateTime(Locale{"zh"}, at(1582, 10, 10, 8, 30)), "1582年10月10日 08:30");
}

// inUtc of the same micros is the same instant, so it must show at 09:30 Berlin time, not
// converted twice or left as UTC.
TEST(DateFormatTest, UtcFormTimesShowInLocalTime) {
  const DateTime local = at(2024, 6, 15, 9, 30);
  const DateTime utc = DateTime::inUtc(local.micros);
  EXPECT_EQ(DSDateFormat::memoTimestamp(kEn, utc, fixedNow(at(2024, 6, 15, 12, 0))), "Today 09:30");
  EXPECT_EQ(DSDateFormat::fullDateTime(kEn, utc), "Jun 15, 2024 09:30");
}

TEST(DateFormatTest, DatesInTheLocale) {
  // Also the day the clocks went forward, so 20:05 is in summer time.
  const DateTime t = at(2024, 3, 31, 20, 5);  // a Sunday, in summer time
  EXPECT_EQ(DSDateFormat::fullDateTime(kEn, t), "Mar 31, 2024 20:05");
  EXPECT_EQ(DSDateFormat::fullDateTime(kEn, std::nullopt), "");
  EXPECT_EQ(DSDateFormat::captureHeader(kEn, t), "Sun, Mar 31");
  EXPECT_EQ(DSDateFormat::fullDateTime(Locale{"de"}, t), "31. März 2024 20:05");
  EXPECT_EQ(DSDateFormat::fullDateTime(Locale{"zh"}, t), "2024年3月31日 20:05");
  // Simplified and Traditional Chinese write the weekday differently.
  EXPECT_EQ(DSDateFormat::captureHeader(Locale{"zh"}, t), "3月31日周日");
  // Traditional Chinese puts a space before the weekday and writes it with 週 rather than 周.
  EXPECT_EQ(DSDateFormat::captureHeader(Locale{"zh", "Hant"}, t), "3月31日 週日");
}

TEST(DateFormatTest, FollowsTheProcessZoneAndKeepsIcuLocale) {
  const std::string icuLocaleBefore = icu::Locale::getDefault().getName();
  // Berlin is two hours ahead of UTC in June, so this instant reads 12:00 there.
  const DateTime instant = DateTime::inUtc(1718445600LL * 1000000);  // 2024-06-15 10:00 UTC
  EXPECT_EQ(DSDateFormat::fullDateTime(kEn, instant), "Jun 15, 2024 12:00");

  const char* env = std::getenv("TZ");
  // TZ is saved and put back afterwards so the tests that follow run under Berlin again.
  const std::optional<std::string> saved = env ? std::optional<std::string>(env) : std::nullopt;
  // Tokyo is UTC+9, so the same instant reads 19:00 on 15 June.
  setenv("TZ", "Asia/Tokyo", 1);
  EXPECT_EQ(DSDateFormat::fullDateTime(kEn, instant), "Jun 15, 2024 19:00");
  // The calendar of "today" and the clock agree on the zone.
  EXPECT_EQ(DSDateFormat::memoTimestamp(kEn, instant, fixedNow(DateTime::local(instant.micros + 5 * 3600000000LL))),
            "Yesterday 19:00");
  if (saved)
    setenv("TZ", saved->c_str(), 1);
  else
    unsetenv("TZ");
  EXPECT_EQ(DSDateFormat::fullDateTime(kEn, instant), "Jun 15, 2024 12:00");

  // Formatting in German must leave ICU's process default locale untouched, as the next line
  // checks.
  DSDateFormat::fullDateTime(Locale{"de"}, instant);
  EXPECT_EQ(icu::Locale::getDefault().getName(), icuLocaleBefore);
}

TEST(DateFormatTest, CompactDotDate) {
  EXPECT_EQ(DSDateFormat::compactDotDate(at(2024, 3, 5, 23, 59)), "2024.03.05");
  EXPECT_EQ(DSDateFormat::compactDotDate(at(1999, 12, 31, 0, 0)), "1999.12.31");
  EXPECT_EQ(DSDateFormat::compactDotDate(std::nullopt), "");
}

TEST(DateFormatTest, AnnotationDeltaTexts) {
  const S s;
  struct Case {
    AnnotationDelta delta;
    const char* expected;
  };
  const Case cases[] = {
      {AnnotationDelta::sameDay(), "Same day"},
      {AnnotationDelta::days(1), "1 day later"},
      {AnnotationDelta::days(6), "6 days later"},
      {AnnotationDelta::weeks(1), "1 week later"},
      {AnnotationDelta::weeks(2), "2 weeks later"},  // the half-month text
      {AnnotationDelta::weeks(3), "3 weeks later"},
      {AnnotationDelta::months(1), "1 month later"},
      {AnnotationDelta::months(11), "11 months later"},
      {AnnotationDelta::years(2), "2 years later"},
      {AnnotationDelta::yearsMonths(1, 1), "1 year 1 month later"},
      {AnnotationDelta::yearsMonths(3, 7), "3 years 7 months later"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delta.toString());
    // The strings come from a default S, whose texts the expected values are in English.
    EXPECT_EQ(DSDateFormat::formatAnnotationDelta(s, c.delta), c.expected);
  }
}

TEST(DateFormatTest, AnnotationDeltaBetweenTimes) {
  const S s;
  const DateTime root = at(2024, 3, 1, 22, 0);
  // Either time missing gives an empty text.
  EXPECT_EQ(DSDateFormat::annotationDeltaBetween(s, std::nullopt, root), "");
  EXPECT_EQ(DSDateFormat::annotationDeltaBetween(s, root, std::nullopt), "");
  EXPECT_EQ(DSDateFormat::annotationDeltaBetween(s, root, at(2024, 3, 1, 23, 0)), "Same day");
  // Midnight is crossed three times between 1 March 22:00 and 4 March 01:00, though only 51 hours
  // pass, so the delta is three days.
  EXPECT_EQ(DSDateFormat::annotationDeltaBetween(s, root, at(2024, 3, 4, 1, 0)), "3 days later");
  // The fifteen days to 16 March read as two weeks.
  EXPECT_EQ(DSDateFormat::annotationDeltaBetween(s, root, at(2024, 3, 16, 9, 0)), "2 weeks later");
}

// The singleton takes milliseconds as an integer, a double, a QDateTime or an ISO string; an empty
// value, a null and a number too large for a date give an empty string.
TEST(DateFormatTest, QmlSingletonTakesDatesNumbersStampsAndNone) {
  DateFormat format{ProviderToken{}};
  const DateTime t = at(2024, 3, 31, 20, 5);
  const qint64 millis = t.micros / 1000;
  EXPECT_EQ(format.fullDateTime(QVariant(millis)), "Mar 31, 2024 20:05");
  EXPECT_EQ(format.fullDateTime(QVariant(double(millis))), "Mar 31, 2024 20:05");
  EXPECT_EQ(format.fullDateTime(QVariant(QDateTime::fromMSecsSinceEpoch(millis))), "Mar 31, 2024 20:05");
  EXPECT_EQ(format.fullDateTime(QVariant(QStringLiteral("2024-03-31T20:05:00.000000"))), "Mar 31, 2024 20:05");
  EXPECT_EQ(format.fullDateTime(QVariant()), "");
  EXPECT_EQ(format.fullDateTime(QVariant::fromValue(nullptr)), "");
  EXPECT_EQ(format.captureHeader(QVariant()), "");
  EXPECT_EQ(format.fullDateTime(QVariant(1e300)), "");

  EXPECT_EQ(format.localeName(), "en");
  // zh_Hant maps to zh_TW, whose grouping is still the comma of 12,345.
  format.setLocale(QStringLiteral("zh_Hant"));
  EXPECT_EQ(format.intlLocale(), "zh_TW");
  EXPECT_EQ(format.count(12345), "12,345");
  format.setLocale(QStringLiteral("pt_BR"));
  EXPECT_EQ(format.intlLocale(), "pt_BR");
  // pt_BR writes the decimal with a comma.
  EXPECT_EQ(format.fileSize(1536), "1,5 KB");
}

TEST(DateFormatTest, QmlSingletonIsTheAppInstance) {
  ScopedProviderScope scope;
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  QQmlComponent component(&engine);
  // The comma expression reads DateFormat.locale only so the binding depends on it and runs again
  // once onCompleted sets German; its value is the fileSize call.
  component.setData(R"(
    import QtQml
    import Velmor
    QtObject {
      Component.onCompleted: DateFormat.setLocale("de")
      property string size: DateFormat.locale, DateFormat.fileSize(1536)
      property QtObject df: DateFormat
    }
  )",
                    QUrl());
  std::unique_ptr<QObject> object(component.create());
  ASSERT_TRUE(object) << component.errorString().toStdString();
  EXPECT_EQ(object->property("size").toString(), "1,5 KB");
  // QML gets the very object held by the current provider scope, so a locale set from QML is seen
  // from C++.
  EXPECT_EQ(object->property("df").value<QObject*>(), &ProviderScope::current().get<DateFormat>());
  EXPECT_EQ(ProviderScope::current().get<DateFormat>().localeName(), "de");
}

TEST(DateFormatTest, SkeletonsTakeTheLocalesOwnPattern) {
  const DateTime t = at(2025, 3, 5, 9, 4);
  // As literal patterns these would read "2025Mar5" and "94".
  EXPECT_EQ(DSDateFormat::withSkeleton("en", "yMMMd", t), "Mar 5, 2025");
  EXPECT_EQ(DSDateFormat::withSkeleton("en", "Hm", t), "09:04");
  EXPECT_EQ(DSDateFormat::withSkeleton("de", "yMMMd", t), "5. März 2025");
  EXPECT_EQ(DSDateFormat::withSkeleton("en", "Hm", std::nullopt), "");
}

}  // namespace
}  // namespace velmor::app
