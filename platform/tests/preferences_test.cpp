#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

#include <QDir>
#include <QFile>

#include <gmock/gmock.h>

#include "preferences/json_preference_store.h"
#include "preferences/memory_preference_store.h"
#include "printed_lines.h"
#include "test_support.h"

namespace velmor::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

struct PrefsFixture : ::testing::Test {
  velmor::testing::TempDir dir;
  velmor::testing::FaultyFileOps files;
  QString support = QString::fromStdString(dir.file("data/ApplicationSupport"));
  QString path = JsonPreferenceStore::filePathIn(support);

  JsonPreferenceStore open() { return JsonPreferenceStore(path, files); }

  void writeFile(const QByteArray& bytes) {
    ASSERT_TRUE(QDir().mkpath(support));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray readFile(const QString& p) const {
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QStringList supportEntries() const { return QDir(support).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
};

mode_t modeOf(const QString& path) {
  struct stat st {};
  ::stat(path.toLocal8Bit().constData(), &st);
  return st.st_mode & 0777;
}

TEST_F(PrefsFixture, ValuesSurviveAReopenWithTheirTypes) {
  {
    JsonPreferenceStore prefs = open();
    EXPECT_EQ(prefs.getBool("guide"), std::nullopt);  // no file yet
    prefs.setBool("guide", false);
    prefs.setInt("big", INT64_MIN);
    prefs.setInt("max", INT64_MAX);
    prefs.setString("draft", QString::fromUtf8("今天 \"quoted\"\n\u00a0#tag 😀"));
    prefs.setString("gone", "x");
    prefs.remove("gone");
    prefs.remove("never-there");
  }
  EXPECT_EQ(modeOf(support), 0700u);
  EXPECT_EQ(modeOf(path), 0600u);
  EXPECT_THAT(supportEntries(), ElementsAre("preferences.json"));  // no temporary left behind

  const JsonPreferenceStore prefs = open();
  EXPECT_EQ(prefs.getBool("guide"), false);
  EXPECT_EQ(prefs.getInt("big"), INT64_MIN);
  EXPECT_EQ(prefs.getInt("max"), INT64_MAX);
  EXPECT_EQ(prefs.getString("draft"), QString::fromUtf8("今天 \"quoted\"\n\u00a0#tag 😀"));
  EXPECT_EQ(prefs.getString("gone"), std::nullopt);
  // A value of another type reads as absent.
  EXPECT_EQ(prefs.getString("guide"), std::nullopt);
  EXPECT_EQ(prefs.getBool("big"), std::nullopt);
  EXPECT_EQ(prefs.getInt("draft"), std::nullopt);
}

TEST_F(PrefsFixture, ValuesOfOtherTypesInTheFileReadAsAbsent) {
  writeFile(R"({"guide": "true", "n": 1.5, "huge": 18446744073709551615, "list": [1], "ok": 7})");
  const JsonPreferenceStore prefs = open();
  EXPECT_EQ(prefs.getBool("guide"), std::nullopt);
  EXPECT_EQ(prefs.getInt("n"), std::nullopt);
  EXPECT_EQ(prefs.getInt("huge"), std::nullopt);
  EXPECT_EQ(prefs.getString("list"), std::nullopt);
  EXPECT_EQ(prefs.getInt("ok"), 7);
}

TEST_F(PrefsFixture, AFailedSaveRaisesAndChangesNothing) {
  JsonPreferenceStore prefs = open();
  prefs.setString("draft", "kept");
  prefs.setBool("guide", true);

  for (const char* op : {"writeAtomically", "createDirectories"}) {
    files.faults.clear();
    files.failOn(op);
    EXPECT_THROW(prefs.setString("draft", "lost"), PreferenceWriteError) << op;
    EXPECT_THROW(prefs.setInt("draft", 3), PreferenceWriteError) << op;
    EXPECT_THROW(prefs.remove("guide"), PreferenceWriteError) << op;
    EXPECT_EQ(prefs.getString("draft"), "kept") << op;
    EXPECT_EQ(prefs.getBool("guide"), true) << op;
  }
  files.faults.clear();
  const JsonPreferenceStore reopened = open();
  EXPECT_EQ(reopened.getString("draft"), "kept");
  EXPECT_EQ(reopened.getBool("guide"), true);

  // The next write that succeeds saves the earlier values with it.
  prefs.setInt("n", 2);
  EXPECT_EQ(open().getString("draft"), "kept");
}

// A kept value (a draft as it is typed) reads back at once and reaches the
// file behind the caller, the newest last, in order with the values set
// meanwhile; a save of it that fails is printed, never raised, and the
// value goes out with the next save that succeeds.
TEST_F(PrefsFixture, AKeptValueReadsBackAtOnceAndReachesTheFileInOrder) {
  {
    JsonPreferenceStore prefs = open();
    QString typed;
    for (int n = 0; n < 100; ++n) {
      typed += QString::fromUtf8("wörd ");
      prefs.keepString("draft", typed);
      ASSERT_EQ(prefs.getString("draft"), typed) << "read right after it was kept";
    }
    prefs.setBool("guide", false);  // waits for its save, which holds the draft too
    EXPECT_EQ(open().getString("draft"), typed);
    prefs.keepInt("pasteboard_change", 7);
    prefs.keepString("draft", "the last words");
  }  // the store's end writes what is behind
  EXPECT_EQ(open().getString("draft"), "the last words");
  EXPECT_EQ(open().getInt("pasteboard_change"), 7);
  EXPECT_EQ(open().getBool("guide"), false);

  JsonPreferenceStore prefs = open();
  files.failOn("writeAtomically");
  velmor::testing::PrintedLines printed;
  EXPECT_NO_THROW(prefs.keepString("draft", "not saved yet"));
  prefs.flush();
  EXPECT_EQ(prefs.getString("draft"), "not saved yet");
  EXPECT_EQ(open().getString("draft"), "the last words");
  EXPECT_EQ(std::count_if(printed.lines.begin(), printed.lines.end(),
                          [](const QString& line) { return line.contains("cannot save preferences"); }),
            1);
  files.faults.clear();
  prefs.setInt("n", 1);
  EXPECT_EQ(open().getString("draft"), "not saved yet");
}

// A value 100,000 levels deep (200 KB) is read by an iterative parser, but
// copied recursively by the next write: such a file is damaged too.
QByteArray nestedBeyondTheBound() {
  return "{\"guide\": false, \"x\": " + QByteArray(100'000, '[') + QByteArray(100'000, ']') + "}";
}

TEST_F(PrefsFixture, ACorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
  for (const QByteArray& bytes : {QByteArray("{\"guide\": tru"), QByteArray(""), QByteArray("[1, 2]"),
                                  QByteArray("\"text\""), QByteArray("{\"a\": \"\xff\"}"), nestedBeyondTheBound()}) {
    QDir(support).removeRecursively();
    writeFile(bytes);
    JsonPreferenceStore prefs = open();
    EXPECT_EQ(prefs.getBool("guide"), std::nullopt);
    const QStringList entries = supportEntries();
    ASSERT_EQ(entries.size(), 1) << bytes.toStdString();
    EXPECT_THAT(entries[0].toStdString(), StartsWith("preferences.json.corrupt-"));
    EXPECT_EQ(readFile(support + "/" + entries[0]), bytes) << bytes.left(40).toStdString();

    prefs.setBool("guide", true);
    EXPECT_EQ(open().getBool("guide"), true);
  }
}

TEST_F(PrefsFixture, AnUnreadableFileIsLeftInPlace) {
  writeFile(R"({"guide": true})");
  files.failOn("readRegularFile");
  const JsonPreferenceStore prefs = open();
  EXPECT_EQ(prefs.getBool("guide"), std::nullopt);
  EXPECT_THAT(supportEntries(), ElementsAre("preferences.json"));
}

// An entry at the file's name that is no regular file of ours is set aside
// like a damaged file, unread, and the app starts with the defaults: a FIFO
// would hang the start in open(), a link to /dev/zero would fill the memory.
TEST_F(PrefsFixture, AnEntryThatIsNoRegularFileIsSetAsideUnread) {
  namespace fs = std::filesystem;
  const std::string target = path.toStdString();
  const std::string elsewhere = dir.file("elsewhere.json");
  const std::string fifo = dir.file("fifo");
  struct Case {
    const char* name;
    std::function<void()> make;
  };
  const std::vector<Case> cases = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0); }},
      {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", target); }},
      {"a link to a FIFO",
       [&] {
         fs::remove(fifo);
         ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
         fs::create_symlink(fifo, target);
       }},
      {"a link to a folder", [&] { fs::create_directory_symlink(dir.path(), target); }},
      {"a link that leads nowhere", [&] { fs::create_symlink(dir.file("absent.json"), target); }},
      {"a link to another user's file",
       [&] {
         std::ofstream(elsewhere) << R"({"guide": false})";
         ASSERT_EQ(::chown(elsewhere.c_str(), ::geteuid() + 1, ::getegid()), 0) << "the tests run as root";
         fs::create_symlink(elsewhere, target);
       }},
      {"a folder", [&] { fs::create_directory(target); }},
      {"a file larger than the bound",
       [&] {
         std::ofstream out(target);
         out << R"({"guide": false})";
         out << std::string(JsonPreferenceStore::kMaxFileBytes, ' ');
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(support).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(support));
    c.make();

    // Made on a thread of its own, so that a store that waits on the entry
    // fails here instead of hanging the run.
    auto prefs = std::make_shared<std::optional<JsonPreferenceStore>>();
    if (!velmor::testing::endsWithin(std::chrono::seconds(10), [prefs, p = path] { prefs->emplace(p); })) {
      ADD_FAILURE() << "the store still waits on the entry";
      continue;
    }
    EXPECT_EQ((*prefs)->getBool("guide"), std::nullopt);

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(support.toStdString())) {
      names.push_back(entry.path().filename().string());
    }
    ASSERT_EQ(names.size(), 1u);
    EXPECT_THAT(names[0], StartsWith("preferences.json.corrupt-"));

    (*prefs)->setBool("guide", true);
    EXPECT_EQ(open().getBool("guide"), true);
  }
  EXPECT_EQ(readFile(QString::fromStdString(elsewhere)), R"({"guide": false})");
}

// A dotfile manager keeps the file elsewhere and links it in: the store
// reads through a link to a regular file of the user's and writes that file
// (atomically, in its own folder), so the link stays.
TEST_F(PrefsFixture, ALinkToTheUsersOwnFileIsReadAndWrittenThrough) {
  namespace fs = std::filesystem;
  const std::string name = path.toStdString();
  const std::string dotfiles = dir.file("dotfiles");
  const std::string file = dotfiles + "/velmor/preferences.json";
  const struct Case {
    const char* name;
    std::string link;  // what the link at the store's name holds
    std::string hop;   // a link the first one leads to, when not empty
  } cases[] = {
      {"an absolute link", file, ""},
      {"a relative link", "../../dotfiles/velmor/preferences.json", ""},
      {"a link to a link", dotfiles + "/current", dotfiles + "/current"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(support).removeRecursively();
    fs::remove_all(dotfiles);
    fs::create_directories(dotfiles + "/velmor");
    ASSERT_TRUE(QDir().mkpath(support));
    std::ofstream(file) << R"({"guide": false, "draft": "kept"})";
    if (!c.hop.empty()) fs::create_symlink(file, c.hop);
    fs::create_symlink(c.link, name);

    JsonPreferenceStore prefs = open();
    EXPECT_EQ(prefs.getBool("guide"), false);
    EXPECT_EQ(prefs.getString("draft"), "kept");

    prefs.setBool("past_today", false);
    EXPECT_TRUE(fs::is_symlink(name));
    EXPECT_EQ(fs::read_symlink(name), c.link);
    EXPECT_THAT(supportEntries(), ElementsAre("preferences.json"));
    std::vector<std::string> beside;  // no temporary left in the file's folder
    for (const auto& entry : fs::directory_iterator(dotfiles + "/velmor")) beside.push_back(entry.path().filename());
    EXPECT_THAT(beside, ElementsAre("preferences.json"));
    EXPECT_EQ(modeOf(QString::fromStdString(file)), 0600u);

    const JsonPreferenceStore reopened = open();
    EXPECT_EQ(reopened.getBool("guide"), false);
    EXPECT_EQ(reopened.getBool("past_today"), false);
    EXPECT_EQ(reopened.getString("draft"), "kept");
  }
}

TEST(MemoryPreferenceStoreTest, FailedWritesChangeNothing) {
  MemoryPreferenceStore prefs;
  prefs.setInt("n", 1);
  EXPECT_EQ(prefs.getBool("n"), std::nullopt);
  prefs.failWrites = true;
  EXPECT_THROW(prefs.setInt("n", 2), PreferenceWriteError);
  EXPECT_THROW(prefs.remove("n"), PreferenceWriteError);
  EXPECT_EQ(prefs.getInt("n"), 1);
  EXPECT_EQ(prefs.writeCount, 3);
}

}  // namespace
}  // namespace velmor::platform
