#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QSignalSpy>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>

#include <gtest/gtest.h>

#include "base/file_ops.h"
#include "link_source/hand_over_queue.h"
#include "link_source/link_source.h"
#include "link_source/single_instance.h"
#include "printed_lines.h"
#include "qt_wait.h"
#include "standard_dirs/standard_dirs.h"
#include "test_support.h"

namespace velmor::platform {
namespace {

namespace fs = std::filesystem;

// A queue in a folder of its own, as the app sees it.
struct QueueFolder {
  velmor::testing::TempDir dir;
  std::string folder = dir.file("handover");
  HandOverQueue queue{QString::fromStdString(folder)};

  // A request handed over by a later start and taken by the app.
  QString handOver(const QString& request) {
    const QString name = queue.put(request);
    EXPECT_TRUE(queue.take(name));
    return name;
  }
  QStringList kept() {
    QStringList requests;
    for (const auto& entry : queue.taken()) requests << entry.request;
    return requests;
  }
  std::string in(const char* sub, const std::string& name) {
    fs::create_directories(folder + "/" + sub);
    ::chmod((folder + "/" + sub).c_str(), 0700);
    return folder + "/" + sub + "/" + name;
  }
};

struct HandOverQueueTest : ::testing::Test, QueueFolder {
  // The lines naming `what`.
  static int naming(const velmor::testing::PrintedLines& printed, const std::string& what) {
    int n = 0;
    for (const QString& line : printed.lines) n += line.contains(QString::fromStdString(what)) ? 1 : 0;
    return n;
  }
};

// An entry of the queue that cannot be read or set aside (a folder, a FIFO
// or a link at a request's name, in "cur/" or "new/") is skipped and named
// once; every other request is still handed out, in its order. A file that
// is certainly no request (too long, or no text) is set aside.
TEST_F(HandOverQueueTest, AnEntryThatCannotBeReadIsSkippedAndNamedOnce) {
  struct Case {
    const char* what;
    std::function<std::string(QueueFolder&)> plant;  // its path
    bool stays;
  };
  static const std::string odd = "0000000000000001-0000000a";
  const Case cases[] = {
      {"a folder in cur/",
       [](QueueFolder& t) {
         const std::string path = t.in("cur", odd);
         fs::create_directories(path + "/inside");
         return path;
       },
       true},
      {"a folder in new/",
       [](QueueFolder& t) {
         const std::string path = t.in("new", odd);
         fs::create_directories(path);
         return path;
       },
       true},
      {"a folder in cur/ where new/ has the request",
       [](QueueFolder& t) {
         velmor::testing::writeFile(t.in("new", odd), "velmor://share?text=blocked");
         fs::create_directories(t.in("cur", odd) + "/inside");
         return t.in("new", odd);
       },
       true},
      {"a FIFO in cur/",
       [](QueueFolder& t) {
         const std::string path = t.in("cur", odd);
         EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
         return path;
       },
       true},
      {"a link in cur/",
       [](QueueFolder& t) {
         const std::string path = t.in("cur", odd);
         velmor::testing::writeFile(t.dir.file("elsewhere"), "velmor://share?text=linked");
         fs::create_symlink(t.dir.file("elsewhere"), path);
         return path;
       },
       true},
      {"a file too long for a request in cur/",
       [](QueueFolder& t) {
         const std::string path = t.in("cur", odd);
         velmor::testing::writeFile(path, std::string(SingleInstance::kMaxRequestBytes + 1, 'x'));
         return path;
       },
       false},
      {"a file with a NUL byte in cur/",
       [](QueueFolder& t) {
         const std::string path = t.in("cur", odd);
         velmor::testing::writeFile(path, std::string("velmor://share?text=a\0b", 23));
         return path;
       },
       false},
      {"a file that is not UTF-8 in cur/",
       [](QueueFolder& t) {
         const std::string path = t.in("cur", odd);
         velmor::testing::writeFile(path, "velmor://share?text=\xff\xfe");
         return path;
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QueueFolder t;
    velmor::testing::PrintedLines printed;
    t.handOver("velmor://share?text=before");
    const std::string obstacle = c.plant(t);
    t.queue.put("velmor://share?text=left%20over");  // its sender ended before an answer
    t.queue.takeLeftOver();
    t.handOver("velmor://share?text=after");
    EXPECT_EQ(t.kept(), (QStringList{"velmor://share?text=before", "velmor://share?text=left%20over",
                                     "velmor://share?text=after"}));
    t.queue.takeLeftOver();
    EXPECT_EQ(t.queue.taken().size(), 3u);
    EXPECT_EQ(fs::exists(fs::symlink_status(obstacle)), c.stays);
    EXPECT_EQ(naming(printed, obstacle), 1) << "named once";
  }
}

// Reading the file at `path` fails with `error`: denied (a file of mode 000,
// which root reads all the same), too many files open, the disk failing.
struct UnreadableFiles : PosixFileOps {
  std::string path;
  int error = 0;
  std::string readRegularFile(const std::string& file, std::int64_t maxBytes) override {
    if (file == path) throw std::system_error(error, std::generic_category(), "open " + file);
    return PosixFileOps::readRegularFile(file, maxBytes);
  }
};

// A kept request that cannot be read now is no less the user's: it stays in
// the queue, named once, and comes, in its order, once it can be read.
TEST_F(HandOverQueueTest, ARequestThatCannotBeReadNowStaysForALaterStart) {
  for (const int error : {EACCES, EMFILE, ENFILE, EIO, ENOMEM}) {
    SCOPED_TRACE(std::strerror(error));
    QueueFolder t;
    const QString first = t.handOver("velmor://share?text=first");
    t.handOver("velmor://share?text=second");
    UnreadableFiles files;
    files.path = t.folder + "/cur/" + first.toStdString();
    files.error = error;
    HandOverQueue app(QString::fromStdString(t.folder), files);
    velmor::testing::PrintedLines printed;
    for (int look = 0; look < 2; ++look) {
      const auto entries = app.taken();
      ASSERT_EQ(entries.size(), 1u);
      EXPECT_EQ(entries[0].request, "velmor://share?text=second");
    }
    EXPECT_TRUE(fs::exists(files.path));
    EXPECT_EQ(naming(printed, files.path), 1) << "named once";
    EXPECT_EQ(naming(printed, std::strerror(error)), 1);
    // A later start, which can read it.
    EXPECT_EQ(t.kept(), (QStringList{"velmor://share?text=first", "velmor://share?text=second"}));
  }
}

// A folder in the queue does not keep the running app from taking and
// handing out what later starts send; each start is told the truth.
TEST_F(HandOverQueueTest, AFolderInTheQueueKeepsNoOtherRequestFromTheApp) {
  const QString runtime = QString::fromStdString(dir.file("run"));
  LinuxStandardDirs dirs{[&] {
    QProcessEnvironment env;
    env.insert("XDG_RUNTIME_DIR", runtime);
    return env;
  }()};
  fs::create_directories(in("cur", "0000000000000001-0000000a"));
  const QString store = QString::fromStdString(dir.file("store"));
  SingleInstance primary(SingleInstance::defaultSocketPath(dirs, store), QString::fromStdString(folder), store);
  ASSERT_EQ(primary.start({}), SingleInstance::Role::Primary);
  LinkSource links(std::nullopt, &primary.queue());
  QObject::connect(&primary, &SingleInstance::requestReceived, &links, &LinkSource::taken);
  QSignalSpy handed(&links, &LinkSource::requestKept);
  links.listen();
  std::atomic<int> role{-1};
  std::thread second([&] {
    SingleInstance other(SingleInstance::defaultSocketPath(dirs, store), QString::fromStdString(folder), store);
    role = int(other.start("velmor://share?text=through"));
  });
  ASSERT_TRUE(velmor::testing::waitUntil([&] { return handed.size() == 1; }));
  second.join();
  EXPECT_EQ(role, int(SingleInstance::Role::Secondary));
  EXPECT_EQ(handed.at(0).at(1).toString(), "velmor://share?text=through");
}

// A start removes the temporary files of senders that ended while writing
// (their lock is free), and of its own kind in "cur/", and the notes of
// requests done with; a temporary file whose sender still writes it (its
// lock held) stays until a start finds it free.
TEST_F(HandOverQueueTest, LeftOversOfEndedProcessesGoAtTheStart) {
  const std::string entry = "0000000000000002-000000bb";
  const std::string ended = in("new", entry + ".tmp-4242-0-17");  // an older sender's form
  velmor::testing::writeFile(ended, std::string(60000, 'x'));
  const std::string writing = in("new", entry + ".tmp-Ab12Cd");
  velmor::testing::writeFile(writing, "velmor://sha");
  const int held = ::open(writing.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  const std::string folderThere = in("new", entry + ".tmp-folder");
  fs::create_directories(folderThere);
  const std::string notOurs = in("new", "notes.txt");
  velmor::testing::writeFile(notOurs, "");

  const QString keptName = handOver("velmor://share?text=kept");
  queue.keepNote(keptName, "typed\nkept and more");
  const std::string noteTemp = in("cur", keptName.toStdString() + ".note.tmp-99-1-2");
  velmor::testing::writeFile(noteTemp, "typed\nhalf");
  const std::string orphanNote = in("cur", entry + ".note");
  velmor::testing::writeFile(orphanNote, "typed\nof a request done with");

  velmor::testing::PrintedLines printed;
  queue.takeLeftOver();
  EXPECT_FALSE(fs::exists(ended));
  EXPECT_TRUE(fs::exists(writing)) << "its sender still writes it";
  EXPECT_TRUE(fs::exists(folderThere));
  EXPECT_EQ(naming(printed, folderThere), 1);
  EXPECT_TRUE(fs::exists(notOurs));
  EXPECT_FALSE(fs::exists(noteTemp));
  EXPECT_FALSE(fs::exists(orphanNote));
  EXPECT_EQ(queue.note(keptName), "typed\nkept and more");
  EXPECT_EQ(kept(), QStringList{"velmor://share?text=kept"});

  ::close(held);  // the sender ended
  queue.takeLeftOver();
  EXPECT_FALSE(fs::exists(writing));
  EXPECT_EQ(naming(printed, folderThere), 1) << "named once";
}

// Senders write while a start removes left-overs: the start may take a
// temporary file's name between its making and its locking, so a sender
// locks first and checks the name after. Every request arrives whole, and
// no temporary file is left.
TEST_F(HandOverQueueTest, ARequestWrittenWhileAStartRemovesLeftOversArrivesWhole) {
  constexpr int kRequests = 150;
  const std::string body(40000, 'b');
  std::atomic<bool> sending{true};
  std::thread start([&] {
    HandOverQueue app(QString::fromStdString(folder));
    while (sending) app.takeLeftOver();
  });
  QStringList names;
  for (int i = 0; i < kRequests; ++i) {
    try {
      names << queue.put(QString::fromStdString("velmor://share?text=" + std::to_string(i) + body));
    } catch (const std::exception& e) {
      ADD_FAILURE() << "request " << i << " not kept: " << e.what();
    }
  }
  sending = false;
  start.join();
  queue.takeLeftOver();
  const auto entries = queue.taken();
  ASSERT_EQ(entries.size(), size_t(kRequests));
  for (int i = 0; i < kRequests; ++i) {
    EXPECT_EQ(entries[i].name, names[i]);
    EXPECT_EQ(entries[i].request.toStdString(), "velmor://share?text=" + std::to_string(i) + body);
  }
  EXPECT_EQ(QDir(QString::fromStdString(folder + "/new")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{});
}

// The app's note on a request goes with it, replaced whole by the next one;
// none is written for a request that is gone.
TEST_F(HandOverQueueTest, ANoteGoesWithItsRequest) {
  const QString name = handOver("velmor://share?text=a");
  EXPECT_EQ(queue.note(name), std::nullopt);
  queue.keepNote(name, "typed\na b");
  queue.keepNote(name, "typed\na b c");
  EXPECT_EQ(queue.note(name), "typed\na b c");
  queue.remove(name);
  EXPECT_EQ(queue.note(name), std::nullopt);
  EXPECT_EQ(QDir(QString::fromStdString(folder + "/cur")).entryList(QDir::Files), QStringList{});
  queue.keepNote(name, "typed\nlate");
  EXPECT_EQ(QDir(QString::fromStdString(folder + "/cur")).entryList(QDir::Files), QStringList{});
}

// A request that holds nothing of the user's (a new dot, a link to a dot)
// acts only where a receiver listens as it comes: kept by a process before
// this one, or taken while none listens, it is dropped; handed out, it is
// done with at once. A shared text waits for the receiver and stays until
// settled.
TEST_F(HandOverQueueTest, ARequestWithNothingOfTheUsersActsOnlyWhereAReceiverListens) {
  const auto holdsUserText = [](const QString& request) { return request.startsWith("velmor://share"); };
  for (const char* request : {"velmor://share?text=before", "--new-dot", "dovirizidi://id=abc"}) {
    handOver(QString::fromUtf8(request));  // kept by a process that ended
  }
  LinkSource links(std::nullopt, &queue, holdsUserText);
  EXPECT_EQ(kept(), QStringList{"velmor://share?text=before"});
  QSignalSpy handed(&links, &LinkSource::requestKept);

  // The onboarding or the fallback screen shows: nothing listens.
  for (const char* request : {"velmor://new", "velmor://share?text=meanwhile", "dovirizidi://id=def"}) {
    links.taken(handOver(QString::fromUtf8(request)));
  }
  EXPECT_EQ(kept(), (QStringList{"velmor://share?text=before", "velmor://share?text=meanwhile"}));
  EXPECT_TRUE(handed.isEmpty());

  links.listen();
  ASSERT_EQ(handed.size(), 2);
  EXPECT_EQ(handed.at(1).at(1).toString(), "velmor://share?text=meanwhile");
  links.taken(handOver("--new-dot"));
  ASSERT_EQ(handed.size(), 3);
  EXPECT_EQ(handed.at(2).at(1).toString(), "--new-dot");
  links.flushWrites();
  EXPECT_EQ(kept(), (QStringList{"velmor://share?text=before", "velmor://share?text=meanwhile"}))
      << "the new dot is done with once handed out";
  links.settle(handed.at(0).at(0).toString());
  links.flushWrites();
  EXPECT_EQ(kept(), QStringList{"velmor://share?text=meanwhile"});
}

// The receiver's notes are made and written off its thread, in the order it
// keeps them: a read right after gives the last one kept, a note that
// cannot be made leaves the one before, and the request's settling comes
// after its notes, so that no note outlives its request.
TEST_F(HandOverQueueTest, NotesAndTheSettlingAreWrittenInTheOrderKept) {
  const QString name = handOver("velmor://share?text=a");
  std::optional<LinkSource> links(std::in_place, std::nullopt, &queue);
  const auto callerThread = std::this_thread::get_id();
  std::atomic<int> madeOnCaller{0};
  for (int n = 1; n <= 50; ++n) {
    links->keepNote(name, [n, &madeOnCaller, callerThread] {
      madeOnCaller += std::this_thread::get_id() == callerThread ? 1 : 0;
      return "typed\n" + std::to_string(n);
    });
  }
  EXPECT_EQ(links->note(name), "typed\n50");
  EXPECT_EQ(madeOnCaller, 0);

  velmor::testing::PrintedLines printed;
  links->keepNote(name, []() -> std::string { throw std::length_error("the text is too long"); });
  EXPECT_EQ(links->note(name), "typed\n50");
  EXPECT_EQ(naming(printed, "the text is too long"), 1);

  // Settled with a note still to write: neither is left.
  links->keepNote(name, [] { return std::string("saving id\nthe last words"); });
  links->settle(name);
  links.reset();  // the quit: what was handed over is written first
  EXPECT_EQ(kept(), QStringList{});
  EXPECT_EQ(QDir(QString::fromStdString(folder + "/cur")).entryList(QDir::Files), QStringList{});
}

}  // namespace
}  // namespace velmor::platform
