/*
 * Tests performAddDot, which trims a dot's text, checks it, writes it as a JSON record into the
 * container's inbox folder and then runs the reload callback it is given. Each case checks the
 * exit code and the words on standard output and error, then looks at the inbox files. Where it
 * matters, a store ingests those files. The callbacks count their calls or look at the inbox,
 * which shows whether the reload happens and whether it comes before or after the write.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "base/inbox_file.h"
#include "glanceboard/core/intents.h"
#include "store_fixture.h"
#include "test_support.h"

namespace velmor::glanceboard {
namespace {

namespace fs = std::filesystem;

// Gives an empty list when the inbox folder does not exist, since directory_iterator throws on a
// missing folder.
std::vector<fs::path> inboxFiles(const std::string& container) {
  std::vector<fs::path> out;
  if (fs::exists(container + "/inbox")) {
    for (const auto& e : fs::directory_iterator(container + "/inbox")) out.push_back(e.path());
  }
  return out;
}

TEST(AddDotTest, BlankTextAnswersNothingToSaveAndWritesNothing) {
  testing::TempDir dir;
  int reloads = 0;
  // Each string holds only whitespace or invisible characters, ASCII or not, so trimming leaves
  // nothing.
  for (const char* text : {"", "  \n\t", "\ufeff", "\u3000\u00a0"}) {
    const auto outcome = performAddDot(text, dir.file("group"), 0, [&] { ++reloads; });
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out, "Nothing to save.\n");
    EXPECT_EQ(outcome.err, "");
  }
  EXPECT_EQ(reloads, 0);
  // Blank text does not even create the container folder.
  EXPECT_FALSE(fs::exists(dir.file("group")));
}

TEST(AddDotTest, SavesTheTrimmedTextThenReloadsTheTimelines) {
  testing::TempDir dir;
  const std::string container = dir.file("group");
  std::size_t filesAtReload = 0;
  // The callback counts the inbox files when it runs, so a count of one proves the record is
  // written before the reload, not after it.
  const auto outcome =
      performAddDot("  a thought \n", container, 0, [&] { filesAtReload = inboxFiles(container).size(); });
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.out, "Saved to velmor.\n");
  EXPECT_EQ(filesAtReload, 1u) << "the reload comes after the file exists";
  const auto files = inboxFiles(container);
  ASSERT_EQ(files.size(), 1u);
  const auto record = nlohmann::json::parse(testing::readFile(files[0].string()));
  EXPECT_EQ(record["content"], "a thought");
  EXPECT_EQ(record["source"], "shortcut");
}

// Add Dot's bound is on the text, whatever its characters: 8 MiB of '"'
// (16 MiB in the file) and exactly 16 MiB are saved and reach the app's
// list; one byte more is refused in words naming the text's bound.
TEST(AddDotTest, ATextWithinTheBoundIsSavedWhateverItHoldsAndOneByteMoreIsRefused) {
  const std::size_t bound = static_cast<std::size_t>(kMaxDotTextBytes);
  const struct {
    std::string text;
    bool saved;
  } cases[] = {
      {std::string(8u * 1024 * 1024, '"'), true},
      {std::string(bound, '"'), true},
      {std::string(bound + 1, 'a'), false},
  };
  // Each case gets its own StoreEnv, so a record saved in one case cannot show up in the next
  // case's ingest count or list.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.size());
    testing::StoreEnv env;
    int reloads = 0;
    const auto outcome = performAddDot(c.text, env.paths.appGroup, 0, [&] { ++reloads; });
    EXPECT_EQ(outcome.exitCode, c.saved ? 0 : 1);
    EXPECT_EQ(outcome.out, c.saved ? "Saved to velmor.\n" : "");
    EXPECT_EQ(outcome.err, c.saved ? "" : "The text is too large to save (at most 16 MiB).\n");
    EXPECT_EQ(reloads, c.saved ? 1 : 0);
    auto store = env.open();
    EXPECT_EQ(store->ingestInbox(), (IngestReport{c.saved ? 1 : 0, 0, 0}));
    const auto memos = store->listActive();
    ASSERT_EQ(memos.size(), c.saved ? 1u : 0u);
    if (c.saved) {
      // Compared through EXPECT_TRUE, so a failure reports a boolean instead of printing strings
      // many megabytes long.
      EXPECT_TRUE(memos[0].content() == c.text);
    }
  }
}

TEST(AddDotTest, TextThatIsNotUtf8IsRefusedInWordsNamingTheByte) {
  testing::TempDir dir;
  const struct {
    const char* text;
    const char* err;
  } cases[] = {
      {"\xff", "The text is not valid UTF-8: byte 0xFF at index 0.\n"},
      {"caf\xe9", "The text is not valid UTF-8: byte 0xE9 at index 3.\n"},
      {" caf\xe9\n", "The text is not valid UTF-8: byte 0xE9 at index 4.\n"},
  };
  // The reported index counts bytes in the text as given, before trimming: in "caf\xe9" the bad
  // byte is at 3, and one leading space moves it to 4.
  for (const auto& c : cases) {
    const auto outcome = performAddDot(c.text, dir.file("group"), 0, [] {});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, c.err);
  }
  EXPECT_TRUE(inboxFiles(dir.file("group")).empty());
}

TEST(AddDotTest, AFailedReloadIsReportedAndTheSaveStaysASuccess) {
  testing::TempDir dir;
  // The callback throws, and its message goes to standard error with a prefix, yet the exit code
  // stays 0 and the record stays in the inbox.
  const auto outcome = performAddDot("dot", dir.file("group"), 0, [] { throw std::runtime_error("disk full"); });
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.out, "Saved to velmor.\n");
  EXPECT_EQ(outcome.err, "[Glanceboard] reloadAllTimelines failed: disk full\n");
  EXPECT_EQ(inboxFiles(dir.file("group")).size(), 1u);
}

TEST(AddDotTest, AWriteErrorGivesItsDescriptionAndNoReload) {
  int reloads = 0;
  // With no container, the text is valid but cannot be written, so nothing is saved and the reload
  // never runs.
  const auto outcome = performAddDot("dot", std::nullopt, 0, [&] { ++reloads; });
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, "App Group container is unavailable.\n");
  EXPECT_EQ(reloads, 0);
}

}  // namespace
}  // namespace velmor::glanceboard
