#include "velmor_data/backup_validator.h"

#include <sqlite3.h>

#include <charconv>
#include <memory>

namespace velmor {

namespace {

constexpr std::string_view kSqliteHeader{"SQLite format 3\0", 16};

std::string invalidText(BackupProblem problem, const std::string& detail) {
  std::string text = std::string("BackupInvalid(") + backupProblemName(problem);
  if (!detail.empty()) text += ": " + detail;
  return text + ")";
}

// user_version as an integer; a text is parsed, 0 when it does not parse.
std::int64_t integerOf(const Value& v) {
  if (const auto* n = std::get_if<std::int64_t>(&v)) return *n;
  if (const auto* s = std::get_if<std::string>(&v)) {
    std::int64_t out = 0;
    const auto res = std::from_chars(s->data(), s->data() + s->size(), out);
    if (res.ec == std::errc() && res.ptr == s->data() + s->size()) return out;
  }
  return 0;
}

// A backup file comes from outside and may be built to make reading it
// expensive: schema expressions (indexes, CHECK constraints) that the
// integrity check evaluates can ask for texts of any size. These limits make
// every such statement fail instead, so that any file is either read or
// refused, in bounded memory. A memo is far below the length limit.
void limitConnection(Database& db) {
  sqlite3* handle = db.handle();
  sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, BackupValidator::kMaxValueBytes);
  sqlite3_limit(handle, SQLITE_LIMIT_SQL_LENGTH, 100000);
  sqlite3_limit(handle, SQLITE_LIMIT_COLUMN, 100);
  sqlite3_limit(handle, SQLITE_LIMIT_EXPR_DEPTH, 100);
  sqlite3_limit(handle, SQLITE_LIMIT_COMPOUND_SELECT, 10);
  sqlite3_limit(handle, SQLITE_LIMIT_VDBE_OP, 25000);
  sqlite3_limit(handle, SQLITE_LIMIT_FUNCTION_ARG, 8);
  sqlite3_limit(handle, SQLITE_LIMIT_ATTACHED, 0);
  sqlite3_limit(handle, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 100);
  sqlite3_limit(handle, SQLITE_LIMIT_VARIABLE_NUMBER, 10);
  sqlite3_limit(handle, SQLITE_LIMIT_TRIGGER_DEPTH, 1);
  // No memory-mapped reads of a file that may lie about its size.
  db.exec("PRAGMA mmap_size=0");
  db.exec("PRAGMA cell_size_check=ON");
}

}  // namespace

const char* backupProblemName(BackupProblem p) {
  switch (p) {
    case BackupProblem::missing:
      return "missing";
    case BackupProblem::empty:
      return "empty";
    case BackupProblem::notSqlite:
      return "notSqlite";
    case BackupProblem::corrupt:
      return "corrupt";
    case BackupProblem::noMemoTable:
      return "noMemoTable";
    case BackupProblem::missingColumns:
      return "missingColumns";
    case BackupProblem::fromNewerApp:
      return "fromNewerApp";
  }
  return "";
}

BackupInvalid::BackupInvalid(BackupProblem problem, std::string detail)
    : std::runtime_error(invalidText(problem, detail)), problem_(problem), detail_(std::move(detail)) {}

BackupValidator::BackupValidator(DatabaseFactory& factory, std::string tempDir, FileOps& files, Clock clock)
    : factory_(factory), tempDir_(std::move(tempDir)), files_(files), clock_(std::move(clock)) {}

ValidatedBackup BackupValidator::validate(const std::string& path) {
  if (!files_.exists(path)) throw BackupInvalid(BackupProblem::missing, path);
  if (files_.length(path) == 0) throw BackupInvalid(BackupProblem::empty, path);
  if (files_.readPrefix(path, kSqliteHeader.size()) != kSqliteHeader) {
    throw BackupInvalid(BackupProblem::notSqlite, path);
  }

  files_.createDirectories(tempDir_);
  // A name nobody holds yet, so a second validation never truncates ours.
  std::int64_t micros = clock_();
  std::string copy;
  do {
    copy = joinPath(tempDir_, "validate_" + std::to_string(micros++) + ".db");
  } while (files_.exists(copy));

  std::unique_ptr<Database> db;
  // The copy and its sidecars go whatever happens from here on, also when
  // copying itself fails half-way.
  auto cleanUp = [&] {
    db.reset();
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
      try {
        if (files_.exists(copy + suffix)) files_.remove(copy + suffix);
      } catch (...) {
      }
    }
  };

  try {
    files_.copy(path, copy);
    // The journal or WAL completes the copy; the shared-memory index is rebuilt.
    for (const char* suffix : {"-journal", "-wal"}) {
      if (files_.exists(path + suffix)) files_.copy(path + suffix, copy + suffix);
    }

    try {
      db = factory_.open(copy, OpenMode::ReadWrite);
      // The file comes from outside: no schema tricks, no writable shadow
      // tables, no unbounded values.
      db->makeDefensive();
      limitConnection(*db);
      const std::vector<Row> check = db->query("PRAGMA integrity_check");
      const bool ok = !check.empty() && !check.front().empty() && textOf(check.front().at(0)).value_or("") == "ok";
      if (!ok) {
        std::string detail;
        for (const Row& row : check) {
          if (!detail.empty()) detail += "; ";
          detail += row.empty() ? "" : textOf(row.at(0)).value_or("null");
        }
        if (detail.empty()) detail = "integrity_check returned no rows";
        throw BackupInvalid(BackupProblem::corrupt, detail);
      }
    } catch (const BackupInvalid&) {
      throw;
    } catch (const SqliteError& e) {
      if (e.code() == SQLITE_INTERRUPT) throw;  // stopped by its store, not damaged
      throw BackupInvalid(BackupProblem::corrupt, e.what());
    } catch (const std::exception& e) {
      throw BackupInvalid(BackupProblem::corrupt, e.what());
    }

    const std::int64_t version = integerOf(db->scalar("PRAGMA user_version"));
    if (version > 3) {
      throw BackupInvalid(BackupProblem::fromNewerApp, "user_version=" + std::to_string(version));
    }

    if (db->query("SELECT name FROM sqlite_master WHERE type='table' AND name=?", {std::string("MemoTable")}).empty()) {
      throw BackupInvalid(BackupProblem::noMemoTable, "");
    }

    // table_info leaves out generated and hidden columns, which SELECT *
    // still computes; our tables never have them.
    std::string names;
    std::string unusual;
    bool hasId = false;
    bool hasContent = false;
    for (const Row& row : db->query("PRAGMA table_xinfo(MemoTable)")) {
      const Value* v = row.find("name");
      const std::string name = v ? textOf(*v).value_or("") : "";
      const Value* hidden = row.find("hidden");
      if (hidden && integerOf(*hidden) != 0) {
        if (!unusual.empty()) unusual += ",";
        unusual += name;
        continue;
      }
      hasId = hasId || name == "id";
      hasContent = hasContent || name == "content";
      if (!names.empty()) names += ",";
      names += name;
    }
    if (!unusual.empty()) {
      throw BackupInvalid(BackupProblem::missingColumns, "generated or hidden columns " + unusual);
    }
    if (!hasId || !hasContent) throw BackupInvalid(BackupProblem::missingColumns, names);

    ValidatedBackup result;
    try {
      db->forEach("SELECT * FROM MemoTable", {}, [&](const Row& row) {
        Memo memo = Memo::fromRow(row);
        if (!memo.id().empty()) result.memos.push_back(std::move(memo));
      });
    } catch (const SqliteError& e) {
      if (e.code() == SQLITE_INTERRUPT) throw;
      // A value above the limits, or damage the check did not see.
      throw BackupInvalid(BackupProblem::corrupt, e.what());
    }
    cleanUp();
    return result;
  } catch (...) {
    cleanUp();
    throw;
  }
}

}  // namespace velmor
