/*
 * Wraps a SQLite connection: Database prepares, binds and runs statements and turns each failed
 * result into a SqliteError, and Row holds column values under a names list shared by all rows of
 * one query. Prepared statements wait in a small per-connection cache guarded by cacheMutex_;
 * prepare takes one out and release returns it reset, so no two users hold the same statement. The
 * local Statement holder and RowCursor pair prepare in their constructors with release in their
 * destructors. SqliteDatabaseFactory::open vets the path, opens with extended codes and a busy
 * timeout, and makes a new file private.
 */
#include "velmor_data/sqlite_db.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <system_error>

namespace velmor {

namespace {

// Statements kept per connection; the store repeats only a handful, so a
// small cache is enough and bounds the memory of ad-hoc SQL.
constexpr std::size_t kMaxCachedStatements = 64;

// For code 19, message "m" and context "c" this gives "SqliteException(19): m (c)"; an empty
// context drops the parenthesis.
std::string errorText(int code, const std::string& message, const std::string& context) {
  std::string text = "SqliteException(" + std::to_string(code) + "): " + message;
  if (!context.empty()) text += " (" + context + ")";
  return text;
}

// Maps a column's storage class to the matching Value alternative; NULL, and any class not listed,
// become monostate.
Value columnValue(sqlite3_stmt* stmt, int i) {
  switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
      return static_cast<std::int64_t>(sqlite3_column_int64(stmt, i));
    case SQLITE_FLOAT:
      return sqlite3_column_double(stmt, i);
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
      // The byte count, read after the text, sets the length instead of a terminator, so embedded
      // zero bytes are kept.
      const int n = sqlite3_column_bytes(stmt, i);
      return std::string(text ? text : "", static_cast<std::size_t>(n));
    }
    case SQLITE_BLOB: {
      const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, i));
      const int n = sqlite3_column_bytes(stmt, i);
      Blob blob;
      if (data && n > 0) blob.bytes.assign(data, data + n);
      return blob;
    }
    default:
      return std::monostate{};
  }
}

// Built once per query and shared by every Row it yields, so rows hold a pointer rather than their
// own copy of the names.
std::shared_ptr<const Row::Names> columnNames(sqlite3_stmt* stmt) {
  auto names = std::make_shared<Row::Names>();
  const int n = sqlite3_column_count(stmt);
  names->reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const char* name = sqlite3_column_name(stmt, i);
    names->emplace_back(name ? name : "");
  }
  return names;
}

Row readRow(sqlite3_stmt* stmt, const std::shared_ptr<const Row::Names>& names) {
  std::vector<Value> values;
  values.reserve(names->size());
  for (int i = 0; i < static_cast<int>(names->size()); ++i) values.push_back(columnValue(stmt, i));
  return Row(names, std::move(values));
}

}  // namespace

// ---------------------------------------------------------------------------
// Values and rows

std::optional<std::string> textOf(const Value& v) {
  // A double is written in the shortest form that reads back to the same value; a blob's bytes
  // come back as raw text, and only monostate gives nullopt.
  if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&v)) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, *d);
    return std::string(buf, res.ptr);
  }
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  if (const auto* b = std::get_if<Blob>(&v)) return std::string(b->bytes.begin(), b->bytes.end());
  return std::nullopt;
}

Row::Row(std::vector<std::pair<std::string, Value>> cells) {
  auto names = std::make_shared<Names>();
  names->reserve(cells.size());
  values_.reserve(cells.size());
  for (auto& [name, value] : cells) {
    names->push_back(std::move(name));
    values_.push_back(std::move(value));
  }
  names_ = std::move(names);
}

const Value* Row::find(std::string_view name) const {
  const Names& names = *names_;
  // Names and values can differ in length: a cursor's end row has names but no values, so the scan
  // stops at the shorter and finds nothing. With duplicate names the first wins.
  const std::size_t n = std::min(names.size(), values_.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (names[i] == name) return &values_[i];
  }
  return nullptr;
}

void Row::add(std::string name, Value v) {
  // Rows of one query share their names: never change the shared list.
  auto names = std::make_shared<Names>(*names_);
  // Drops names that have no value, so the new name sits at the new value's index; with three
  // names and no values it lands at index 0.
  names->resize(values_.size());
  names->push_back(std::move(name));
  names_ = std::move(names);
  values_.push_back(std::move(v));
}

// ---------------------------------------------------------------------------
// Errors

SqliteError::SqliteError(int code, int extendedCode, std::string message, std::string context)
    : std::runtime_error(errorText(code, message, context)),
      code_(code),
      extendedCode_(extendedCode),
      message_(std::move(message)) {}

// ---------------------------------------------------------------------------
// Database

Database::Database(sqlite3* handle, std::string path) : db_(handle), path_(std::move(path)) {}

Database::~Database() { close(); }

void Database::close() {
  {
    std::lock_guard guard(cacheMutex_);
    for (auto& entry : cache_) sqlite3_finalize(entry.second);
    cache_.clear();
  }
  if (db_) {
    // close_v2 lets a cursor that is still alive finish first.
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

void Database::fail(int rc, const std::string& context) {
  if (!db_) throw SqliteError(SQLITE_MISUSE, SQLITE_MISUSE, "database is closed", context);
  const int extended = sqlite3_extended_errcode(db_);
  // The code a call returned wins over the connection's last error.
  const int code = rc != SQLITE_OK ? rc : extended;
  // The low byte is the primary code: an extended 2067 yields 19, with 2067 kept as the extended
  // code.
  throw SqliteError(code & 0xff, code, sqlite3_errmsg(db_), context);
}

sqlite3_stmt* Database::prepare(const std::string& sql) {
  if (!db_) fail(SQLITE_MISUSE, sql);
  {
    std::lock_guard guard(cacheMutex_);
    // A statement taken from the cache leaves it, so a second user of the same SQL, nested or
    // concurrent, prepares its own copy.
    for (auto it = cache_.begin(); it != cache_.end(); ++it) {
      if (it->first == sql) {
        sqlite3_stmt* stmt = it->second;
        cache_.erase(it);
        return stmt;
      }
    }
  }
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  const int rc = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size() + 1), &stmt, &tail);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(stmt);
    fail(rc, sql);
  }
  // Text holding only whitespace or comments prepares without error but yields no statement.
  if (!stmt) throw SqliteError(SQLITE_MISUSE, SQLITE_MISUSE, "no statement in the SQL text", sql);
  // Anything after the first statement other than whitespace and semicolons is refused, a trailing
  // comment included.
  for (const char* p = tail; p && *p; ++p) {
    if (*p != ' ' && *p != '\t' && *p != '\n' && *p != '\r' && *p != ';') {
      sqlite3_finalize(stmt);
      throw SqliteError(SQLITE_MISUSE, SQLITE_MISUSE, "more than one statement; use exec()", sql);
    }
  }
  return stmt;
}

void Database::release(const std::string& sql, sqlite3_stmt* stmt) noexcept {
  if (!stmt) return;
  if (!db_) {
    sqlite3_finalize(stmt);
    return;
  }
  // Reset and cleared so the next prepare of this SQL gets a statement with no pending step and no
  // old bindings.
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  std::lock_guard guard(cacheMutex_);
  for (const auto& entry : cache_) {
    if (entry.first == sql) {  // a nested use prepared a second copy
      sqlite3_finalize(stmt);
      return;
    }
  }
  try {
    // When full, the front entry, the one released longest ago, is dropped, since release appends
    // and prepare removes.
    if (cache_.size() >= kMaxCachedStatements) {
      sqlite3_finalize(cache_.front().second);
      cache_.erase(cache_.begin());
    }
    cache_.emplace_back(sql, stmt);
  } catch (...) {
    sqlite3_finalize(stmt);
  }
}

void Database::bind(sqlite3_stmt* stmt, const std::vector<Value>& params) {
  const int expected = sqlite3_bind_parameter_count(stmt);
  // The count must match exactly: one Value for each parameter in the text.
  if (expected != static_cast<int>(params.size())) {
    throw SqliteError(
        SQLITE_RANGE, SQLITE_RANGE,
        "statement takes " + std::to_string(expected) + " parameters, " + std::to_string(params.size()) + " given",
        sqlite3_sql(stmt));
  }
  for (int i = 0; i < expected; ++i) {
    const Value& v = params[static_cast<std::size_t>(i)];
    int rc = SQLITE_OK;
    if (const auto* n = std::get_if<std::int64_t>(&v)) {
      rc = sqlite3_bind_int64(stmt, i + 1, *n);
    } else if (const auto* d = std::get_if<double>(&v)) {
      rc = sqlite3_bind_double(stmt, i + 1, *d);
    } else if (const auto* s = std::get_if<std::string>(&v)) {
      // SQLITE_TRANSIENT makes SQLite copy the bytes, so the Value may go away before the
      // statement runs.
      rc = sqlite3_bind_text64(stmt, i + 1, s->data(), s->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else if (const auto* b = std::get_if<Blob>(&v)) {
      // A null pointer would bind NULL; an empty blob stays a blob.
      rc = b->bytes.empty() ? sqlite3_bind_zeroblob(stmt, i + 1, 0)
                            : sqlite3_bind_blob64(stmt, i + 1, b->bytes.data(), b->bytes.size(), SQLITE_TRANSIENT);
    } else {
      rc = sqlite3_bind_null(stmt, i + 1);
    }
    if (rc != SQLITE_OK) fail(rc, sqlite3_sql(stmt));
  }
}

// Holds one statement taken from the connection's cache for one call.
class Statement {
 public:
  // If binding throws, the statement is handed back before rethrowing, because the destructor does
  // not run for a constructor that failed.
  Statement(Database& db, const std::string& sql, const std::vector<Value>& params)
      : db_(db), sql_(sql), stmt_(db.prepare(sql)) {
    try {
      db_.bind(stmt_, params);
    } catch (...) {
      db_.release(sql_, stmt_);
      throw;
    }
  }
  ~Statement() { db_.release(sql_, stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // True for a row, false at the end; raises on failure.
  bool step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // fail throws on every path, so no value follows it.
    db_.fail(rc, sql_);
  }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  Database& db_;
  // A reference to the caller's SQL string; each holder lives only inside the call that owns that
  // string.
  const std::string& sql_;
  sqlite3_stmt* stmt_;
};

void Database::exec(const std::string& sql) {
  if (!db_) fail(SQLITE_MISUSE, sql);
  char* message = nullptr;
  const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    std::string text = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    throw SqliteError(rc & 0xff, rc, std::move(text), sql);
  }
  sqlite3_free(message);
}

std::vector<Row> Database::runCollect(sqlite3_stmt* stmt) {
  std::vector<Row> rows;
  std::shared_ptr<const Row::Names> names;
  for (;;) {
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) fail(rc, sqlite3_sql(stmt));
    // Names are read at the first row; a query with no rows returns an empty vector without
    // fetching them.
    if (!names) names = columnNames(stmt);
    rows.push_back(readRow(stmt, names));
  }
  return rows;
}

std::vector<Row> Database::query(const std::string& sql, const std::vector<Value>& params) {
  Statement st(*this, sql, params);
  return runCollect(st.get());
}

std::int64_t Database::execute(const std::string& sql, const std::vector<Value>& params) {
  Statement st(*this, sql, params);
  while (st.step()) {
  }
  // Reports rows changed by the most recent insert, update or delete on this connection, which may
  // be an earlier statement's count.
  return sqlite3_changes64(db_);
}

Value Database::scalar(const std::string& sql, const std::vector<Value>& params) {
  Statement st(*this, sql, params);
  // No row, or a statement with no columns, gives monostate, the same as a NULL in the first
  // column.
  if (!st.step() || sqlite3_column_count(st.get()) == 0) return std::monostate{};
  return columnValue(st.get(), 0);
}

int Database::userVersion() {
  const Value v = scalar("PRAGMA user_version");
  if (const auto* n = std::get_if<std::int64_t>(&v)) return static_cast<int>(*n);
  return 0;
}

void Database::setUserVersion(int version) { exec("PRAGMA user_version = " + std::to_string(version)); }

void Database::stopWhen(const std::atomic<bool>* stop) {
  stop_ = stop;
  if (!db_) return;
  // Asked every this many virtual machine steps: a few microseconds apart.
  constexpr int kStepsBetweenLooks = 1000;
  // A nonzero handler result interrupts the running statement; a null flag passes 0 steps,
  // removing the handler. The flag must outlive the connection or a later call.
  sqlite3_progress_handler(
      db_, stop ? kStepsBetweenLooks : 0,
      [](void* flag) { return static_cast<const std::atomic<bool>*>(flag)->load(std::memory_order_relaxed) ? 1 : 0; },
      const_cast<std::atomic<bool>*>(stop));
}

bool Database::inTransaction() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

void Database::makeDefensive() {
  if (!db_) fail(SQLITE_MISUSE, "defensive configuration");
  int enabled = 0;
  const int rc = sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, &enabled);
  if (rc != SQLITE_OK) fail(rc, "defensive configuration");
  exec("PRAGMA trusted_schema=OFF");
}

// ---------------------------------------------------------------------------
// RowCursor

RowCursor::RowCursor(Database& db, const std::string& sql, const std::vector<Value>& params)
    : db_(db), sql_(sql), stmt_(db.prepare(sql)) {
  try {
    db_.bind(stmt_, params);
    // Names are read from the prepared statement before any step, so a cursor over no rows still
    // knows its columns.
    names_ = columnNames(stmt_);
  } catch (...) {
    db_.release(sql_, stmt_);
    throw;
  }
}

RowCursor::~RowCursor() { db_.release(sql_, stmt_); }

bool RowCursor::next() {
  if (!stmt_) return false;
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) {
    row_ = readRow(stmt_, names_);
    return true;
  }
  if (rc == SQLITE_DONE) {
    // At the end row_ keeps the names but no values, so find on it returns null.
    row_ = Row(names_, {});
    return false;
  }
  db_.fail(rc, sql_);
}

// ---------------------------------------------------------------------------
// SqliteDatabaseFactory

std::unique_ptr<Database> SqliteDatabaseFactory::open(const std::string& path, OpenMode mode) {
  int flags = 0;
  switch (mode) {
    case OpenMode::ReadOnly:
      flags = SQLITE_OPEN_READONLY;
      break;
    case OpenMode::ReadWrite:
      flags = SQLITE_OPEN_READWRITE;
      break;
    case OpenMode::Create:
      flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
      break;
  }
#ifdef SQLITE_OPEN_NOFOLLOW
  flags |= SQLITE_OPEN_NOFOLLOW;
#endif

  struct stat st {};
  const bool found = ::lstat(path.c_str(), &st) == 0;
  // Any lstat failure other than ENOENT, such as EACCES, counts as existing, so the later chmod is
  // skipped.
  const bool existed = found || errno != ENOENT;
  // SQLite's open would wait on a FIFO for a writer and read a device without
  // end; a link is refused by the flag above.
  if (found && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
    throw SqliteError(SQLITE_CANTOPEN, SQLITE_CANTOPEN, "not a regular file", "open " + path);
  }

  sqlite3* handle = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &handle, flags, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite can return a handle even when the open fails; it is closed here, and closing a null
    // handle does nothing.
    const int extended = handle ? sqlite3_extended_errcode(handle) : rc;
    std::string message = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
    sqlite3_close_v2(handle);
    throw SqliteError(rc & 0xff, extended, std::move(message), "open " + path);
  }
  // Extended codes let fail split each result into its primary low byte and the full extended
  // code.
  sqlite3_extended_result_codes(handle, 1);
  sqlite3_busy_timeout(handle, kBusyTimeoutMs);
  auto db = std::make_unique<Database>(handle, path);

  // SQLite creates files with the umask's mode; the data files are private.
  // Its journal and WAL files take the mode of the database file.
  if (!existed) {
    // The new file must still be a regular file before chmod; if lstat fails nothing changes and
    // no error is raised. On chmod failure the connection is closed before throwing.
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::chmod(path.c_str(), S_IRUSR | S_IWUSR) != 0) {
      const int err = errno;
      db->close();
      throw std::system_error(err, std::generic_category(), "chmod 0600 " + path);
    }
  }
  return db;
}

}  // namespace velmor
