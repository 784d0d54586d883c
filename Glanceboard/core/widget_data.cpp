/*
 * Gives the desktop widget its data: a random past dot from the store database, its date label and
 * link, localized texts and the instant the entry renews. Provider opens the database read-only
 * through SQLiteConnect for every entry. randomMemo filters rows by the columns the schema has,
 * samples one row in a single pass and reads it back by rowid, and displayDate turns its stored
 * creation time into a label. When the file cannot be opened or fewer than nine dots qualify, the
 * entry carries the default texts.
 */
#include "core/widget_data.h"

#include <sqlite3.h>
#include <unicode/brkiter.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "base/date_time.h"
#include "base/iso_date_time.h"

namespace velmor::glanceboard {

namespace {

// The language is the part before the first "_", "-", "." or "@": "en_GB.UTF-8" gives "en", a
// locale with none of them is its own language, and an empty locale gives "".
std::string languageOf(std::string_view locale) {
  const auto end = locale.find_first_of("_-.@");
  return std::string(locale.substr(0, end));
}

using Table = std::map<std::string_view, std::string_view>;

// The widget's own string table. Languages without a table use English.
const std::map<std::string_view, Table>& tables() {
  // Built on the first call; a function-local static is initialized only once, even across
  // threads.
  static const std::map<std::string_view, Table> all = {
      {"en",
       {{"thoughts_none", "Capture a few more dots and they will come back to you here."},
        {"previous_thoughts", "From your past"},
        {"widget_description", "A random dot from your past, renewed every day."},
        {"lock_widget_title", "velmor"},
        {"lock_widget_desc", "A past dot or a quick new one on your desktop."},
        {"widget_new_button", "New Dot"}}},
      {"de",
       {{"thoughts_none", "Halte noch ein paar Gedanken fest, dann kehren sie hier zu dir zurück."},
        {"previous_thoughts", "Aus deiner Vergangenheit"},
        {"widget_description", "Ein zufälliger Gedanke aus deiner Vergangenheit, jeden Tag neu."},
        {"lock_widget_title", "velmor"},
        {"lock_widget_desc", "Ein früherer Gedanke oder schnell ein neuer."},
        {"widget_new_button", "Neuer Gedanke"}}},
  };
  return all;
}

// Owns a prepared statement and finalizes it when destroyed; a statement that failed to prepare
// leaves stmt null, so step() reports no row instead of calling SQLite.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement(sqlite3* db, const std::string& sql) {
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      // sqlite3_finalize on a null statement does nothing, so this is harmless when prepare set
      // none.
      sqlite3_finalize(stmt);
      stmt = nullptr;
    }
  }
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool step() { return stmt && sqlite3_step(stmt) == SQLITE_ROW; }
  std::string text(int column) {
    const auto* p = sqlite3_column_text(stmt, column);
    // The size comes from sqlite3_column_bytes, read after sqlite3_column_text in the order SQLite
    // asks for, so the text keeps its exact length; a NULL column reads as an empty string.
    return p ? std::string(reinterpret_cast<const char*>(p), sqlite3_column_bytes(stmt, column)) : std::string();
  }
};

// The instant of a stored creation time, or none. The widget reads fewer
// forms than the store: an internet date-time with a zone ("T", seconds, any
// fraction, "Z", "z" or "+HH:MM"), or local time in one of the patterns
// "yyyy-MM-dd'T'HH:mm:ss[.SSS|.SSSSSS]", "yyyy-MM-dd HH:mm[:ss]".
std::optional<std::int64_t> parseStored(std::string_view text) {
  std::string upper;
  // Only a final lowercase "z" becomes "Z"; the copy lives in upper, which text then views, so
  // upper must outlive the scan.
  if (!text.empty() && text.back() == 'z') {
    upper.assign(text);
    upper.back() = 'Z';
    text = upper;
  }
  const auto scan = scanIsoDateTime(text);
  // Basic dates ("20240501T083000"), expanded years ("+2024", "02024"), basic times ("0830") and
  // stamps without minutes are refused before the zone is looked at.
  if (!scan || scan->basicDate || scan->expandedYear || scan->basicTime || !scan->hasMinutes) return std::nullopt;
  switch (scan->zone) {
    case IsoDateTime::Zone::utc:
    case IsoDateTime::Zone::offset:
      // A zoned stamp needs the "T" separator and seconds, and an offset must read "+HH:MM", so
      // "+0400" and "+04" fail.
      if (scan->timeSeparator != 'T' || !scan->hasSeconds) return std::nullopt;
      if (scan->zone == IsoDateTime::Zone::offset && !scan->offsetExtended) return std::nullopt;
      break;
    case IsoDateTime::Zone::none:
      if (scan->timeSeparator == 'T') {
        // A local stamp with "T" needs seconds and a fraction of 0, 3 or 6 digits; with a space it
        // may drop seconds but takes no fraction, as in "2024-05-01 08:30".
        if (!scan->hasSeconds ||
            (scan->fractionDigits != 0 && scan->fractionDigits != 3 && scan->fractionDigits != 6)) {
          return std::nullopt;
        }
      } else if (scan->timeSeparator != ' ' || scan->fractionDigits != 0) {
        return std::nullopt;
      }
      break;
  }
  return isoInstantMicros(*scan);
}

}  // namespace

std::string widgetText(std::string_view key, std::string_view locale) {
  const auto& all = tables();
  auto table = all.find(languageOf(locale));
  // An unknown language falls back to English, and a key missing from the table comes back as the
  // key itself.
  if (table == all.end()) table = all.find("en");
  const auto text = table->second.find(key);
  return text == table->second.end() ? std::string(key) : std::string(text->second);
}

bool isValidUrl(std::string_view text) {
  static constexpr std::string_view allowed =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._~:/?#[]@!$&'()*+,;=%";
  int hashes = 0;
  // Each character must be in allowed, a second "#" fails, and a "%" needs two hex digits after
  // it: "50%20off" passes, "50%zz" and a trailing "%2" fail.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (allowed.find(c) == std::string_view::npos) return false;
    if (c == '#' && ++hashes > 1) return false;
    if (c == '%') {
      if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
          !std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
        return false;
      }
    }
  }
  // An empty text fails only here, after an empty loop.
  return !text.empty();
}

std::string SimpleEntry::linkURL() const {
  if (!id.empty()) {
    const std::string link = "dovirizidi://id=" + id;
    // Only an id that keeps the link valid opens the dot; with no id, or one that breaks the link,
    // the link opens a new dot.
    if (isValidUrl(link)) return link;
  }
  return "velmor://new";
}

std::string displayDate(std::string_view stored, std::string_view locale) {
  const auto micros = parseStored(stored);
  if (!micros) return {};
  // English locales get the ICU pattern in their own locale, "May 01, 2024 08:30"; other
  // languages, and an ICU failure, fall through to the numeric form.
  if (languageOf(locale) == "en") {
    UErrorCode status = U_ZERO_ERROR;
    const std::string name(locale);
    icu::SimpleDateFormat format(icu::UnicodeString(u"MMM dd, yyyy HH:mm"), icu::Locale(name.c_str()), status);
    if (U_SUCCESS(status)) {
      icu::UnicodeString out;
      // UDate counts milliseconds, so the stored microseconds are divided by 1000.
      format.format(static_cast<UDate>(*micros / 1000), out);
      std::string utf8;
      out.toUTF8String(utf8);
      return utf8;
    }
  }
  const CalendarFields f = localFieldsOf(*micros);
  char text[48];
  // The numeric label is in local time: "2024.05.01 08:30".
  std::snprintf(text, sizeof text, "%04d.%02d.%02d %02d:%02d", f.year, f.month, f.day, f.hour, f.minute);
  return text;
}

std::string shortDateLabel(std::string_view label) {
  // Labels without "." are returned whole, so the English form is never cut.
  if (label.find('.') == std::string_view::npos) return std::string(label);
  const icu::UnicodeString text =
      icu::UnicodeString::fromUTF8(icu::StringPiece(label.data(), static_cast<int32_t>(label.size())));
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> chars(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status)) return std::string(label);
  chars->setText(text);
  int count = 0;
  int32_t tenth = -1;
  // Counts user-perceived characters through a character break iterator, not bytes or UTF-16
  // units, and records where the tenth one ends.
  for (int32_t end = chars->next(); end != icu::BreakIterator::DONE; end = chars->next()) {
    if (++count == 10) tenth = end;
  }
  // Nine or fewer characters return early, exactly ten keep everything, and only longer labels
  // lose their tail: "2024.05.01 08:30" gives "2024.05.01".
  if (count <= 9 || tenth < 0) return std::string(label);
  std::string out;
  text.tempSubString(0, tenth).toUTF8String(out);
  return out;
}

std::optional<SQLiteConnect> SQLiteConnect::open(const std::string& path) {
  sqlite3* db = nullptr;
  // Read-only, no create flag: a missing file stays missing.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK) {
    // sqlite3_open_v2 can hand back a handle even when it fails, so it is closed here; closing
    // null does nothing.
    sqlite3_close(db);
    return std::nullopt;
  }
  return SQLiteConnect(db);
}

// The moved-from connection gives up its handle, so the handle is closed only once.
SQLiteConnect::SQLiteConnect(SQLiteConnect&& other) noexcept : db_(other.db_) { other.db_ = nullptr; }

SQLiteConnect::~SQLiteConnect() { sqlite3_close(static_cast<sqlite3*>(db_)); }

bool SQLiteConnect::hasColumn(std::string_view name) const {
  Statement info(static_cast<sqlite3*>(db_), "PRAGMA table_info(MemoTable);");
  while (info.step()) {
    if (info.text(1) == name) return true;
  }
  return false;
}

SQLiteConnect::Pick SQLiteConnect::randomMemo(std::string_view locale) const {
  // The default pick, with no id, the none text as content and the past heading as label; every
  // early return hands this back.
  Pick pick{"", widgetText("thoughts_none", locale), widgetText("previous_thoughts", locale)};
  std::vector<std::string> conditions;
  if (hasColumn("deleteTime")) conditions.emplace_back("deleteTime IS NULL");
  if (hasColumn("parentId")) conditions.emplace_back("parentId IS NULL");
  std::string filter;
  // With both columns the filter reads " WHERE deleteTime IS NULL AND parentId IS NULL", which
  // leaves out trashed dots and dots with a parent; an older schema filters only by the columns it
  // has.
  for (std::size_t i = 0; i < conditions.size(); ++i) filter += (i == 0 ? " WHERE " : " AND ") + conditions[i];

  auto* db = static_cast<sqlite3*>(db_);
  // One pass counts the qualifying dots and keeps one of them, each with the
  // same chance (reservoir sampling): the choice of ORDER BY RANDOM() LIMIT 1
  // without a random key per row and a second scan.
  Statement scan(db, "SELECT rowid FROM MemoTable" + filter + ";");
  // Without a MemoTable the scan fails to prepare and ends here.
  if (!scan.stmt) return pick;
  std::uint64_t seed = 0;
  // Seeded from SQLite's randomness, so each call can pick a different dot.
  sqlite3_randomness(sizeof seed, &seed);
  std::mt19937_64 random(seed);
  std::int64_t qualifying = 0;
  sqlite3_int64 chosen = 0;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(scan.stmt)) == SQLITE_ROW) {
    ++qualifying;
    // Row k replaces the choice with chance 1/k. With three rows, the third is kept with 1/3, the
    // second with 1/2·2/3 = 1/3, and the first with 1·1/2·2/3 = 1/3.
    if (random() % static_cast<std::uint64_t>(qualifying) == 0) chosen = sqlite3_column_int64(scan.stmt, 0);
  }
  // A scan that ended in an error, or fewer than 9 qualifying dots, gives the default pick.
  if (rc != SQLITE_DONE || qualifying < 9) return pick;
  Statement row(db, "SELECT id, content, createTime FROM MemoTable WHERE rowid = ?;");
  if (!row.stmt) return pick;
  sqlite3_bind_int64(row.stmt, 1, chosen);
  // A row deleted since the scan: the default texts, as for any failed
  // statement.
  if (!row.step()) return pick;
  // NULL columns read as empty texts, and a creation time displayDate cannot read gives an empty
  // label.
  return {row.text(0), row.text(1), displayDate(row.text(2), locale)};
}

std::string storeFile(const std::string& container) { return container + "/Velmor.db"; }

// The placeholder shows the provider's default content, with no id.
SimpleEntry Provider::placeholder(std::int64_t now) const {
  return {now, defaultContent_, "", widgetText("previous_thoughts", locale_)};
}

SimpleEntry Provider::loadEntry(std::int64_t now) const {
  // The database is opened again for each entry and closed when db leaves scope; a missing or
  // unopenable file gives the default texts.
  if (auto db = SQLiteConnect::open(database_)) {
    auto pick = db->randomMemo(locale_);
    return {now, std::move(pick.content), std::move(pick.id), std::move(pick.label)};
  }
  return {now, widgetText("thoughts_none", locale_), "", widgetText("previous_thoughts", locale_)};
}

Provider::Timeline Provider::timeline(std::int64_t now) const { return {loadEntry(now), renewalInstant(now)}; }

std::int64_t renewalInstant(std::int64_t now) {
  // One day in microseconds.
  constexpr std::int64_t kDay = 86'400LL * 1'000'000LL;
  CalendarFields f = localFieldsOf(now);
  // Local midnight of now's day; if those fields cannot be turned back into an instant, now itself
  // serves as the start.
  f.hour = f.minute = f.second = f.micros = 0;
  std::int64_t start = now;
  if (!localToMicros(f, start)) start = now;
  // This is 24 hours after the day's start: 01:00 the next day on a 23-hour day, 23:00 the same
  // day on a 25-hour day.
  const std::int64_t renewal = start + kDay;
  if (renewal > now) return renewal;
  // The last hour of a 25-hour day: the next local midnight.
  f.day += 1;
  std::int64_t midnight = 0;
  if (localToMicros(f, midnight) && midnight > now) return midnight;
  // If neither instant lies after now, the renewal is a plain day from now.
  return now + kDay;
}

}  // namespace velmor::glanceboard
