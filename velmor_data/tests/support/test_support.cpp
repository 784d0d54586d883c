/*
 * Implements the test helpers: temporary folders, local-time stamps, database files built and read
 * through a real SQLite factory, access to a store's own connection, whole-file reads and writes,
 * a wait that probes a store until it refuses holds, a factory that runs a rule before each open,
 * and file operations that log and can fail. Each DbFixture call opens its own connection through
 * openDb and drops it on return, so a file can be prepared before a store opens it. Every
 * FaultyFileOps method logs first, then checks the faults, then delegates to PosixFileOps, so a
 * call that fails still shows in the log.
 */
#include "test_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "memo_store_internal.h"
#include "schema.h"

namespace velmor::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
  // mkdtemp replaces the trailing XXXXXX in place, which is why the pattern is a mutable string;
  // on failure errno goes into the exception.
  std::string pattern = (fs::temp_directory_path() / "velmor-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
  }
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // Tests may leave read-only or foreign-owned entries; removal must still work.
  fs::remove_all(path_, ec);
}

std::int64_t localMicros(int y, int mo, int d, int h, int mi, int s, int us) {
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  // A value of -1 lets mktime decide whether daylight saving applies, so the result follows the
  // local zone of the run.
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  // Seconds become micros and the extra micros are added, e.g. t = 1 and us = 5 give 1000005.
  return static_cast<std::int64_t>(t) * 1000000 + us;
}

namespace {

std::unique_ptr<Database> openDb(const std::string& path) {
  // One function-local factory, built on first use, serves every helper here.
  static SqliteDatabaseFactory factory;
  return factory.open(path, OpenMode::Create);
}

// "2024-01-01T10:00:00.000000" plus `seconds`, in the stamp form (local time).
std::string generatedTime(std::int64_t seconds) {
  // The base is 2024-01-01 10:00:00 local plus `seconds`; e.g. 65 gives
  // "2024-01-01T10:01:05.000000".
  const std::time_t t = static_cast<std::time_t>(localMicros(2024, 1, 1, 10) / 1000000 + seconds);
  std::tm tm{};
  ::localtime_r(&t, &tm);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.000000", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

std::vector<std::string> tableColumns(Database& db) {
  std::vector<std::string> names;
  for (const Row& row : db.query("PRAGMA table_info(MemoTable)")) {
    names.push_back(textOf(*row.find("name")).value_or(""));
  }
  return names;
}

}  // namespace

void DbFixture::create(const std::string& path, int schemaVersion, int userVersion, int rows) {
  auto db = openDb(path);
  db->exec(MemoSchema::createTableSql(schemaVersion));
  db->setUserVersion(userVersion);
  if (rows <= 0) return;
  const std::vector<std::string> columns = tableColumns(*db);
  // The table of the given schema version may lack a source column, so the statement names source
  // only when it exists.
  const bool hasSource = std::find(columns.begin(), columns.end(), "source") != columns.end();
  const std::string sql = hasSource
                              ? "INSERT INTO MemoTable (id, createTime, updateTime, content, stick, upload, source) "
                                "VALUES (?, ?, ?, ?, 0, 0, 'app')"
                              : "INSERT INTO MemoTable (id, createTime, updateTime, content, stick, upload) "
                                "VALUES (?, ?, ?, ?, 0, 0)";
  // All rows go in one transaction rather than one commit per row.
  db->transaction([&] {
    for (int i = 1; i <= rows; ++i) {
      char id[40];
      // The row number is zero-padded to twelve digits, e.g. i = 7 gives
      // "00000000-0000-4000-8000-000000000007".
      std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", i);
      const std::string time = generatedTime(i);
      db->execute(sql, {std::string(id), time, time, "memo " + std::to_string(i)});
    }
  });
}

void DbFixture::insert(const std::string& path, const Memo& memo) {
  auto db = openDb(path);
  const std::vector<std::string> columns = tableColumns(*db);
  const Row row = memo.toRow();
  std::string names;
  std::string marks;
  std::vector<Value> values;
  for (std::size_t i = 0; i < row.size(); ++i) {
    // Fields of the memo's row that the table lacks are skipped, so a full memo fits a table with
    // fewer columns.
    if (std::find(columns.begin(), columns.end(), row.nameAt(i)) == columns.end()) continue;
    names += (names.empty() ? "" : ", ") + row.nameAt(i);
    marks += marks.empty() ? "?" : ", ?";
    values.push_back(row.at(i));
  }
  db->execute("INSERT INTO MemoTable (" + names + ") VALUES (" + marks + ")", values);
}

void DbFixture::exec(const std::string& path, const std::string& sql) { openDb(path)->exec(sql); }

std::int64_t DbFixture::count(const std::string& path) {
  const Value v = openDb(path)->scalar("SELECT COUNT(*) FROM MemoTable");
  // COUNT(*) comes back as an integer; std::get throws if the value holds another type.
  return std::get<std::int64_t>(v);
}

int DbFixture::userVersion(const std::string& path) { return openDb(path)->userVersion(); }

std::vector<std::string> DbFixture::columns(const std::string& path) {
  auto db = openDb(path);
  return tableColumns(*db);
}

std::vector<Memo> DbFixture::all(const std::string& path) {
  std::vector<Memo> memos;
  // Ordering by rowid returns the memos in insertion order.
  openDb(path)->forEach("SELECT * FROM MemoTable ORDER BY rowid", {},
                        [&](const Row& row) { memos.push_back(Memo::fromRow(row)); });
  return memos;
}

Database& storeConnection(MemoStore& store) { return detail::StoreInternals::connection(store); }

std::unique_ptr<Database> openBeside(const MemoStore& store) {
  // ReadWrite opens the store's existing file and does not create one.
  SqliteDatabaseFactory factory;
  return factory.open(store.paths().databaseFile(), OpenMode::ReadWrite);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void writeFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::vector<std::string> listNames(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  // The error_code overload makes a missing folder yield an empty list instead of throwing.
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void waitUntilTheStoreGoes(MemoStore& store) {
  for (;;) {
    try {
      // The hold is taken and dropped at once; the loop ends only when taking one throws
      // StoreClosing, polling every millisecond.
      const MemoStore::Hold probe = store.hold();
    } catch (const StoreClosing&) {
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

std::unique_ptr<Database> ScriptedFactory::open(const std::string& path, OpenMode mode) {
  // The index is taken before the rule runs, so a rule that throws still counts as a call and the
  // real open is then skipped.
  const int index = calls++;
  if (rule) rule(path, mode, index);
  return real_.open(path, mode);
}

void FaultyFileOps::check(const std::string& op, const std::string& path, const std::string& other) {
  for (Fault& fault : faults) {
    // A spent fault (remaining 0) is skipped; -1 is never decremented, so it matches every time.
    if (fault.op != op || fault.remaining == 0) continue;
    // A copy or rename matches on its source or its target.
    if (path.find(fault.pathContains) == std::string::npos &&
        (other.empty() || other.find(fault.pathContains) == std::string::npos)) {
      continue;
    }
    // A positive count goes down on each failure, e.g. times 2 fails two matching calls and lets
    // later ones through.
    if (fault.remaining > 0) --fault.remaining;
    // The first matching fault throws, so later faults for the same call are not consulted.
    throw std::runtime_error("injected failure: " + op + " " + path);
  }
}

bool FaultyFileOps::exists(const std::string& path) {
  log.push_back("exists " + path);
  check("exists", path);
  return PosixFileOps::exists(path);
}

std::int64_t FaultyFileOps::length(const std::string& path) {
  log.push_back("length " + path);
  check("length", path);
  return PosixFileOps::length(path);
}

void FaultyFileOps::copy(const std::string& from, const std::string& to) {
  log.push_back("copy " + from + " " + to);
  check("copy", from, to);
  PosixFileOps::copy(from, to);
}

void FaultyFileOps::rename(const std::string& from, const std::string& to) {
  log.push_back("rename " + from + " " + to);
  check("rename", from, to);
  PosixFileOps::rename(from, to);
}

void FaultyFileOps::remove(const std::string& path) {
  log.push_back("remove " + path);
  check("remove", path);
  PosixFileOps::remove(path);
}

void FaultyFileOps::createDirectories(const std::string& path) {
  log.push_back("createDirectories " + path);
  check("createDirectories", path);
  PosixFileOps::createDirectories(path);
}

std::vector<std::string> FaultyFileOps::list(const std::string& dir) {
  log.push_back("list " + dir);
  check("list", dir);
  return PosixFileOps::list(dir);
}

std::string FaultyFileOps::readPrefix(const std::string& path, std::size_t n) {
  log.push_back("readPrefix " + path);
  check("readPrefix", path);
  return PosixFileOps::readPrefix(path, n);
}

std::string FaultyFileOps::readRegularFile(const std::string& path, std::int64_t maxBytes) {
  log.push_back("readRegularFile " + path);
  check("readRegularFile", path);
  return PosixFileOps::readRegularFile(path, maxBytes);
}

void FaultyFileOps::writeAtomically(const std::string& path, const std::string& content) {
  log.push_back("writeAtomically " + path);
  check("writeAtomically", path);
  PosixFileOps::writeAtomically(path, content);
}

}  // namespace velmor::testing
