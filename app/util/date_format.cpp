/*
 * Formats dates, counts and file sizes with ICU. Every date goes through formatDate, which under
 * one mutex first brings the C library's local time and ICU's default zone in line with TZ, then
 * formats with a SimpleDateFormat cached per locale code and skeleton or pattern, built on first
 * use. The public helpers turn an optional time into local time, return "" for none and choose the
 * skeletons; memoTimestamp picks its wording by counting calendar days with civilDay. Counts and
 * sizes use ICU's number formatter in the code intlLocale gives, and annotation deltas become
 * catalogue texts.
 */
#include "util/date_format.h"

#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cfloat>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "l10n/intl/locale_names.h"
#include "l10n/intl/messages_all.h"
#include "l10n/intl/number_text.h"

namespace velmor::app {
namespace {

// Only ASCII letters change; all other bytes, such as those of UTF-8 sequences, pass through.
std::string asciiLower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string asciiUpper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

// Turns an ICU error into an exception naming the step and ICU's error code; warnings pass, since
// U_FAILURE is false for them.
void check(UErrorCode status, const char* what) {
  if (U_FAILURE(status)) throw std::runtime_error(std::string(what) + ": " + u_errorName(status));
}

// Date formatters are costly to build (the pattern generator loads the
// locale's CLDR data), so they are kept per locale and pattern. They capture
// ICU's default zone when built, hence the cache goes whenever the zone does.
struct FormatterCache {
  std::mutex mutex;
  // False until the first sync, so the first call syncs even when TZ is unset and tz is still
  // none.
  bool zoneSynced = false;
  // TZ as read at the last sync; none stands for unset, which differs from an empty TZ.
  std::optional<std::string> tz;
  std::map<std::pair<std::string, std::string>, std::unique_ptr<icu::SimpleDateFormat>> formatters;
};

FormatterCache& cache() {
  static FormatterCache c;
  return c;
}

void followHostTimeZoneLocked(FormatterCache& c) {
  const char* env = std::getenv("TZ");
  std::optional<std::string> tz = env ? std::optional<std::string>(env) : std::nullopt;
  // Nothing to do when TZ reads exactly as it did at the last sync.
  if (c.zoneSynced && tz == c.tz) return;
  ::tzset();
  // tzset runs first so the C library's local time reads the new TZ, then ICU's default zone is
  // taken from the host; the cached formatters hold the old zone, so they are all dropped.
  icu::TimeZone::adoptDefault(icu::TimeZone::detectHostTimeZone());
  c.formatters.clear();
  c.tz = std::move(tz);
  c.zoneSynced = true;
}

enum class Spec { skeleton, pattern };

std::string formatDate(const std::string& localeCode, Spec kind, const char* spec, const DateTime& time) {
  FormatterCache& c = cache();
  // The lock spans lookup, build and format, so a zone change from another thread cannot clear a
  // formatter while it is formatting.
  std::lock_guard lock(c.mutex);
  followHostTimeZoneLocked(c);
  // The "s:" or "p:" tag keeps the same text used as skeleton and as pattern in separate
  // formatters, e.g. "Hm" in both roles.
  auto key = std::make_pair(localeCode, std::string(kind == Spec::skeleton ? "s:" : "p:") + spec);
  auto it = c.formatters.find(key);
  if (it == c.formatters.end()) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(localeCode.c_str());
    icu::UnicodeString pattern = icu::UnicodeString::fromUTF8(spec);
    // A skeleton first goes through the locale's pattern generator; a pattern is used as written.
    if (kind == Spec::skeleton) {
      std::unique_ptr<icu::DateTimePatternGenerator> generator(
          icu::DateTimePatternGenerator::createInstance(locale, status));
      check(status, "date pattern generator");
      pattern = generator->getBestPattern(pattern, status);
      check(status, "date skeleton");
    }
    auto formatter = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    check(status, "date format");
    // Stamps are proleptic Gregorian; ICU's calendar would count the days
    // before 15 October 1582 in the Julian calendar.
    std::unique_ptr<icu::Calendar> calendar(formatter->getCalendar()->clone());
    // Only a Gregorian calendar gets its change date moved to -DBL_MAX; any other calendar stays
    // as the formatter built it.
    if (auto* gregorian = dynamic_cast<icu::GregorianCalendar*>(calendar.get())) {
      gregorian->setGregorianChange(-DBL_MAX, status);
      check(status, "date calendar");
      formatter->adoptCalendar(calendar.release());
    }
    it = c.formatters.emplace(std::move(key), std::move(formatter)).first;
  }
  icu::UnicodeString out;
  // The DateTime's milliseconds become ICU's UDate, which counts milliseconds since the epoch as a
  // double.
  it->second->format(static_cast<UDate>(time.millis()), out);
  return utf8(out);
}

std::string skeleton(const Locale& locale, const char* skeleton, const DateTime& time) {
  return formatDate(DSDateFormat::intlLocale(locale), Spec::skeleton, skeleton, time);
}

// Halves round up, away from zero, as the decimal pattern does (1280 bytes
// give 1.3 KB, not the even 1.2).
std::string fixed(const Locale& locale, double value, int fractionDigits) {
  UErrorCode status = U_ZERO_ERROR;
  auto number = intl::numberFormatter(DSDateFormat::intlLocale(locale))
                    .precision(icu::number::Precision::fixedFraction(fractionDigits))
                    .roundingMode(UNUM_ROUND_HALFUP)
                    .formatDouble(value, status);
  check(status, "number format");
  return intl::numberText(number);
}

// Days since 1970-01-01 of a proleptic Gregorian date, for any int year (the
// standard library's calendar types stop at year 32767).
std::int64_t civilDay(const CalendarFields& f) {
  // Years start on 1 March so the leap day ends a year; y - 399 makes the division by 400 round
  // down for negative years, and each 400-year era has 146097 days. 1970-01-01 traces to y 1969,
  // era 4, yearOfEra 369, dayOfYear 306, dayOfEra 135080, and 4 * 146097 + 135080 = 719468, hence
  // 0.
  const std::int64_t y = static_cast<std::int64_t>(f.year) - (f.month <= 2 ? 1 : 0);
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yearOfEra = y - era * 400;
  const std::int64_t m = f.month;
  // Months count from March as 0: (153 * m' + 2) / 5 is the number of days before month m', e.g.
  // January (m' 10) gives 1532 / 5 = 306.
  const std::int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + f.day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

}  // namespace

void DSDateFormat::followHostTimeZone() {
  FormatterCache& c = cache();
  std::lock_guard lock(c.mutex);
  followHostTimeZoneLocked(c);
}

std::string DSDateFormat::intlLocale(const std::optional<Locale>& locale) {
  // No locale, or one with no language, formats as "en".
  if (!locale || locale->languageCode.empty()) return "en";
  const std::string language = intl::currentLanguageCode(asciiLower(locale->languageCode));
  const std::string region = locale->countryCode && !locale->countryCode->empty()
                                 ? intl::currentCountryCode(asciiUpper(*locale->countryCode))
                                 : std::string();
  if (language == "zh") {
    // The region is compared after upper-casing and mapping, so "tw" counts as TW; "zh" with
    // region SG and no script gives "zh_CN".
    const bool traditional = (locale->scriptCode && asciiLower(*locale->scriptCode) == "hant") || region == "TW" ||
                             region == "HK" || region == "MO";
    return traditional ? "zh_TW" : "zh_CN";
  }
  // For example language "de" with region "AT" gives "de_AT", and a language without a region
  // stays alone.
  return region.empty() ? language : language + "_" + region;
}

std::string DSDateFormat::count(const Locale& locale, std::int64_t value) {
  return intl::groupedInteger(intlLocale(locale), value);
}

std::string DSDateFormat::withPattern(const std::string& localeCode, const char* pattern,
                                      const std::optional<DateTime>& time) {
  // The formatter gets the time in local form; a missing time gives "" before any ICU work.
  if (!time) return {};
  return formatDate(localeCode, Spec::pattern, pattern, time->toLocal());
}

std::string DSDateFormat::withSkeleton(const std::string& localeCode, const char* skeleton,
                                       const std::optional<DateTime>& time) {
  if (!time) return {};
  return formatDate(localeCode, Spec::skeleton, skeleton, time->toLocal());
}

std::string DSDateFormat::compactDotDate(const std::optional<DateTime>& time) {
  if (!time) return {};
  // This takes no locale, so it formats in the catalogue's default locale.
  return formatDate(intl::defaultLocale(), Spec::pattern, "yyyy.MM.dd", time->toLocal());
}

std::string DSDateFormat::yearMonthDay(const Locale& locale, const std::optional<DateTime>& time) {
  if (!time) return {};
  return skeleton(locale, "yMMMd", time->toLocal());
}

std::string DSDateFormat::fullDateTime(const Locale& locale, const std::optional<DateTime>& time) {
  if (!time) return {};
  const DateTime t = time->toLocal();
  // Date and clock are formatted separately from the same local time and joined with a blank.
  return skeleton(locale, "yMMMd", t) + " " + skeleton(locale, "Hm", t);
}

std::string DSDateFormat::captureHeader(const Locale& locale, const DateTime& time) {
  return skeleton(locale, "MMMEd", time.toLocal());
}

std::string DSDateFormat::fileSize(std::int64_t bytes, const Locale& locale) {
  // Below 1024 bytes, negatives included, the plain grouped integer; from 1024 to 1,048,575 in KB
  // with one digit; from 1,048,576 in MB with two, 1024 being the step throughout.
  if (bytes < 1024) return count(locale, bytes) + " B";
  if (bytes < 1024 * 1024) return fixed(locale, static_cast<double>(bytes) / 1024.0, 1) + " KB";
  return fixed(locale, static_cast<double>(bytes) / (1024.0 * 1024.0), 2) + " MB";
}

std::string DSDateFormat::memoTimestamp(const Locale& locale, const std::optional<DateTime>& time, const Clock& now) {
  if (!time) return {};
  followHostTimeZone();  // the local calendar below too
  const DateTime t = time->toLocal();
  const CalendarFields when = t.localFields();
  // now() is read in the same local calendar as the time, since the zone was synced just above.
  const CalendarFields today = localFieldsOf(now());
  // Calendar dates, not 24-hour spans: across a daylight-saving change the
  // day before today is 23 or 25 hours long and must still be "yesterday".
  const std::int64_t days = civilDay(today) - civilDay(when);
  const S s;
  // Example: a time at 23:30 yesterday with now at 00:10 gives days 1, though only 40 minutes
  // apart. A future time gives a negative count and falls through to the year test.
  if (days == 0) return std::string(s.date_today()) + " " + skeleton(locale, "Hm", t);
  if (days == 1) return std::string(s.date_yesterday()) + " " + skeleton(locale, "Hm", t);
  // Another calendar year drops the clock and shows the full date alone.
  if (when.year != today.year) return skeleton(locale, "yMMMd", t);
  // Same year and at least two days back, or any day ahead: month and day, a blank, then the
  // clock.
  return skeleton(locale, "MMMd", t) + " " + skeleton(locale, "Hm", t);
}

std::string DSDateFormat::annotationDeltaBetween(const S& s, const std::optional<DateTime>& from,
                                                 const std::optional<DateTime>& to) {
  if (!from || !to) return {};
  return formatAnnotationDelta(s, connect::AnnotationDelta::between(from->toLocal(), to->toLocal()));
}

std::string DSDateFormat::formatAnnotationDelta(const S& s, const connect::AnnotationDelta& delta) {
  using Kind = connect::AnnotationDeltaKind;
  switch (delta.kind) {
    case Kind::sameDay:
      return std::string(s.annotation_delta_same_day());
    case Kind::days:
      return s.annotation_delta_days(delta.amount);
    case Kind::weeks:
      // Exactly two weeks reads as the half-month text instead of the weeks text.
      return delta.amount == 2 ? std::string(s.annotation_delta_half_month()) : s.annotation_delta_weeks(delta.amount);
    case Kind::months:
      return s.annotation_delta_months(delta.amount);
    case Kind::years:
      return s.annotation_delta_years(delta.amount);
    case Kind::yearsMonths:
      // Years and months are each rendered as their own unit text, then joined by the years-months
      // message.
      return s.annotation_delta_years_months(s.annotation_unit_years(delta.amount),
                                             s.annotation_unit_months(delta.remainderMonths));
  }
  // Reached only for a kind value outside the listed cases; it gives "".
  return {};
}

}  // namespace velmor::app
