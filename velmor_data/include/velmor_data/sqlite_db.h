#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace velmor {

// A value as SQLite stores it.
struct Blob {
  std::vector<unsigned char> bytes;
  friend bool operator==(const Blob&, const Blob&) = default;
};
using Value = std::variant<std::monostate, std::int64_t, double, std::string, Blob>;

inline bool isNull(const Value& v) { return std::holds_alternative<std::monostate>(v); }
// Text form of a value: text as is, integers in decimal, reals in the
// shortest form that reads back, blobs as their bytes; null gives nullopt.
std::optional<std::string> textOf(const Value& v);
// A text, or null for none.
inline Value textValue(const std::optional<std::string>& text) { return text ? Value(*text) : Value(); }

// One result row: column names with their values, in the order of the query.
// Rows of one query share their list of names.
class Row {
 public:
  using Names = std::vector<std::string>;

  Row() : names_(std::make_shared<Names>()) {}
  explicit Row(std::vector<std::pair<std::string, Value>> cells);
  Row(std::shared_ptr<const Names> names, std::vector<Value> values)
      : names_(std::move(names)), values_(std::move(values)) {}

  // The value under a column name, or nullptr when the row has no such column.
  const Value* find(std::string_view name) const;
  Value* find(std::string_view name) { return const_cast<Value*>(std::as_const(*this).find(name)); }
  const Value& at(std::size_t i) const { return values_.at(i); }
  const std::string& nameAt(std::size_t i) const { return names_->at(i); }
  std::size_t size() const { return values_.size(); }
  bool empty() const { return values_.empty(); }
  // Appends a cell (the shared names are copied first when needed).
  void add(std::string name, Value v);
  const std::vector<Value>& values() const { return values_; }
  const Names& names() const { return *names_; }

 private:
  std::shared_ptr<const Names> names_;
  std::vector<Value> values_;
};

// An SQLite failure. Its text form is "SqliteException(<code>): <message>",
// so callers that classify errors by their text (corruption) can do so.
class SqliteError : public std::runtime_error {
 public:
  SqliteError(int code, int extendedCode, std::string message, std::string context = {});
  int code() const { return code_; }  // primary result code (26, 11, 14, ...)
  int extendedCode() const { return extendedCode_; }
  const std::string& sqliteMessage() const { return message_; }

 private:
  int code_;
  int extendedCode_;
  std::string message_;
};

enum class OpenMode {
  ReadOnly,   // the file must exist; nothing is written
  ReadWrite,  // the file must exist
  Create,     // read-write, created (mode 0600) when missing
};

// Every connection the package opens gets this busy timeout.
inline constexpr int kBusyTimeoutMs = 5000;

// One SQLite connection. Not copyable; closed on destruction.
class Database {
 public:
  Database(sqlite3* handle, std::string path);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  const std::string& path() const { return path_; }
  bool isOpen() const { return db_ != nullptr; }

  // Runs one or more statements without parameters or results.
  void exec(const std::string& sql);
  // Runs one statement and returns every row.
  std::vector<Row> query(const std::string& sql, const std::vector<Value>& params = {});
  // Runs one statement and calls `fn` for each row without collecting them.
  template <class Fn>
  void forEach(const std::string& sql, const std::vector<Value>& params, Fn&& fn);
  // Runs one statement that returns no rows; yields the number of rows changed.
  std::int64_t execute(const std::string& sql, const std::vector<Value>& params = {});

  // The first value of the first row, or null when there is no row.
  Value scalar(const std::string& sql, const std::vector<Value>& params = {});
  int userVersion();
  void setUserVersion(int version);

  // Runs fn inside BEGIN (or BEGIN EXCLUSIVE) ... COMMIT; rolls back and
  // rethrows when fn throws.
  template <class Fn>
  void transaction(Fn&& fn, bool exclusive = false);

  // Applies SQLite's defensive configuration for files from outside:
  // SQLITE_DBCONFIG_DEFENSIVE on, trusted_schema off.
  void makeDefensive();

  // Once `*stop` is set, statements running or started on this connection
  // stop within a few thousand steps with SQLite's "interrupted", and an
  // online copy from it stops between its steps (writeOnlineCopy): a store
  // that closes stops the work under way for it. The flag must outlive the
  // connection.
  void stopWhen(const std::atomic<bool>* stop);
  bool stopRequested() const { return stop_ && stop_->load(std::memory_order_relaxed); }

  void close();
  sqlite3* handle() const { return db_; }
  // True while a transaction is open on this connection.
  bool inTransaction() const;

 private:
  friend class Statement;
  // Takes a statement out of the cache (or prepares one); release() resets it
  // and puts it back, so a statement in use is never handed out twice.
  sqlite3_stmt* prepare(const std::string& sql);
  void release(const std::string& sql, sqlite3_stmt* stmt) noexcept;
  void bind(sqlite3_stmt* stmt, const std::vector<Value>& params);
  [[noreturn]] void fail(int rc, const std::string& context);
  std::vector<Row> runCollect(sqlite3_stmt* stmt);

  sqlite3* db_;
  std::string path_;
  const std::atomic<bool>* stop_ = nullptr;
  // Prepared statements by SQL text; the store repeats a handful of them.
  std::vector<std::pair<std::string, sqlite3_stmt*>> cache_;
  // The connection may serve two threads (a backup copy on a worker while the
  // UI reads); SQLite serialises the statements, this guards the cache.
  std::mutex cacheMutex_;
  friend class RowCursor;
};

// Steps a prepared statement row by row; used by Database::forEach.
class RowCursor {
 public:
  RowCursor(Database& db, const std::string& sql, const std::vector<Value>& params);
  ~RowCursor();
  bool next();  // false at the end
  const Row& row() const { return row_; }
  // The current row, for a caller that moves its values out.
  Row& row() { return row_; }

 private:
  Database& db_;
  std::string sql_;
  sqlite3_stmt* stmt_;
  Row row_;
  std::shared_ptr<const Row::Names> names_;
};

template <class Fn>
void Database::forEach(const std::string& sql, const std::vector<Value>& params, Fn&& fn) {
  RowCursor cursor(*this, sql, params);
  while (cursor.next()) fn(cursor.row());
}

template <class Fn>
void Database::transaction(Fn&& fn, bool exclusive) {
  exec(exclusive ? "BEGIN EXCLUSIVE" : "BEGIN");
  try {
    fn();
    exec("COMMIT");
  } catch (...) {
    // Also after a failed COMMIT (busy, full disk): never leave the
    // connection inside an open transaction.
    if (inTransaction()) {
      try {
        exec("ROLLBACK");
      } catch (...) {
      }
    }
    throw;
  }
}

// Opens connections. The one seam through which tests make an open fail.
class DatabaseFactory {
 public:
  virtual ~DatabaseFactory() = default;
  // Raises SqliteError (carrying SQLite's code and message) when the open fails.
  virtual std::unique_ptr<Database> open(const std::string& path, OpenMode mode) = 0;
};

// The real factory: sqlite3_open_v2 with the busy timeout set; files it
// creates get mode 0600.
class SqliteDatabaseFactory : public DatabaseFactory {
 public:
  std::unique_ptr<Database> open(const std::string& path, OpenMode mode) override;
};

}  // namespace velmor
