/*
 * Tests DotInboxWriter::write against a temporary App Group folder: the exact bytes and modes of
 * the file, the form of the id, the local time-stamp text, refusals that leave the disk untouched,
 * an inbox that is not a real folder, and a failed folder sync that is only logged. The ingestion
 * tests then open a store on the written inbox and check that the app takes in the same dot,
 * including at the size bound.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <system_error>

#include "base/inbox_file.h"
#include "extension_shared/dot_inbox_writer.h"
#include "store_fixture.h"
#include "test_support.h"

namespace velmor::testing {
namespace {

namespace fs = std::filesystem;

// Sorted file names of a folder, empty when it does not exist, so a test can compare the whole
// listing and notice a stray .json.tmp.
std::vector<std::string> namesIn(const std::string& dir) {
  std::vector<std::string> out;
  if (!fs::exists(dir)) return out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// lstat, so a symbolic link reports its own mode; the mask keeps the permission bits and drops the
// file type.
mode_t modeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

class DotInboxWriterTest : public ::testing::Test {
 protected:
  TempDir dir;
  // The container is not created here; write creates it, so a test can check that a refusal left
  // it absent.
  std::string container = dir.file("group");
  std::string inbox = container + "/inbox";
};

TEST_F(DotInboxWriterTest, WritesTheTrimmedTextAsOneCompactFileNamedByItsId) {
  const std::int64_t at = localMicros(2025, 3, 7, 9, 5, 3, 123);
  const std::string id =
      DotInboxWriter::write(" \n https://example.com/a/b?q=1\nzweite \"Zeile\" — 日本\t \n", "shortcut", at, container);

  ASSERT_EQ(namesIn(inbox), std::vector<std::string>{id + ".json"}) << "no .json.tmp left";
  const std::string bytes = readFile(inbox + "/" + id + ".json");
  // The leading " \n " and trailing "\t \n" are trimmed; the newline and quotes are escaped, while
  // "/", the dash and the Japanese text are written as they are.
  EXPECT_EQ(bytes, "{\"id\":\"" + id +
                       "\",\"content\":\"https://example.com/a/b?q=1\\nzweite \\\"Zeile\\\" — 日本\","
                       "\"createTime\":\"2025-03-07T09:05:03.000123\",\"source\":\"shortcut\"}");
  EXPECT_EQ(modeOf(inbox + "/" + id + ".json"), 0600u);
  EXPECT_EQ(modeOf(inbox), 0700u);
}

TEST_F(DotInboxWriterTest, TheIdIsALowerCaseRandomUuidAndEqualsTheFileName) {
  // The third group must start with 4 (version) and the fourth with 8, 9, a or b (variant).
  const std::regex v4("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<std::string> ids;
  for (int i = 0; i < 3; ++i) {
    const std::string id = DotInboxWriter::write("dot", "", 0, container);
    EXPECT_TRUE(std::regex_match(id, v4)) << id;
    const auto record = nlohmann::json::parse(readFile(inbox + "/" + id + ".json"));
    EXPECT_EQ(record["id"], id);
    EXPECT_EQ(record["source"], "") << "the source is written as passed";
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), 3u);
}

TEST_F(DotInboxWriterTest, CreateTimeIsLocalWallClockWithSixFractionDigits) {
  const struct {
    std::int64_t micros;
    const char* text;
  } cases[] = {
      {localMicros(2025, 3, 7, 9, 5, 3, 999999), "2025-03-07T09:05:03.999999"},
      {localMicros(2025, 3, 7, 9, 5, 3, 1), "2025-03-07T09:05:03.000001"},
      {localMicros(2025, 3, 7, 9, 5, 3, 0), "2025-03-07T09:05:03.000000"},
      // summer time in Berlin: the wall clock, no zone
      {localMicros(2025, 7, 1, 23, 59, 59, 500000), "2025-07-01T23:59:59.500000"},
      {localMicros(999, 12, 31, 1, 2, 3, 4), "0999-12-31T01:02:03.000004"},
      // before the epoch the fraction still counts up from the second
      {-1, "1970-01-01T00:59:59.999999"},
  };
  // For -1 the expected fraction 999999 needs the fields to count up from the earlier second: a
  // negative fraction would be clamped to 0 by formatCreateTime and fail this case.
  for (const auto& c : cases) EXPECT_EQ(DotInboxWriter::formatCreateTime(c.micros), c.text);
}

TEST_F(DotInboxWriterTest, BlankTextFailsWithEmptyContentAndTouchesNothing) {
  // Each text is blank after the trim, including the byte-order mark, the ideographic space, the
  // no-break space and the line separator U+2028.
  for (const char* text : {"", " \t\r\n ", "\u3000", "\u00a0 \u00a0", "\ufeff", "\ufeff\n", "\u2028"}) {
    try {
      DotInboxWriter::write(text, "shortcut", 0, container);
      ADD_FAILURE() << "no failure for blank text";
    } catch (const DotInboxWriter::Failure& e) {
      EXPECT_EQ(e.error(), DotInboxWriter::WriteError::emptyContent);
      EXPECT_STREQ(e.what(), "Content cannot be empty.");
    }
    // The blank check comes before the container is asked for.
    EXPECT_THROW(DotInboxWriter::write(text, "shortcut", 0, std::nullopt), DotInboxWriter::Failure);
  }
  // Every blank text fails before the inbox is opened, so not even the container folder exists.
  EXPECT_FALSE(fs::exists(container));
  // A text that only starts with a byte-order mark keeps the rest.
  const std::string id = DotInboxWriter::write("\ufeffdot\u3000", "shortcut", 0, container);
  EXPECT_EQ(nlohmann::json::parse(readFile(inbox + "/" + id + ".json"))["content"], "dot");
}

TEST_F(DotInboxWriterTest, NoContainerFailsWithAppGroupUnavailable) {
  for (const auto& none : {std::optional<std::string>(), std::optional<std::string>("")}) {
    try {
      DotInboxWriter::write("dot", "shortcut", 0, none);
      ADD_FAILURE() << "no failure without a container";
    } catch (const DotInboxWriter::Failure& e) {
      EXPECT_EQ(e.error(), DotInboxWriter::WriteError::appGroupUnavailable);
      EXPECT_STREQ(e.what(), "App Group container is unavailable.");
    }
  }
}

TEST_F(DotInboxWriterTest, RefusesAnInboxThatIsNotARealFolder) {
  const std::string elsewhere = dir.file("elsewhere");
  fs::create_directories(elsewhere);
  fs::create_directories(container);
  // The inbox name is a link to a real folder: mkdir finds the name taken and the open with
  // O_NOFOLLOW fails, so nothing reaches the target.
  fs::create_directory_symlink(elsewhere, inbox);
  EXPECT_THROW(DotInboxWriter::write("dot", "shortcut", 0, container), std::system_error);
  EXPECT_TRUE(namesIn(elsewhere).empty()) << "nothing written through the link";

  fs::remove(inbox);
  // A plain file at the inbox name fails the same way, through O_DIRECTORY.
  writeFile(inbox, "a file");
  EXPECT_THROW(DotInboxWriter::write("dot", "shortcut", 0, container), std::system_error);
}

TEST_F(DotInboxWriterTest, TextThatIsNotUtf8FailsInWordsNamingTheByteAndTouchesNothing) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"\xff", "The text is not valid UTF-8: byte 0xFF at index 0."},
      {"caf\xe9", "The text is not valid UTF-8: byte 0xE9 at index 3."},
      {"  bad \xc3 byte", "The text is not valid UTF-8: byte 0xC3 at index 6."},  // the index before the trim
  };
  // The index is counted in the text as passed in: in the third case the bad byte is at 6, where
  // after trimming the two leading spaces it would be at 4.
  for (const auto& c : cases) {
    try {
      DotInboxWriter::write(c.text, "shortcut", 0, container);
      ADD_FAILURE() << "no failure for " << c.text;
    } catch (const DotInboxWriter::Failure& e) {
      EXPECT_EQ(e.error(), DotInboxWriter::WriteError::invalidUtf8);
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  EXPECT_FALSE(fs::exists(container));
}

TEST_F(DotInboxWriterTest, AFailedFolderSyncAfterTheRenameIsPrintedAndTheDotIsSaved) {
  std::ostringstream log;
  DotInboxSeams seams;
  // The seam fails as fsync would, setting errno, so the logged message is strerror(EIO).
  seams.syncFolder = [](int) {
    errno = EIO;
    return -1;
  };
  seams.log = &log;
  std::string id;
  EXPECT_NO_THROW(id = DotInboxWriter::write("dot", "shortcut", 0, container, seams));
  // The file stays under its final name and write returns its id instead of raising, since the
  // rename already stood.
  EXPECT_EQ(namesIn(inbox), std::vector<std::string>{id + ".json"});
  EXPECT_EQ(log.str(), "[DotInboxWriter] fsync " + inbox + " failed: " + std::strerror(EIO) + "\n");
}

// The bound is on the text, whatever its characters: a text within it is
// saved however much its escapes make the file grow ('"' doubles, a control
// character takes six bytes), and the app takes in every file the writer
// wrote. One byte more is refused, and the intake refuses such a content
// from a file written by hand.
TEST(DotInboxWriterIngestion, TheBoundIsOnTheTextAndTheIntakeTakesEveryTextWithinIt) {
  const std::size_t bound = static_cast<std::size_t>(kMaxDotTextBytes);
  const std::string texts[] = {
      std::string(8u * 1024 * 1024, '"'),
      std::string(bound, '\x01'),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(std::to_string(text.size()) + " bytes of " + std::to_string(int(text[text.size() / 2])));
    StoreEnv env;
    const std::string id = DotInboxWriter::write(text, "shortcut", 0, env.paths.appGroup);
    // Each escaped byte takes at least two, so the file is more than twice the text, yet the store
    // ingests it.
    EXPECT_GT(fs::file_size(env.paths.inbox + "/" + id + ".json"), std::uintmax_t(text.size()) * 2);
    auto store = env.open();
    EXPECT_EQ(store->ingestInbox(), (IngestReport{1, 0, 0}));
    const auto memos = store->listActive();
    ASSERT_EQ(memos.size(), 1u);
    EXPECT_TRUE(memos[0].content() == text);
  }

  StoreEnv env;
  // The second text is bound + 1 bytes only through its leading space: the size check comes before
  // the trim, so it is refused though its trimmed content would fit.
  for (const std::string& text : {std::string(bound + 1, 'a'), " " + std::string(bound, 'a')}) {
    try {
      DotInboxWriter::write(text, "shortcut", 0, env.paths.appGroup);
      ADD_FAILURE() << "no failure for " << text.size() << " bytes";
    } catch (const DotInboxWriter::Failure& e) {
      EXPECT_EQ(e.error(), DotInboxWriter::WriteError::tooLarge);
      EXPECT_STREQ(e.what(), "The text is too large to save (at most 16 MiB).");
    }
  }
  EXPECT_FALSE(fs::exists(env.paths.inbox)) << "nothing touched on disk";
  fs::create_directories(env.paths.inbox);
  // One byte over the bound, written by hand, so the intake does not ingest it.
  writeFile(env.paths.inbox + "/by-hand.json", "{\"content\":\"" + std::string(bound + 1, 'a') + "\"}");
  auto store = env.open();
  EXPECT_EQ(store->ingestInbox(), (IngestReport{0, 0, 1}));
}

TEST(DotInboxWriterIngestion, TheAppTakesInExactlyTheWrittenDot) {
  StoreEnv env;
  const std::int64_t at = localMicros(2024, 10, 27, 2, 30, 0, 42);  // the repeated hour
  const std::string id =
      DotInboxWriter::write("\ufeff line one\nhttps://a.example/x \u00a0", "shortcut", at, env.paths.appGroup);
  auto store = env.open();
  const auto report = store->ingestInbox();
  EXPECT_EQ(report.ingested, 1);
  EXPECT_EQ(report.failed, 0);

  const auto memos = store->listActive();
  ASSERT_EQ(memos.size(), 1u);
  EXPECT_EQ(memos[0].id(), id);
  // The byte-order mark, the leading space and the trailing space and no-break space are trimmed
  // off.
  EXPECT_EQ(memos[0].content(), "line one\nhttps://a.example/x");
  EXPECT_EQ(memos[0].createTime(), DotInboxWriter::formatCreateTime(at));
  EXPECT_EQ(memos[0].source(), std::string("shortcut"));
  // The intake removes the file after taking it in, leaving the inbox empty.
  EXPECT_TRUE(namesIn(env.paths.inbox).empty());
}

}  // namespace
}  // namespace velmor::testing
