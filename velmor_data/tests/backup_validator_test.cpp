/*
 * Tests BackupValidator::validate, which either returns the memos of a backup file or throws
 * BackupInvalid carrying a BackupProblem and a detail text. Every test builds a file under a
 * TempDir and validates it. Most then check three things: the source bytes are unchanged, no
 * validate_ copy is left in the temporary folder, and SQLite opened only that copy. The fixture
 * wires in three test doubles: a ScriptedFactory whose rule records or fails each open,
 * FaultyFileOps to inject copy and remove failures, and a FakeClock.
 */
#include "velmor_data/backup_validator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <system_error>

#include "test_support.h"

namespace velmor {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using velmor::testing::DbFixture;
using velmor::testing::FakeClock;
using velmor::testing::FaultyFileOps;
using velmor::testing::listNames;
using velmor::testing::makeMemo;
using velmor::testing::readFile;
using velmor::testing::ScriptedFactory;
using velmor::testing::TempDir;
using velmor::testing::writeFile;

class BackupValidatorTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so dir, tempDir, clock, factory and files all exist
  // before validator is handed them.
  BackupValidatorTest() : tempDir(dir.file("tmp/velmor")), validator(factory, tempDir, files, clock.clock()) {
    // Records every path the validator asks SQLite to open; later steps replace this rule to make
    // opens throw, or clear it.
    factory.rule = [this](const std::string& path, OpenMode, int) { opened.push_back(path); };
  }

  // The temporary folder holds no copy, and SQLite only ever saw the copy.
  void expectNoTraces() {
    // A leftover copy would show up here by its validate_ prefix.
    for (const std::string& name : listNames(tempDir)) {
      EXPECT_THAT(name, ::testing::Not(StartsWith("validate_")));
    }
    // Any opened path outside tempDir/validate_ would mean the source itself was handed to SQLite.
    for (const std::string& path : opened) EXPECT_THAT(path, StartsWith(tempDir + "/validate_"));
  }

  TempDir dir;
  std::string tempDir;
  FakeClock clock;
  ScriptedFactory factory;
  FaultyFileOps files;
  BackupValidator validator;
  std::vector<std::string> opened;
};

// A file whose third page is overwritten.
void writeDamaged(const std::string& path) {
  DbFixture::create(path, 3, 3, 400);
  std::string bytes = readFile(path);
  // The file needs more than four 4096-byte pages, so the overwritten third page (bytes 8192 to
  // 12287) lies well inside it.
  ASSERT_GT(bytes.size(), 4u * 4096);
  std::fill(bytes.begin() + 2 * 4096, bytes.begin() + 3 * 4096, '\x5a');
  writeFile(path, bytes);
}

TEST_F(BackupValidatorTest, ReportsEachProblemWithItsDetail) {
  struct Case {
    const char* name;
    // Builds the file at the given path; the missing case builds nothing.
    std::function<void(const std::string&)> make;
    BackupProblem problem;
    std::function<std::string(const std::string&)> detail;  // from the path; null: any non-empty text
  };
  const auto pathDetail = [](const std::string& p) { return p; };
  // The cases follow the checks in turn: no file, no bytes, a wrong or short header, then damage
  // SQLite finds, the version, the table, and its columns.
  const Case cases[] = {
      {"missing", [](const std::string&) {}, BackupProblem::missing, pathDetail},
      {"empty", [](const std::string& p) { writeFile(p, ""); }, BackupProblem::empty, pathDetail},
      {"ten_bytes", [](const std::string& p) { writeFile(p, "0123456789"); }, BackupProblem::notSqlite, pathDetail},
      {"other_header",
       [](const std::string& p) { writeFile(p, std::string("SQLite format 2\0", 16) + std::string(4080, 'x')); },
       BackupProblem::notSqlite, pathDetail},
      {"header_only", [](const std::string& p) { writeFile(p, std::string("SQLite format 3\0", 16)); },
       BackupProblem::corrupt, nullptr},
      {"damaged_page", writeDamaged, BackupProblem::corrupt, nullptr},
      // The version is checked before the table is looked for.
      {"newer", [](const std::string& p) { DbFixture::exec(p, "PRAGMA user_version = 4"); },
       BackupProblem::fromNewerApp, [](const std::string&) { return std::string("user_version=4"); }},
      {"no_table",
       [](const std::string& p) { DbFixture::exec(p, "CREATE TABLE Other (id TEXT); PRAGMA user_version = 3"); },
       BackupProblem::noMemoTable, [](const std::string&) { return std::string(); }},
      {"no_content",
       [](const std::string& p) {
         // With no content column, the detail lists the columns the table does have, in table
         // order.
         DbFixture::exec(p, "CREATE TABLE MemoTable (id TEXT PRIMARY KEY, createTime TEXT)");
       },
       BackupProblem::missingColumns, [](const std::string&) { return std::string("id,createTime"); }},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file(std::string(c.name) + ".db");
    c.make(path);
    // Kept so the file can be compared after validation; a missing file has nothing to compare.
    const std::string before = files.exists(path) ? readFile(path) : "";
    try {
      validator.validate(path);
      ADD_FAILURE() << "accepted";
    } catch (const BackupInvalid& e) {
      EXPECT_EQ(e.problem(), c.problem);
      if (c.detail) {
        const std::string detail = c.detail(path);
        EXPECT_EQ(e.detail(), detail);
        // The message is BackupInvalid(problem: detail), or BackupInvalid(problem) when the detail
        // is empty, as for no_table.
        EXPECT_EQ(std::string(e.what()), std::string("BackupInvalid(") + backupProblemName(c.problem) +
                                             (detail.empty() ? "" : ": " + detail) + ")");
      } else {
        EXPECT_FALSE(e.detail().empty());
        EXPECT_THAT(e.what(), StartsWith(std::string("BackupInvalid(corrupt: ")));
      }
    }
    // Only the missing case has no file to compare here.
    if (files.exists(path)) {
      EXPECT_EQ(readFile(path), before);
    }
    expectNoTraces();
  }
}

// Files built to make reading them expensive: schema expressions that SQLite
// evaluates while checking or reading the file. Each is refused as invalid;
// none may allocate its way to bad_alloc.
TEST_F(BackupValidatorTest, HostileSchemasAreRefusedWithinLimits) {
  // A text of about 40 MB, above what a backup may hold in one value.
  const std::string huge = "printf('%.*c', 40000000, 'x')";
  struct Case {
    const char* name;
    std::string sql;
    BackupProblem problem;
  };
  const Case cases[] = {
      // Invisible to table_info, computed for every row that is read.
      {"generated_virtual",
       "CREATE TABLE MemoTable (id TEXT, content TEXT, big TEXT GENERATED ALWAYS AS (" + huge + ") VIRTUAL)",
       BackupProblem::missingColumns},
      {"generated_stored",
       "CREATE TABLE MemoTable (id TEXT, content TEXT, more TEXT GENERATED ALWAYS AS (content || 'x') STORED)",
       BackupProblem::missingColumns},
      // Evaluated by the integrity check; under the limits the text is not
      // built and the index no longer matches.
      {"expression_index",
       "CREATE TABLE MemoTable (id TEXT, content TEXT); CREATE INDEX big ON MemoTable (length(" + huge + "))",
       BackupProblem::corrupt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file(std::string(c.name) + ".db");
    // Two rows, so any expression evaluated per row would be built more than once.
    DbFixture::exec(path, c.sql + "; INSERT INTO MemoTable (id, content) VALUES ('a', 'one'), ('b', 'two')");
    try {
      validator.validate(path);
      ADD_FAILURE() << "accepted";
    } catch (const BackupInvalid& e) {
      // On a mismatch, what() shows which problem and detail came out instead.
      EXPECT_EQ(e.problem(), c.problem) << e.what();
    }
    expectNoTraces();
  }
}

TEST_F(BackupValidatorTest, AnOldBackupPassesWithItsRowsInTableOrder) {
  const std::string path = dir.file("v1.db");
  DbFixture::create(path, 1, 1, 3);
  const std::string before = readFile(path);

  const ValidatedBackup backup = validator.validate(path);
  ASSERT_EQ(backup.memos.size(), 3u);
  EXPECT_EQ(backup.memos[0].content(), "memo 1");
  EXPECT_EQ(backup.memos[2].content(), "memo 3");
  // A version 1 file has neither column, so both come back as nullopt.
  EXPECT_EQ(backup.memos[0].source(), std::nullopt);
  EXPECT_EQ(backup.memos[0].deleteTime(), std::nullopt);
  EXPECT_EQ(readFile(path), before);
  // One open: the validator reads the copy through a single connection.
  EXPECT_EQ(opened.size(), 1u);
  expectNoTraces();
}

TEST_F(BackupValidatorTest, RowsWithoutIdAreDropped) {
  const std::string path = dir.file("ids.db");
  DbFixture::create(path, 3, 3);
  const Memo full = makeMemo("b", "second");
  DbFixture::insert(path, makeMemo("a", "first"));
  // Rows with an empty or NULL id sit between two kept rows, so the result shows both the dropping
  // and the preserved order.
  DbFixture::exec(path, "INSERT INTO MemoTable (id, content) VALUES ('', 'empty id'), (NULL, 'null id')");
  DbFixture::insert(path, full);

  const ValidatedBackup backup = validator.validate(path);
  ASSERT_EQ(backup.memos.size(), 2u);
  EXPECT_EQ(backup.memos[0].id(), "a");
  // The full memo comes back equal in every field, not just its id.
  EXPECT_EQ(backup.memos[1], full);
}

TEST_F(BackupValidatorTest, CopiesTheWriteAheadLogWithoutTouchingTheSource) {
  const std::string path = dir.file("wal.db");
  DbFixture::create(path, 3, 3, 2);
  SqliteDatabaseFactory real;
  auto writer = real.open(path, OpenMode::ReadWrite);
  // With automatic checkpoints off, the next insert stays in the -wal file only, so the validator
  // sees it only if it copies the log too.
  writer->exec("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0");
  writer->execute("INSERT INTO MemoTable (id, content) VALUES ('w', 'only in the log')");
  // A non-empty log proves the third row lives outside the main file.
  ASSERT_GT(files.length(path + "-wal"), 0);
  const std::string db = readFile(path), wal = readFile(path + "-wal");

  const ValidatedBackup backup = validator.validate(path);
  ASSERT_EQ(backup.memos.size(), 3u);
  EXPECT_EQ(backup.memos[2].content(), "only in the log");
  EXPECT_EQ(readFile(path), db);
  EXPECT_EQ(readFile(path + "-wal"), wal);
  expectNoTraces();
}

TEST_F(BackupValidatorTest, CleansUpWhateverStepFails) {
  const std::string path = dir.file("good.db");
  DbFixture::create(path, 3, 3, 2);
  // An empty -journal sidecar gives the validator a second file to copy, which the sidecar failure
  // below targets.
  writeFile(path + "-journal", "");

  // The copy itself fails: the error comes through as it is.
  files.failOn("copy", path, 1);
  EXPECT_THAT([&] { validator.validate(path); },
              ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("injected failure: copy")));
  expectNoTraces();

  // The copy fails half-way, as on a full disk.
  struct HalfCopy : FaultyFileOps {
    void copy(const std::string& from, const std::string& to) override {
      // Leaves a 100-byte partial copy behind before throwing, so cleanup must remove a file that
      // does exist.
      writeFile(to, readFile(from).substr(0, 100));
      throw std::system_error(ENOSPC, std::generic_category(), "write " + to);
    }
  } halfCopy;
  BackupValidator failing(factory, tempDir, halfCopy, clock.clock());
  EXPECT_THROW(failing.validate(path), std::system_error);
  expectNoTraces();

  // The database is copied, then a sidecar copy fails.
  files.failOn("copy", "-journal", 1);
  // The main copy succeeded first, so its copy must also be removed.
  EXPECT_THROW(validator.validate(path), std::runtime_error);
  expectNoTraces();

  // The copy cannot be opened: reported as corrupt, with SQLite's text.
  factory.rule = [](const std::string&, OpenMode, int) { throw SqliteError(14, 14, "unable to open database file"); };
  try {
    validator.validate(path);
    ADD_FAILURE() << "accepted";
  } catch (const BackupInvalid& e) {
    EXPECT_EQ(e.problem(), BackupProblem::corrupt);
    EXPECT_EQ(e.detail(), "SqliteException(14): unable to open database file");
  }
  expectNoTraces();

  // Deletions that fail do not hide the result.
  factory.rule = nullptr;
  // Only the removal of the copy fails here, so no trace check follows.
  files.failOn("remove", "validate_", 1);
  EXPECT_EQ(validator.validate(path).memos.size(), 2u);
}

TEST_F(BackupValidatorTest, ACopyNameInUseIsNotReused) {
  const std::string path = dir.file("good.db");
  DbFixture::create(path, 3, 3, 1);
  files.createDirectories(tempDir);
  // The copy name built from the clock's current time, already held by another file.
  const std::string taken = tempDir + "/validate_" + std::to_string(clock.now) + ".db";
  writeFile(taken, "someone else's");
  EXPECT_EQ(validator.validate(path).memos.size(), 1u);
  EXPECT_EQ(readFile(taken), "someone else's");
  ASSERT_EQ(opened.size(), 1u);
  // The copy went to another name, and the file already holding the first name keeps its contents.
  EXPECT_NE(opened[0], taken);
}

}  // namespace
}  // namespace velmor
