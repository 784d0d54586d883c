/*
 * Exercises readImportList, the streamed reader behind the JSON import, and its hand-off to
 * importJsonList. The tests cover which members of an element survive, what a content that is not
 * text becomes, and how lone surrogate escapes and numbers too large for a double are read. They
 * also cover which files are refused for depth, shape, file type or size. Several tests start from
 * writeExportFile, so the export and the import are checked as a round trip.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "base/json_reading.h"
#include "io/data_export.h"
#include "io/json_import.h"
#include "make_memo.h"
#include "store_fixture.h"
#include "velmor_data/memo_store_json.h"

namespace velmor::io {
namespace {

namespace fs = std::filesystem;
using velmor::testing::makeMemo;
using json = nlohmann::json;

// Each test gets a fresh directory, removed with its files afterwards. write() stores text byte
// for byte, replaces any earlier file of that name, and returns the path.
class JsonImportTest : public ::testing::Test {
 protected:
  JsonImportTest() {
    std::string tmpl = (fs::temp_directory_path() / "velmor_import_XXXXXX").string();
    dir = ::mkdtemp(tmpl.data());
  }
  ~JsonImportTest() override { fs::remove_all(dir); }
  std::string write(const std::string& name, const std::string& text) {
    const std::string path = dir + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::string dir;
};

TEST_F(JsonImportTest, KeepsOnlyTheFieldsTheImportReads) {
  const auto list = readImportList(write("a.json", R"([
    {"id": "x", "content": "hello", "createTime": "2025-01-01T00:00:00.000000", "updateTime": 17,
     "stickTime": null, "stick": 1, "isStick": true, "source": "app", "extra": {"deep": [1, 2, {"content": "no"}]},
     "upload": 5},
    "text", 3, null, [1, {"content": "inner"}], {},
    {"content": {"nested": ["object", 1.50]}, "createTime": ["a"]}
  ])"));
  ASSERT_TRUE(list.is_array());
  ASSERT_EQ(list.size(), 7u);
  // Only the six read members survive, with their values as written. id, source, upload and the
  // object under extra are dropped, and the content nested inside extra is not picked up.
  EXPECT_EQ(list[0], json::parse(R"({"content": "hello", "createTime": "2025-01-01T00:00:00.000000",
                                    "updateTime": 17, "stickTime": null, "stick": 1, "isStick": true})"));
  // A string, a number, null and a list are not objects, so each one is kept as null.
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(list[i].is_null()) << i;
  EXPECT_EQ(list[5], json::object());
  // The object content comes back as compact text with 1.50 kept as written, and the createTime
  // that is a list is dropped.
  EXPECT_EQ(list[6], json::parse(R"({"content": "{\"nested\":[\"object\",1.50]}"})"));
}

TEST_F(JsonImportTest, ReadsOurOwnExport) {
  const std::vector<Memo> memos = {makeMemo("a", "one \"quoted\" \xF0\x9F\x98\x80")
                                       .created("2025-03-07T09:14:00.000000")
                                       .updated(std::nullopt)
                                       .pinned(),
                                   makeMemo("b", "two\nlines")
                                       .created(std::nullopt)
                                       .updated("2025-03-07T09:14:00.000000")
                                       .source("voice")
                                       .parent("a")};
  const std::string path = writeExportFile(dir, "velmor_t.json", memos, ExportFormat::json);
  const auto list = readImportList(path);
  ASSERT_EQ(list.size(), 2u);
  // Escapes written by the export read back as the original bytes.
  EXPECT_EQ(list[0]["content"], "one \"quoted\" \xF0\x9F\x98\x80");
  EXPECT_EQ(list[0]["stick"], 1);
  EXPECT_EQ(list[1]["content"], "two\nlines");
  EXPECT_TRUE(list[1]["createTime"].is_null());
  // Whitespace around an empty list still reads as an empty list.
  EXPECT_EQ(readImportList(write("empty.json", " [ ] ")), json::array());
}

// What a whole-document JSON reader makes of an element, reduced to what
// the streamed reader keeps: a structured content as its compact text.
json keptOf(const json& element) {
  // A non-object element is null, as the streamed reader keeps it.
  if (!element.is_object()) return nullptr;
  json kept = json::object();
  for (const char* key : {"content", "createTime", "updateTime", "stickTime", "stick", "isStick"}) {
    auto it = element.find(key);
    if (it == element.end()) continue;
    // A scalar is kept as the parser left it. A structured member other than content is dropped,
    // and a structured content becomes its dump() text, which for these inputs is the same compact
    // text the streamed reader keeps.
    if (!it->is_structured()) kept[key] = *it;
    if (it->is_structured() && std::string(key) == "content") kept[key] = it->dump();
  }
  return kept;
}

TEST_F(JsonImportTest, ARepeatedMemberTakesItsLastValueAsAWholeDocumentReaderDoes) {
  const std::string cases[] = {
      R"([{"content": "a", "content": {"x": 1}}, {"content": "b", "content": ["c"]}])",
      R"([{"content": {"x": "a"}, "content": "b"}, {"content": ["a"], "content": "b"}])",
      R"([{"content": "a", "content": "b"}, {"content": "a", "content": null}])",
      R"([{"stick": 1, "stick": {"v": 1}, "createTime": "t", "createTime": 5, "isStick": true, "isStick": [true]}])",
  };
  for (const auto& text : cases) {
    // The whole-document parse of the same text gives the reference that the streamed read must
    // match.
    const json whole = json::parse(text);
    json expected = json::array();
    for (const auto& element : whole) expected.push_back(keptOf(element));
    EXPECT_EQ(readImportList(write("d.json", text)), expected) << text;
  }

  testing::StoreEnv env;
  auto store = env.open();
  // Both elements of the first case end with a structured content, which is taken as text, so both
  // are stored and none counts as invalid.
  EXPECT_EQ(importJsonList(*store, readImportList(write("d.json", cases[0]))), (ImportReport{2, 0, 0}));
}

// A content that is not text is taken as its text form: from a file a
// number as the file writes it (every digit of one beyond 64 bits), an
// object or list as compact JSON as the file writes it; from a list in
// memory as JSON writes it (an integral real as an integer). A boolean is
// true or false. Null has none, and a blank text counts as none.
TEST_F(JsonImportTest, AContentIsTakenAsItsTextForm) {
  const struct Case {
    const char* content;
    std::optional<std::string> stored;     // none: invalid
    std::optional<std::string> fromAList;  // when a list in memory gives another text
  } cases[] = {
      {"42", "42", {}},
      {"-7", "-7", {}},
      {"18446744073709551615", "18446744073709551615", {}},
      {"1.5", "1.5", {}},
      {"1.50", "1.50", "1.5"},
      {"2.0", "2.0", "2"},
      {"1e3", "1e3", "1000"},
      {"123456789012345678901234567890", "123456789012345678901234567890", "1.2345678901234568e+29"},
      {"[123456789012345678901234567890]", "[123456789012345678901234567890]", "[1.2345678901234568e+29]"},
      {"true", "true", {}},
      {"false", "false", {}},
      {R"([1, "a\"b", {"c": null, "d": [true, []]}])", R"([1,"a\"b",{"c":null,"d":[true,[]]}])", {}},
      {R"({ "z": 1.50, "a": {} })", R"({"z":1.50,"a":{}})", R"({"a":{},"z":1.5})"},
      {"[]", "[]", {}},
      {"null", std::nullopt, {}},
      {R"("  ")", std::nullopt, {}},
  };
  for (const Case& c : cases) {
    // Each content is wrapped in a one-element list. It is read once from a file and once straight
    // from json::parse, each time into a fresh store.
    const std::string text = std::string(R"([{"content": )") + c.content + "}]";
    for (const bool fromFile : {true, false}) {
      SCOPED_TRACE(std::string(c.content) + (fromFile ? " from a file" : " from a list"));
      testing::StoreEnv env;
      auto store = env.open();
      const json list = fromFile ? readImportList(write("c.json", text)) : json::parse(text);
      // A content with a text form gives one stored memo; null or a blank text gives one invalid
      // element.
      EXPECT_EQ(importJsonList(*store, list), (c.stored ? ImportReport{1, 0, 0} : ImportReport{0, 0, 1}));
      if (!c.stored) continue;
      ASSERT_EQ(store->listActive().size(), 1u);
      // From a file the digits stay as written. From a list the value passes through JSON's own
      // printing, so 1.50 becomes 1.5 and the 30-digit integer, held as a double, becomes
      // 1.2345678901234568e+29.
      EXPECT_EQ(store->listActive()[0].content(), fromFile ? *c.stored : c.fromAList.value_or(*c.stored));
    }
  }
}

TEST_F(JsonImportTest, ALoneSurrogateOfOurExportArrivesAsAReplacementBesideTheOthers) {
  testing::StoreEnv from;
  auto source = from.open();
  source->add("odd \xED\xA0\x80 text", "app");
  source->add("plain", "app");
  const std::string path = writeExportFile(dir, "velmor_s.json", source->listActive(), ExportFormat::json);
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_NE(text.find(R"("odd \ud800 text")"), std::string::npos) << text;

  testing::StoreEnv to;
  auto fresh = to.open();
  EXPECT_EQ(importJsonList(*fresh, readImportList(path)), (ImportReport{2, 0, 0}));
  std::vector<std::string> contents;
  for (const auto& m : fresh->listActive()) contents.push_back(m.content());
  // Sorted so the check does not depend on the order of listActive().
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"odd \xEF\xBF\xBD text", "plain"}));
}

// A backup's round trip loses nothing: a dot larger than any intake of new
// text takes (20 MiB, whose escapes make its element larger still) comes
// back whole beside a small one.
TEST_F(JsonImportTest, ADotOfTwentyMebibytesComesBackFromItsExportWhole) {
  const std::string piece =
      "prose \"quoted\" back\\slash \x01\x1f\t\n caf\xC3\xA9 \xE6\xBC\xA2\xE5\xAD\x97 \xF0\x9F\x99\x82 ";
  std::string big;
  // The reserve covers 20 × 1024 × 1024 = 20,971,520 bytes plus one piece, the most the loop can
  // go past that size.
  big.reserve(20u * 1024 * 1024 + piece.size());
  while (big.size() < 20u * 1024 * 1024) big += piece;
  big += "end";

  testing::StoreEnv from;
  auto source = from.open();
  source->add(big, "app");
  source->add("small", "app");
  const std::string path = writeExportFile(dir, "velmor_big.json", source->listActive(), ExportFormat::json);
  // The escapes of quotes, backslashes, control bytes, tabs and newlines make the file larger than
  // the text.
  ASSERT_GT(fs::file_size(path), big.size());

  testing::StoreEnv to;
  auto fresh = to.open();
  EXPECT_EQ(importJsonList(*fresh, readImportList(path)), (ImportReport{2, 0, 0}));
  const auto dots = fresh->listActive();
  ASSERT_EQ(dots.size(), 2u);
  const auto found = std::find_if(dots.begin(), dots.end(), [](const Memo& m) { return m.content() != "small"; });
  ASSERT_NE(found, dots.end());
  // The == inside EXPECT_TRUE keeps a failure from printing two 20 MiB texts; only the size is
  // shown.
  EXPECT_TRUE(found->content() == big) << "a content of " << found->content().size() << " bytes came back";
}

TEST_F(JsonImportTest, UnpairedSurrogateEscapesReadAsReplacements) {
  const std::string fffd = "\xEF\xBF\xBD";
  // A high escape with no low one after it, or a low one alone, becomes a replacement. A valid
  // pair right after a lone high escape still forms its character, and an escaped backslash means
  // no escape follows.
  const std::pair<std::string, std::string> cases[] = {
      {R"("\ud800")", fffd},
      {R"("\uDBFFx")", fffd + "x"},
      {R"("\udc00")", fffd},
      {R"("a\udfff\udfffb")", "a" + fffd + fffd + "b"},
      {R"("\ud800\ud83d\ude00")", fffd + "\xF0\x9F\x98\x80"},
      {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
      {R"("\ud800\n")", fffd + "\n"},
      {R"("\ud800\u0041")", fffd + "A"},
      {R"("\ud800\"")", fffd + "\""},
      {R"("\\ud800")", "\\ud800"},
      {R"("\\\ud800")", "\\" + fffd},
  };
  for (const auto& [escaped, expected] : cases) {
    const auto list = readImportList(
        write("s.json", R"([{"createTime": "\ud800", "content": )" + escaped + R"(}, {"content": "next"}])"));
    ASSERT_EQ(list.size(), 2u) << escaped;
    EXPECT_EQ(list[0]["content"], expected) << escaped;
    EXPECT_EQ(list[0]["createTime"], fffd) << escaped;
    EXPECT_EQ(list[1]["content"], "next") << escaped;
  }
  // A broken escape is still not JSON.
  EXPECT_THROW(readImportList(write("b.json", R"([{"content": "\ud80"}])")), ImportRefused);
  EXPECT_THROW(readImportList(write("b.json", R"([{"content": "\ud800\u12"}])")), ImportRefused);
}

TEST_F(JsonImportTest, ANumberTooLargeForADoubleRefusesNothing) {
  const std::string digits400(400, '7');
  const auto list = readImportList(write("n.json", R"([
    {"content": "a", "huge": 1e400},
    {"content": "b", "deep": {"x": [-1E+999, 2]}, "big": )" +
                                                       digits400 + R"(},
    {"content": "c", "stick": 1e400, "createTime": -1e400, "tiny": 1e-400},
    {"content": "1e400", "updateTime": 1.5e3}
  ])"));
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0], json::parse(R"({"content": "a"})"));
  EXPECT_EQ(list[1], json::parse(R"({"content": "b"})"));
  // Members that are not read vanish whatever their number. A read member beyond a double becomes
  // null, 1.5e3 stays the real 1500.0, and a content that is the text 1e400 stays text.
  EXPECT_EQ(list[2], json::parse(R"({"content": "c", "stick": null, "createTime": null})"));
  EXPECT_EQ(list[3], json::parse(R"({"content": "1e400", "updateTime": 1500.0})"));
  // Only well-formed numbers that are too large are tolerated; malformed ones still refuse the
  // file.
  for (const char* broken : {"[1e400e]", "[1e400.]", "[-e400]", "[01e400]", "[1e]"}) {
    EXPECT_THROW(readImportList(write("b.json", broken)), ImportRefused) << broken;
  }
  // A valid number on its own is still not a list.
  EXPECT_THROW(readImportList(write("b.json", "1e400")), ImportRefused);
}

// Nesting beyond the bound anywhere in the file refuses the file, as a
// damaged one is; up to the bound it is read.
TEST_F(JsonImportTest, RefusesAFileNestedBeyondTheBound) {
  // Gives that many nested empty lists: 3 gives [[[]]].
  const auto lists = [](std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); };
  const struct Case {
    const char* name;
    std::string text;
    std::size_t elements;  // 0: refused
  } cases[] = {
      {"a content to the bound", R"([{"content": )" + lists(kMaxJsonDepth - 2) + "}]", 1},
      {"a content beyond", R"([{"content": )" + lists(kMaxJsonDepth - 1) + "}]", 0},
      {"an element to the bound", "[" + lists(kMaxJsonDepth - 1) + R"(, {"content": "a"}])", 2},
      {"an element beyond", "[" + lists(kMaxJsonDepth) + R"(, {"content": "a"}])", 0},
      {"a member not read, 100,000 deep", R"([{"content": "a", "x": )" + lists(100'000) + "}]", 0},
  };
  // Depth counts the outer list and the element object. A content of kMaxJsonDepth − 2 lists
  // reaches kMaxJsonDepth and is read, and one more list is refused. An element of kMaxJsonDepth −
  // 1 lists inside the outer list works the same way. A member that is never kept still counts.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.elements > 0) {
      EXPECT_EQ(readImportList(write("d.json", c.text)).size(), c.elements);
    } else {
      EXPECT_THROW(readImportList(write("d.json", c.text)), ImportRefused);
    }
  }
}

TEST_F(JsonImportTest, RefusesWhatIsNotAList) {
  const std::pair<const char*, std::string> cases[] = {
      {"object", R"({"content": "x"})"},
      {"string", R"("text")"},
      {"number", "12"},
      {"null", "null"},
      {"not JSON", "hello"},
      {"truncated", R"([{"content": "x"})"},
      {"trailing garbage", "[] x"},
      {"empty file", ""},
      {"invalid UTF-8", "[{\"content\": \"\xFF\"}]"},
  };
  for (const auto& [what, text] : cases) {
    EXPECT_THROW(readImportList(write("f.json", text)), ImportRefused) << what;
  }
}

TEST_F(JsonImportTest, RefusesFifosDevicesAndMissingFiles) {
  const std::string fifo = dir + "/pipe.json";
  // Opening a FIFO for reading with no writer would block, so the refusal must come before any
  // blocking open.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_THROW(readImportList(fifo), ImportRefused);  // returns at once, no writer needed
  // A character device whose read never ends.
  EXPECT_THROW(readImportList("/dev/zero"), ImportRefused);
  // A directory, then a path that does not exist.
  EXPECT_THROW(readImportList(dir), ImportRefused);
  EXPECT_THROW(readImportList(dir + "/missing.json"), ImportRefused);
}

TEST_F(JsonImportTest, LimitsSizeAndElementCount) {
  // The file is 2,009 bytes: one bracket, 2,000 spaces and eight bytes for "1, 2, 3]".
  const std::string path = write("big.json", "[" + std::string(2000, ' ') + "1, 2, 3]");
  EXPECT_THROW(readImportList(path, {.maxBytes = 1000, .maxElements = 10}), ImportRefused);
  // maxElements is inclusive: three elements pass a limit of 3 and are refused at 2.
  EXPECT_EQ(readImportList(path, {.maxBytes = 3000, .maxElements = 3}).size(), 3u);
  EXPECT_THROW(readImportList(path, {.maxBytes = 3000, .maxElements = 2}), ImportRefused);
}

}  // namespace
}  // namespace velmor::io
