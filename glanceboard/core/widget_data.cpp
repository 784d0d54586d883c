#include "glanceboard/core/widget_data.h"

#include <sqlite3.h>
#include <unicode/brkiter.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "base/date_time.h"
#include "base/file_ops.h"
#include "base/iso_date_time.h"

namespace velmor::glanceboard {

namespace {

std::string languageOf(std::string_view locale) {
  const auto end = locale.find_first_of("_-.@");
  return std::string(locale.substr(0, end));
}

bool isBusy(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

}  // namespace

struct SQLiteConnect::State {
  sqlite3* db = nullptr;
  Deadline deadline;
  bool busy = false;  // a statement met a busy or locked database

  bool pastDeadline() const { return std::chrono::steady_clock::now() >= deadline; }
};

namespace {

using State = SQLiteConnect::State;

// SQLite's busy handler: wait a little while the deadline allows.
int waitWhileBusy(void* state, int) {
  if (static_cast<State*>(state)->pastDeadline()) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return 1;
}

// SQLite's progress handler: a query still running at the deadline is
// interrupted (a view over an endless recursive query never ends by itself).
int interruptPastDeadline(void* state) { return static_cast<State*>(state)->pastDeadline() ? 1 : 0; }

constexpr int kProgressSteps = 1000;  // virtual machine steps between two looks at the clock

struct Statement {
  State& state;
  sqlite3_stmt* stmt = nullptr;
  Statement(State& s, const std::string& sql) : state(s) {
    const int rc = sqlite3_prepare_v2(state.db, sql.c_str(), -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
      state.busy = state.busy || isBusy(rc);
      sqlite3_finalize(stmt);
      stmt = nullptr;
    }
  }
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  // SQLITE_ROW, SQLITE_DONE or an error; a busy or locked one is noted.
  int stepCode() {
    if (!stmt) return SQLITE_ERROR;
    const int rc = sqlite3_step(stmt);
    state.busy = state.busy || isBusy(rc);
    return rc;
  }
  bool step() { return stepCode() == SQLITE_ROW; }
  std::string text(int column) {
    const auto* p = sqlite3_column_text(stmt, column);
    return p ? std::string(reinterpret_cast<const char*>(p), sqlite3_column_bytes(stmt, column)) : std::string();
  }
};

// The instant of a stored creation time, or none. The widget reads fewer
// forms than the store: an internet date-time with a zone ("T", seconds, any
// fraction, "Z", "z" or "+HH:MM"), or local time in one of the patterns
// "yyyy-MM-dd'T'HH:mm:ss[.SSS|.SSSSSS]", "yyyy-MM-dd HH:mm[:ss]".
std::optional<std::int64_t> parseStored(std::string_view text) {
  std::string upper;
  if (!text.empty() && text.back() == 'z') {
    upper.assign(text);
    upper.back() = 'Z';
    text = upper;
  }
  const auto scan = scanIsoDateTime(text);
  if (!scan || scan->basicDate || scan->expandedYear || scan->basicTime || !scan->hasMinutes) return std::nullopt;
  switch (scan->zone) {
    case IsoDateTime::Zone::utc:
    case IsoDateTime::Zone::offset:
      if (scan->timeSeparator != 'T' || !scan->hasSeconds) return std::nullopt;
      if (scan->zone == IsoDateTime::Zone::offset && !scan->offsetExtended) return std::nullopt;
      break;
    case IsoDateTime::Zone::none:
      if (scan->timeSeparator == 'T') {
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

bool isValidUrl(std::string_view text) {
  static constexpr std::string_view allowed =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._~:/?#[]@!$&'()*+,;=%";
  int hashes = 0;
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
  return !text.empty();
}

std::string SimpleEntry::linkURL() const {
  if (!id.empty()) {
    const std::string link = "dovirizidi://id=" + id;
    if (isValidUrl(link)) return link;
  }
  return "velmor://new";
}

std::string displayDate(std::string_view stored, std::string_view locale) {
  const auto micros = parseStored(stored);
  if (!micros) return {};
  if (languageOf(locale) == "en") {
    UErrorCode status = U_ZERO_ERROR;
    const std::string name(locale);
    icu::SimpleDateFormat format(icu::UnicodeString(u"MMM dd, yyyy HH:mm"), icu::Locale(name.c_str()), status);
    if (U_SUCCESS(status)) {
      icu::UnicodeString out;
      format.format(static_cast<UDate>(*micros / 1000), out);
      std::string utf8;
      out.toUTF8String(utf8);
      return utf8;
    }
  }
  const CalendarFields f = localFieldsOf(*micros);
  char text[48];
  std::snprintf(text, sizeof text, "%04d.%02d.%02d %02d:%02d", f.year, f.month, f.day, f.hour, f.minute);
  return text;
}

std::string shortDateLabel(std::string_view label) {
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
  for (int32_t end = chars->next(); end != icu::BreakIterator::DONE; end = chars->next()) {
    if (++count == 10) tenth = end;
  }
  if (count <= 9 || tenth < 0) return std::string(label);
  std::string out;
  text.tempSubString(0, tenth).toUTF8String(out);
  return out;
}

std::string utf8Prefix(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  // Back from the cut over at most three continuation bytes to the lead byte
  // of the last sequence; keep that sequence only when it ends before the cut.
  std::size_t start = limit;
  while (start > 0 && limit - start < 4 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) --start;
  if (start == 0 || limit - start >= 4) return std::string(text.substr(0, limit));  // not UTF-8: bytes
  const auto lead = static_cast<unsigned char>(text[start - 1]);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  const std::size_t end = start - 1 + length;
  return std::string(text.substr(0, end <= limit ? limit : start - 1));
}

std::optional<SQLiteConnect> SQLiteConnect::open(const std::string& path, Deadline deadline) {
  // SQLite's open would wait on a FIFO at the name for a writer; anything
  // but the app's regular file (a link too) is no store.
  try {
    if (!realFileOps().isRegularFile(path)) return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
  auto state = std::make_unique<State>();
  state->deadline = deadline;
  // Read-only, no create flag: a missing file stays missing.
  if (sqlite3_open_v2(path.c_str(), &state->db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK) {
    sqlite3_close(state->db);
    return std::nullopt;
  }
  sqlite3_busy_handler(state->db, waitWhileBusy, state.get());
  sqlite3_progress_handler(state->db, kProgressSteps, interruptPastDeadline, state.get());
  return SQLiteConnect(std::move(state));
}

SQLiteConnect::SQLiteConnect(std::unique_ptr<State> state) : state_(std::move(state)) {}

SQLiteConnect::SQLiteConnect(SQLiteConnect&& other) noexcept = default;

SQLiteConnect::~SQLiteConnect() {
  if (state_) sqlite3_close(state_->db);
}

bool SQLiteConnect::hasColumn(std::string_view name) const {
  Statement info(*state_, "PRAGMA table_info(MemoTable);");
  while (info.step()) {
    if (info.text(1) == name) return true;
  }
  return false;
}

std::string SQLiteConnect::contentPrefix(std::int64_t rowid) const {
  // The bytes at the start of the value only, however long the dot is.
  sqlite3_blob* blob = nullptr;
  if (sqlite3_blob_open(state_->db, "main", "MemoTable", "content", rowid, 0, &blob) == SQLITE_OK) {
    const auto size = static_cast<std::size_t>(sqlite3_blob_bytes(blob));
    std::string bytes(std::min(size, kContentPrefixBytes + 1), '\0');
    const int rc = sqlite3_blob_read(blob, bytes.data(), static_cast<int>(bytes.size()), 0);
    sqlite3_blob_close(blob);
    if (rc == SQLITE_OK) return utf8Prefix(bytes, kContentPrefixBytes);
  } else {
    sqlite3_blob_close(blob);
  }
  // A NULL or a number, or a MemoTable that is no plain table: SQLite's own
  // prefix of at most as many characters.
  Statement row(*state_, "SELECT substr(content, 1, ?) FROM MemoTable WHERE rowid = ?;");
  if (!row.stmt) return {};
  sqlite3_bind_int64(row.stmt, 1, static_cast<sqlite3_int64>(kContentPrefixBytes));
  sqlite3_bind_int64(row.stmt, 2, rowid);
  return row.step() ? utf8Prefix(row.text(0), kContentPrefixBytes) : std::string();
}

std::optional<SQLiteConnect::Pick> SQLiteConnect::randomMemo(std::string_view locale,
                                                            std::string_view textLocale) const {
  const Pick none{"", widgetText("thoughts_none", textLocale), widgetText("previous_thoughts", textLocale)};
  auto pick = [&]() -> Pick {
    std::vector<std::string> conditions;
    if (hasColumn("deleteTime")) conditions.emplace_back("deleteTime IS NULL");
    if (hasColumn("parentId")) conditions.emplace_back("parentId IS NULL");
    std::string filter;
    for (std::size_t i = 0; i < conditions.size(); ++i) filter += (i == 0 ? " WHERE " : " AND ") + conditions[i];

    // One pass counts the qualifying dots and keeps one of them, each with
    // the same chance (reservoir sampling): the choice of ORDER BY RANDOM()
    // LIMIT 1 without a random key per row and a second scan.
    Statement scan(*state_, "SELECT rowid FROM MemoTable" + filter + ";");
    if (!scan.stmt) return none;
    std::uint64_t seed = 0;
    sqlite3_randomness(sizeof seed, &seed);
    std::mt19937_64 random(seed);
    std::int64_t qualifying = 0;
    sqlite3_int64 chosen = 0;
    int rc = SQLITE_ROW;
    while ((rc = scan.stepCode()) == SQLITE_ROW) {
      ++qualifying;
      if (random() % static_cast<std::uint64_t>(qualifying) == 0) chosen = sqlite3_column_int64(scan.stmt, 0);
    }
    if (rc != SQLITE_DONE || qualifying < 9) return none;
    Statement row(*state_, "SELECT id, createTime FROM MemoTable WHERE rowid = ?;");
    if (!row.stmt) return none;
    sqlite3_bind_int64(row.stmt, 1, chosen);
    // A row deleted since the scan: the default texts, as for any failed
    // statement.
    if (!row.step()) return none;
    return {row.text(0), contentPrefix(chosen), displayDate(row.text(1), locale)};
  };
  Pick result = pick();
  if (state_->busy) return std::nullopt;
  return result;
}

std::string storeFile(const std::string& container) { return container + "/Velmor.db"; }

SimpleEntry Provider::placeholder(std::int64_t now) const {
  return {now, defaultContent_, "", widgetText("previous_thoughts", textLocale_)};
}

SimpleEntry Provider::defaultEntry(std::int64_t now) const {
  return {now, widgetText("thoughts_none", textLocale_), "", widgetText("previous_thoughts", textLocale_)};
}

std::optional<SimpleEntry> Provider::read(std::int64_t now) const {
  const auto deadline = std::chrono::steady_clock::now() + budget_;
  for (;;) {
    auto db = SQLiteConnect::open(database_, deadline);
    if (!db) return defaultEntry(now);
    if (auto pick = db->randomMemo(locale_, textLocale_)) {
      return SimpleEntry{now, std::move(pick->content), std::move(pick->id), std::move(pick->label)};
    }
    // Busy or locked past what SQLite's busy handler covers (a recovery
    // under way, a changed snapshot): again on a new connection, within the
    // budget.
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

SimpleEntry Provider::loadEntry(std::int64_t now) const { return read(now).value_or(defaultEntry(now)); }

Provider::Timeline Provider::timeline(std::int64_t now) const { return {loadEntry(now), renewalInstant(now)}; }

std::int64_t renewalInstant(std::int64_t now) {
  constexpr std::int64_t kDay = 86'400LL * 1'000'000LL;
  CalendarFields f = localFieldsOf(now);
  f.hour = f.minute = f.second = f.micros = 0;
  std::int64_t start = now;
  if (!localToMicros(f, start)) start = now;
  const std::int64_t renewal = start + kDay;
  if (renewal > now) return renewal;
  // The last hour of a 25-hour day: the next local midnight.
  f.day += 1;
  std::int64_t midnight = 0;
  if (localToMicros(f, midnight) && midnight > now) return midnight;
  return now + kDay;
}

}  // namespace velmor::glanceboard
