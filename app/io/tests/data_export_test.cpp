/*
 * Checks the export side of the backup. The JSON and Markdown texts are compared byte for byte
 * through an in-memory sink. The file layer is then checked for its names, whole replacement,
 * permissions, failed writes and the removal of old exports. fixture() supplies three memos whose
 * edge cases (missing or unparsable times, escapes, invalid UTF-8, an empty id) feed both formats,
 * and TempFolder gives each file test a directory of its own.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "io/data_export.h"
#include "make_memo.h"

namespace velmor::io {
namespace {

namespace fs = std::filesystem;
using velmor::testing::makeMemo;

// Runs the chosen writer with a sink that appends every chunk it is handed, so the result is the
// bytes a file would get, however the writer splits them.
std::string render(const std::vector<Memo>& memos, ExportFormat format) {
  std::string out;
  const ExportSink sink = [&](std::string_view bytes) { out.append(bytes); };
  if (format == ExportFormat::json) {
    writeJsonExport(memos, sink);
  } else {
    writeMarkdownExport(memos, sink);
  }
  return out;
}

// Reads in binary mode, so the comparisons see every byte with no newline translation.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class TempFolder {
 public:
  TempFolder() {
    std::string tmpl = (fs::temp_directory_path() / "velmor_io_XXXXXX").string();
    // mkdtemp creates the directory and rewrites the trailing X's in place, which is why it needs
    // the string's writable buffer.
    path = ::mkdtemp(tmpl.data());
  }
  // Removes the folder together with everything the test wrote into it.
  ~TempFolder() { fs::remove_all(path); }
  std::string path;
};

// A pinned dot, one without a parsable time, and texts that need escapes.
std::vector<Memo> fixture() {
  // The third memo has no id, no created time and no source, and its content holds invalid UTF-8
  // and an encoded surrogate, so both writers face broken text and absent fields.
  return {
      makeMemo("a1", "Buy milk")
          .created("2025-03-07T09:14:00.000000")
          .updated("2025-03-07T09:15:00.000000")
          .pinTime("2025-03-08T10:00:00.000000")
          .pinned(),
      makeMemo("b2", "say \"hi\"\\ \there\nline 2\x01 /slash \xF0\x9F\x98\x80")
          .created("not a time")
          .updated(std::nullopt)
          .upload(3)
          .source("voice")
          .parent("a1"),
      makeMemo("", "bad \xFF\xC3 and \xED\xA0\x80 end").created(std::nullopt).pinned().source(std::nullopt),
  };
}

TEST(DataExport, JsonIsByteExact) {
  const std::string expected =
      "[\n"
      "  {\n"
      "    \"id\": \"a1\",\n"
      "    \"createTime\": \"2025-03-07T09:14:00.000000\",\n"
      "    \"updateTime\": \"2025-03-07T09:15:00.000000\",\n"
      "    \"stickTime\": \"2025-03-08T10:00:00.000000\",\n"
      "    \"content\": \"Buy milk\",\n"
      "    \"stick\": 1,\n"
      "    \"upload\": 0,\n"
      "    \"deleteTime\": null,\n"
      "    \"source\": \"app\",\n"
      "    \"parentId\": null\n"
      "  },\n"
      "  {\n"
      "    \"id\": \"b2\",\n"
      "    \"createTime\": \"not a time\",\n"
      "    \"updateTime\": null,\n"
      "    \"stickTime\": null,\n"
      "    \"content\": \"say \\\"hi\\\"\\\\ \\there\\nline 2\\u0001 /slash \xF0\x9F\x98\x80\",\n"
      "    \"stick\": 0,\n"
      "    \"upload\": 3,\n"
      "    \"deleteTime\": null,\n"
      "    \"source\": \"voice\",\n"
      "    \"parentId\": \"a1\"\n"
      "  },\n"
      "  {\n"
      "    \"id\": \"\",\n"
      "    \"createTime\": null,\n"
      "    \"updateTime\": null,\n"
      "    \"stickTime\": null,\n"
      "    \"content\": \"bad \xEF\xBF\xBD\xEF\xBF\xBD and \\ud800 end\",\n"
      "    \"stick\": 1,\n"
      "    \"upload\": 0,\n"
      "    \"deleteTime\": null,\n"
      "    \"source\": null,\n"
      "    \"parentId\": null\n"
      "  }\n"
      "]";
  EXPECT_EQ(render(fixture(), ExportFormat::json), expected);
}

TEST(DataExport, JsonStringEscapes) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"\b\f\r\x1f", "\"\\b\\f\\r\\u001f\""},
      {"caf\xC3\xA9 \xE4\xB8\xAD", "\"caf\xC3\xA9 \xE4\xB8\xAD\""},
      {"\xED\xBF\xBF", "\"\\udfff\""},                                               // low surrogate
      {"\xED\x9F\xBF", "\"\xED\x9F\xBF\""},                                          // U+D7FF is fine
      {"\xE2\x82", "\"\xEF\xBF\xBD\""},                                              // truncated: one replacement
      {"\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // beyond U+10FFFF
      {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                                  // overlong
  };
  for (const auto& c : cases) {
    std::string out;
    appendJsonString(out, c.in);
    EXPECT_EQ(out, c.out) << c.in;
  }
}

TEST(DataExport, MarkdownIsByteExactAndKeepsBytes) {
  const std::string expected =
      "# velmor\n\n"
      "## 2025-03-07 09:14 \xF0\x9F\x93\x8C\n\nBuy milk\n\n---\n\n"
      "## \n\nsay \"hi\"\\ \there\nline 2\x01 /slash \xF0\x9F\x98\x80\n\n---\n\n"
      "##  \xF0\x9F\x93\x8C\n\nbad \xFF\xC3 and \xED\xA0\x80 end\n\n---\n\n";
  // Markdown writes every content byte unchanged, invalid ones included. The heading shows the
  // created time to the minute and is blank when that time is missing or does not parse, and a
  // pinned memo gets a marker after it.
  EXPECT_EQ(render(fixture(), ExportFormat::markdown), expected);
}

TEST(DataExport, FileNamesFollowTheLocalMinute) {
  // 2025-03-07 09:14:59 in Berlin (UTC+1).
  const DateTime at = DateTime::local(1741335299LL * 1000000);
  // The argument is in microseconds. The name keeps the local date, hour and minute and drops the
  // 59 seconds, and only the extension depends on the format.
  EXPECT_EQ(exportFileName(at, ExportFormat::json), "velmor_20250307_0914.json");
  EXPECT_EQ(exportFileName(at, ExportFormat::markdown), "velmor_20250307_0914.md");
}

TEST(DataExport, FileIsReplacedWholeAndPrivate) {
  TempFolder dir;
  const auto name = exportFileName(DateTime::local(1741335299LL * 1000000), ExportFormat::json);
  // Both writes use the same name and must land on the same path; the second one holds only the
  // first memo.
  const std::string first = writeExportFile(dir.path, name, fixture(), ExportFormat::json);
  // A reader holding the first export keeps reading it whole.
  std::ifstream reader(first, std::ios::binary);
  const std::string second = writeExportFile(dir.path, name, {fixture()[0]}, ExportFormat::json);
  EXPECT_EQ(first, second);
  std::stringstream old;
  old << reader.rdbuf();
  // The stream opened before the second write still yields the first export whole, which a rewrite
  // of the same file in place would break.
  EXPECT_EQ(old.str(), render(fixture(), ExportFormat::json));
  EXPECT_EQ(readFile(second), render({fixture()[0]}, ExportFormat::json));
  struct stat st {};
  ASSERT_EQ(::stat(second.c_str(), &st), 0);
  // Only the owner may read or write the export.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // No temporary file is left beside it.
  int entries = 0;
  // Counting every entry catches a leftover temporary file whatever its name.
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path)) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(DataExport, FailedWriteKeepsThePreviousFile) {
  TempFolder dir;
  const std::string path = writeExportFile(dir.path, "velmor_x.md", fixture(), ExportFormat::markdown);
  // The target directory does not exist, so the write throws std::system_error and must leave the
  // earlier file in the parent folder as it was.
  EXPECT_THROW(writeExportFile(dir.path + "/missing", "velmor_x.md", fixture(), ExportFormat::markdown),
               std::system_error);
  EXPECT_EQ(readFile(path), render(fixture(), ExportFormat::markdown));
}

TEST(DataExport, StaleOwnFilesAreRemoved) {
  TempFolder dir;
  // A fixed now in microseconds. make() backdates both file times by ageHours: 25 hours gives now
  // / 1000000 − 90000 seconds.
  const std::int64_t now = 2'000'000'000LL * 1000000;
  auto make = [&](const std::string& name, std::int64_t ageHours) {
    const std::string path = dir.path + "/" + name;
    std::ofstream(path) << "x";
    const std::int64_t t = now / 1000000 - ageHours * 3600;
    struct timespec times[2] = {{t, 0}, {t, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
  };
  make("velmor_20250307_0914.json", 25);
  make("velmor_20250307_0914.md", 30);
  make("velmor_white_1735689600000.png", 48);
  // A leftover temporary file in the export's naming also counts as the app's own.
  make(".velmor_20250307_0914.json.tmpAbc123", 25);
  make("velmor_20250308_0914.json", 2);  // fresh
  make("host", 100);                     // not ours
  make("notes.json", 100);               // not ours
  // A directory with an export-like name must not be touched.
  fs::create_directory(dir.path + "/velmor_dir.json");
  // Four files go, the two exports, the image and the temporary, each 25 or more hours old. The
  // 2-hour export, the files not named as the app's own and the directory all stay.
  EXPECT_EQ(removeStaleExports(dir.path, now), 4);
  EXPECT_TRUE(fs::exists(dir.path + "/velmor_20250308_0914.json"));
  EXPECT_TRUE(fs::exists(dir.path + "/host"));
  EXPECT_TRUE(fs::exists(dir.path + "/notes.json"));
  EXPECT_TRUE(fs::exists(dir.path + "/velmor_dir.json"));
  EXPECT_FALSE(fs::exists(dir.path + "/velmor_white_1735689600000.png"));
}

}  // namespace
}  // namespace velmor::io
