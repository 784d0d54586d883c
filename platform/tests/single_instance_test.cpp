#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "link_source/hand_over_queue.h"
#include "link_source/link_source.h"
#include "link_source/single_instance.h"
#include "printed_lines.h"
#include "qt_wait.h"
#include "standard_dirs/standard_dirs.h"
#include "test_support.h"

namespace velmor::platform {
namespace {

using Role = SingleInstance::Role;

struct SingleInstanceTest : ::testing::Test {
  velmor::testing::TempDir dir;
  QString runtime = QString::fromStdString(dir.file("run"));
  LinuxStandardDirs dirs{[this] {
    QProcessEnvironment env;
    env.insert("XDG_RUNTIME_DIR", runtime);
    return env;
  }()};
  QString queueFolder = QString::fromStdString(dir.file("data/handover"));
  QString storeFolder = QString::fromStdString(dir.file("data/groups/group"));
  QString socketPath = SingleInstance::defaultSocketPath(dirs, storeFolder);
  HandOverQueue queue{queueFolder};

  // The requests in the queue: taken ("cur") or waiting to be ("new").
  QStringList kept() {
    QStringList requests;
    for (const auto& entry : queue.taken()) requests << entry.request;
    return requests;
  }
  QStringList waiting() {
    QStringList names;
    for (const QString& name : QDir(queueFolder + "/new").entryList(QDir::Files | QDir::Hidden)) {
      if (HandOverQueue::isEntryName(name)) names << name;
    }
    return names;
  }

  // A socket file at the path, bound by the test: listening (connections wait
  // in the queue, never accepted) or, as one whose process died, not.
  int bindSocket(bool listening, const QString& at = {}) {
    const QByteArray path = (at.isEmpty() ? socketPath : at).toLocal8Bit();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    EXPECT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    EXPECT_LT(size_t(path.size()), sizeof addr.sun_path);
    std::memcpy(addr.sun_path, path.constData(), path.size());
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    if (listening) {
      EXPECT_EQ(::listen(fd, 8), 0);
    }
    return fd;
  }

  // A later start with `request`, while this thread runs the event loop;
  // by default from the same folders as the first.
  Role startSecond(const QString& request, const QString& socket = {}, const QString& queue = {},
                   int waitLimitMs = SingleInstance::kWaitLimitMs, const QString& store = {}) {
    auto role = std::async(std::launch::async, [&] {
      SingleInstance second(socket.isEmpty() ? socketPath : socket, queue.isEmpty() ? queueFolder : queue,
                            store.isEmpty() ? storeFolder : store, nullptr, waitLimitMs);
      const Role r = second.start(request);
      EXPECT_EQ(second.isPrimary(), r == Role::Primary);
      return r;
    });
    velmor::testing::waitUntil([&] { return role.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    return role.get();
  }
  QString whereFile() const { return storeFolder + "/" + SingleInstance::kWhereFileName; }
  // What stands at the file's name: its text when it is a regular file.
  std::optional<std::string> whereText() const {
    struct stat st {};
    if (::lstat(whereFile().toLocal8Bit().constData(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return velmor::testing::readFile(whereFile().toStdString());
  }
  // Things a hostile desktop puts at the file's name, in place of what is
  // there.
  void plantAtWhereFile(const std::string& what) {
    const std::string path = whereFile().toStdString();
    static const std::string inPlace = "in place: ";
    if (what.starts_with(inPlace)) {  // the file's own inode rewritten
      const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(::write(fd, what.data() + inPlace.size(), what.size() - inPlace.size()),
                ssize_t(what.size() - inPlace.size()));
      ::close(fd);
      return;
    }
    std::filesystem::remove_all(path);
    if (what == "a folder") {
      std::filesystem::create_directories(path + "/inside");
    } else if (what == "a link to /dev/zero") {
      std::filesystem::create_symlink("/dev/zero", path);
    } else if (what == "a FIFO") {
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    } else if (what == "a file of 100 MB") {
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0600);
      ASSERT_EQ(::ftruncate(fd, 100 << 20), 0);
      ::close(fd);
    } else if (!what.empty()) {
      velmor::testing::writeFile(path, what);
    }
  }

  // Sends `request` from a second instance and returns what the primary got
  // (the request it was named, as kept in the queue, which it then empties).
  // The second process waits for the first one's answer, so it runs on a
  // thread of its own while this one runs the first one's event loop.
  QStringList handOver(SingleInstance& primary, const QString& request) {
    QSignalSpy spy(&primary, &SingleInstance::requestReceived);
    EXPECT_EQ(startSecond(request), Role::Secondary);
    velmor::testing::waitUntil([&] { return !spy.isEmpty(); });
    QStringList got;
    for (const auto& args : spy) {
      const QString name = args.at(0).toString();
      if (name.isEmpty()) {
        got << QString();
        continue;
      }
      for (const auto& entry : queue.taken()) {
        if (entry.name == name) got << entry.request;
      }
      queue.remove(name);
    }
    EXPECT_TRUE(waiting().isEmpty());
    return got;
  }
};

TEST_F(SingleInstanceTest, ASecondProcessHandsItsRequestToTheFirst) {
  EXPECT_EQ(socketPath, runtime + "/velmor/store-" + SingleInstance::storeKey(storeFolder) + "/host");
  SingleInstance primary(socketPath, queueFolder, storeFolder);
  ASSERT_EQ(primary.start("ignored: nobody to hand it to"), Role::Primary);
  EXPECT_TRUE(primary.isPrimary());
  EXPECT_FALSE(primary.launchRequestKept());

  struct stat st {};
  ASSERT_EQ(::lstat(socketPath.toLocal8Bit().constData(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(st.st_mode & 077, 0u) << "the socket is open to other users";

  const QString link = QString::fromUtf8("velmor://new?text=%E4%BB%8A+a&x=今天");
  for (const QString& request : {link, SingleInstance::kNewDotRequest, QString()}) {
    EXPECT_EQ(handOver(primary, request), QStringList{request}) << request.toStdString();
  }
  // Starting again as primary changes nothing.
  EXPECT_EQ(primary.start("x"), Role::Primary);
}

// Any one argument a start can receive is handed over whole, also one whose
// bytes were not UTF-8 (each then reads as U+FFFD, three bytes in UTF-8).
TEST_F(SingleInstanceTest, TheLongestArgumentIsHandedOverWhole) {
  SingleInstance primary(socketPath, queueFolder, storeFolder);
  ASSERT_EQ(primary.start({}), Role::Primary);
  const qsizetype longest = SingleInstance::kMaxArgumentBytes - 1;  // its NUL counts
  const QString link = QStringLiteral("velmor://share?text=");
  for (const QString& request :
       {link + QString(longest - link.size(), QLatin1Char('a')), QString(longest, QChar::ReplacementCharacter)}) {
    EXPECT_EQ(handOver(primary, request), QStringList{request}) << request.size();
  }
}

TEST_F(SingleInstanceTest, TheNextProcessTakesOverWhenTheFirstHasGone) {
  {
    SingleInstance first(socketPath, queueFolder, storeFolder);
    ASSERT_EQ(first.start({}), Role::Primary);
    EXPECT_TRUE(QFileInfo::exists(whereFile()));
  }
  EXPECT_FALSE(QFileInfo::exists(socketPath));
  EXPECT_FALSE(QFileInfo::exists(whereFile()));
  SingleInstance next(socketPath, queueFolder, storeFolder);
  // A launch request too long to hand over is the new process's own.
  EXPECT_EQ(next.start(QString(SingleInstance::kMaxRequestBytes + 1, 'x')), Role::Primary);
  EXPECT_EQ(handOver(next, "velmor://x"), QStringList{"velmor://x"});
}

TEST_F(SingleInstanceTest, AStaleSocketFileIsReplaced) {
  ::close(bindSocket(false));  // its process died
  ASSERT_TRUE(QFileInfo::exists(socketPath));

  SingleInstance primary(socketPath, queueFolder, storeFolder);
  ASSERT_EQ(primary.start("velmor://first"), Role::Primary);
  EXPECT_EQ(handOver(primary, "velmor://second"), QStringList{"velmor://second"});
}

// A running process that is busy (laying out a long text, say) answers late:
// the next start waits for it, past the time it tells that it waits, and
// hands its request over instead of starting a second app on the same store.
TEST_F(SingleInstanceTest, ABusyRunningProcessIsWaitedForNotTakenOver) {
  SingleInstance primary(socketPath, queueFolder, storeFolder);
  ASSERT_EQ(primary.start({}), Role::Primary);
  QSignalSpy spy(&primary, &SingleInstance::requestReceived);
  auto role = std::async(std::launch::async, [&] {
    SingleInstance second(socketPath, queueFolder, storeFolder);
    return second.start("velmor://new");
  });
  // Busy: this thread handles no event meanwhile.
  EXPECT_EQ(role.wait_for(std::chrono::milliseconds(SingleInstance::kBusyNoticeMs + 500)), std::future_status::timeout);
  velmor::testing::waitUntil([&] { return role.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
  EXPECT_EQ(role.get(), Role::Secondary);
  velmor::testing::waitUntil([&] { return !spy.isEmpty(); });
  ASSERT_EQ(spy.size(), 1);
  EXPECT_EQ(kept(), QStringList{"velmor://new"});
  EXPECT_TRUE(primary.isPrimary());
  EXPECT_TRUE(QFileInfo::exists(socketPath));
}

// The lock, not the socket, tells a live process from a dead one. While a
// process holds it, a later start that gets no answer within its limit gives
// up (whether the socket takes connections it never answers, or there is
// none yet) and leaves the socket alone; once the lock is free, the socket
// file, answering or not, is taken over.
TEST_F(SingleInstanceTest, OnlyASocketWhoseLockIsFreeIsTakenOver) {
  const QByteArray lockPath = QFileInfo(socketPath).path().toLocal8Bit();
  for (const bool listening : {true, false}) {
    SCOPED_TRACE(listening ? "listening, never answering" : "not listening");
    const int lock = ::open(lockPath.constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    const int fd = listening ? bindSocket(true) : -1;

    SingleInstance next(socketPath, queueFolder, storeFolder, nullptr, 1500);
    EXPECT_EQ(next.start("velmor://new"), Role::Busy);
    EXPECT_TRUE(waiting().isEmpty()) << "a request not taken is withdrawn";
    EXPECT_FALSE(next.isPrimary());
    EXPECT_EQ(QFileInfo::exists(socketPath), listening) << "the running one's socket is left alone";

    ::close(lock);
    EXPECT_EQ(next.start("velmor://new"), Role::Primary);
    if (fd >= 0) ::close(fd);
    EXPECT_EQ(handOver(next, "velmor://x"), QStringList{"velmor://x"});
  }
}

// A running app that answers that it cannot take requests now (too few file
// descriptors free in it) has its start give up, saying so, and the request
// stays in the queue: the next app's start takes it.
TEST_F(SingleInstanceTest, AStartToldThatTheAppCannotTakeRequestsNowLeavesItsRequestKept) {
  const QByteArray lockPath = QFileInfo(socketPath).path().toLocal8Bit();
  const int lock = ::open(lockPath.constData(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
  const int fd = bindSocket(true);
  // The running app: the answer at once, then the sender's message read.
  auto app = std::async(std::launch::async, [fd] {
    const int sender = ::accept(fd, nullptr, nullptr);
    if (sender < 0) return false;
    const char answer = SingleInstance::kCannotTakeNow;
    bool sent = ::write(sender, &answer, 1) == 1;
    char byte = 1;
    while (byte != 0 && ::read(sender, &byte, 1) == 1) {
    }
    ::close(sender);
    return sent;
  });
  velmor::testing::PrintedLines printed;
  SingleInstance next(socketPath, queueFolder, storeFolder);
  EXPECT_EQ(next.start("velmor://share?text=later"), Role::Busy);
  EXPECT_TRUE(app.get());
  EXPECT_EQ(waiting().size(), 1) << "the request is kept";
  EXPECT_TRUE(std::any_of(printed.lines.begin(), printed.lines.end(), [](const QString& line) {
    return line.contains("velmor runs but cannot take requests now") && line.contains("the request is kept");
  }));
  ::close(fd);
  ::close(lock);

  SingleInstance after(socketPath, queueFolder, storeFolder);
  ASSERT_EQ(after.start({}), Role::Primary);
  EXPECT_EQ(kept(), QStringList{"velmor://share?text=later"});
}

// A start that gives up on a running process that does not answer (stopped,
// say) withdraws its request: when that process comes back it finds nothing
// to take, so the start's "did not take" holds and a retry brings the
// request once.
TEST_F(SingleInstanceTest, ARequestNotTakenInTimeIsNeverDeliveredLater) {
  SingleInstance primary(socketPath, queueFolder, storeFolder);
  ASSERT_EQ(primary.start({}), Role::Primary);
  QSignalSpy spy(&primary, &SingleInstance::requestReceived);
  // Stopped: this thread handles no event until the start has given up.
  auto role = std::async(std::launch::async, [&] {
    SingleInstance second(socketPath, queueFolder, storeFolder, nullptr, 1000);
    return second.start("velmor://share?text=once");
  });
  EXPECT_EQ(role.get(), Role::Busy);
  EXPECT_TRUE(waiting().isEmpty());
  // Back: the withdrawn request is not taken; the retry, behind it, is.
  EXPECT_EQ(handOver(primary, "velmor://share?text=once"), QStringList{"velmor://share?text=once"});
  EXPECT_EQ(spy.size(), 1);
  EXPECT_TRUE(kept().isEmpty());
}

// The lock is the folder's, and the socket is made again when it goes or
// is replaced: whatever is removed from the folder or put at the socket's
// name while the app runs, the next start hands its request to it and never
// runs as a second app.
TEST_F(SingleInstanceTest, TheRunningProcessStaysTheOneWhateverHappensInItsFolder) {
  SingleInstance primary(socketPath, queueFolder, storeFolder);
  ASSERT_EQ(primary.start({}), Role::Primary);
  const QByteArray path = socketPath.toLocal8Bit();
  struct Case {
    const char* what;
    std::function<void()> fault;
  };
  const std::vector<Case> cases = {
      {"the socket removed", [&] { ::unlink(path.constData()); }},
      {"every file of the folder removed",
       [&] {
         for (const QFileInfo& entry :
              QDir(QFileInfo(socketPath).path()).entryInfoList(QDir::Files | QDir::System | QDir::Hidden)) {
           ::unlink(entry.filePath().toLocal8Bit().constData());
         }
       }},
      {"a file put in its place",
       [&] {
         ::unlink(path.constData());
         velmor::testing::writeFile(path.toStdString(), "x");
       }},
      {"a socket of a process that died put in its place",
       [&] {
         ::unlink(path.constData());
         ::close(bindSocket(false));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.fault();
    EXPECT_EQ(handOver(primary, "velmor://x"), QStringList{"velmor://x"});
    struct stat st {};
    ASSERT_EQ(::lstat(path.constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
  }
}

// A folder at the socket's name is not removed (it may hold someone's
// files): the start says so at once, clearly, and the running app listens
// again once it has gone.
TEST_F(SingleInstanceTest, AFolderAtTheSocketsNameIsToldAtOnce) {
  const std::string told = "a folder stands at " + socketPath.toStdString() + ", where velmor's socket belongs";
  ASSERT_TRUE(QDir().mkpath(socketPath));
  {
    SingleInstance first(socketPath, queueFolder, storeFolder);
    try {
      first.start({});
      ADD_FAILURE() << "started";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(told), std::string::npos) << e.what();
    }
    EXPECT_FALSE(first.isPrimary());
  }
  ASSERT_TRUE(QDir().rmdir(socketPath));

  SingleInstance primary(socketPath, queueFolder, storeFolder);
  ASSERT_EQ(primary.start({}), Role::Primary);
  ::unlink(socketPath.toLocal8Bit().constData());
  ASSERT_TRUE(QDir().mkpath(socketPath));
  SingleInstance second(socketPath, queueFolder, storeFolder);
  try {
    second.start("velmor://new");
    ADD_FAILURE() << "handed over";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(told), std::string::npos) << e.what();
  }
  EXPECT_TRUE(waiting().isEmpty());
  EXPECT_TRUE(kept().isEmpty());
  QCoreApplication::processEvents();
  ASSERT_TRUE(QDir().rmdir(socketPath));
  EXPECT_EQ(handOver(primary, "velmor://x"), QStringList{"velmor://x"});
}

// Requests taken into the queue outlive the process that took them and wait
// for a receiver, oldest first; one whose sender ended before an answer is
// taken at the next start; each leaves the queue once settled.
TEST_F(SingleInstanceTest, KeptRequestsOutliveTheProcessAndWaitForTheReceiver) {
  {
    SingleInstance first(socketPath, queueFolder, storeFolder);
    ASSERT_EQ(first.start({}), Role::Primary);
    LinkSource links(std::nullopt, &first.queue());
    QObject::connect(&first, &SingleInstance::requestReceived, &links, &LinkSource::taken);
    QSignalSpy received(&first, &SingleInstance::requestReceived);
    QSignalSpy handed(&links, &LinkSource::requestKept);
    for (const QString& request : {QString("velmor://share?text=one"), QString("dovirizidi://id=abc")}) {
      EXPECT_EQ(startSecond(request), Role::Secondary);
    }
    velmor::testing::waitUntil([&] { return received.size() == 2; });
    EXPECT_TRUE(handed.isEmpty()) << "nobody listens";
    queue.put("velmor://share?text=three");  // its sender ended before an answer
  }                                          // ended (killed, say) before anyone was done with them
  SingleInstance next(socketPath, queueFolder, storeFolder);
  ASSERT_EQ(next.start({}), Role::Primary);
  EXPECT_TRUE(waiting().isEmpty());
  LinkSource links(std::nullopt, &next.queue());
  QSignalSpy handed(&links, &LinkSource::requestKept);
  links.listen();
  QStringList requests;
  for (const auto& args : handed) requests << args.at(1).toString();
  EXPECT_EQ(requests, (QStringList{"velmor://share?text=one", "dovirizidi://id=abc", "velmor://share?text=three"}));
  links.settle(handed.at(0).at(0).toString());
  links.listen();
  EXPECT_EQ(handed.size(), 3) << "each is handed out once";
  links.flushWrites();
  EXPECT_EQ(kept(), (QStringList{"dovirizidi://id=abc", "velmor://share?text=three"}));
}

// The running process takes a start's request and ends before it answers:
// the start becomes the running one, and its request, kept in the queue,
// is no launch request of its own (it would come twice).
TEST_F(SingleInstanceTest, ARequestTakenByAProcessThatEndedIsNotItsOwnLaunchRequestToo) {
  const QByteArray folder = QFileInfo(socketPath).path().toLocal8Bit();
  const int lock = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
  const int fd = bindSocket(true);  // takes connections, never answers
  auto role = std::async(std::launch::async, [&] {
    SingleInstance next(socketPath, queueFolder, storeFolder);
    const Role r = next.start("velmor://share?text=once");
    return std::pair(r, next.launchRequestKept());
  });
  ASSERT_TRUE(velmor::testing::waitUntil([&] { return waiting().size() == 1; }));
  ASSERT_TRUE(queue.take(waiting().at(0)));
  ::close(fd);  // ended
  ::close(lock);
  ASSERT_TRUE(
      velmor::testing::waitUntil([&] { return role.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  EXPECT_EQ(role.get(), std::pair(Role::Primary, true));
  EXPECT_EQ(kept(), QStringList{"velmor://share?text=once"});
}

// One store, one app, however each start was made: a start whose runtime
// folder is not the running app's (a cron job, an ssh session, one without
// XDG_RUNTIME_DIR), or whose data folders differ but for the store, finds
// the app of its store through the store's folder and hands its request
// over, kept in that app's queue; it never listens itself.
TEST_F(SingleInstanceTest, AStartFromAnotherRuntimeFolderHandsItsRequestToTheAppOfItsStore) {
  SingleInstance primary(socketPath, queueFolder, storeFolder);
  ASSERT_EQ(primary.start({}), Role::Primary);
  const QString elsewhere = QString::fromStdString(dir.file("run-elsewhere/velmor"));
  ASSERT_TRUE(QDir().mkpath(elsewhere));
  const QString otherQueue = QString::fromStdString(dir.file("data-elsewhere/handover"));
  QSignalSpy spy(&primary, &SingleInstance::requestReceived);
  EXPECT_EQ(startSecond("velmor://new", elsewhere + "/host", otherQueue), Role::Secondary);
  velmor::testing::waitUntil([&] { return !spy.isEmpty(); });
  EXPECT_EQ(kept(), QStringList{"velmor://new"});
  EXPECT_FALSE(QFileInfo::exists(elsewhere + "/host")) << "no second app listens";
  EXPECT_FALSE(QFileInfo::exists(otherQueue + "/new")) << "nothing kept where the app does not look";
}

// Two stores whose starts share one runtime folder: each has its own app,
// side by side, and a start reaches only its own store's, its request kept
// in that app's queue alone.
TEST_F(SingleInstanceTest, AppsOfTwoStoresRunSideBySideOnOneRuntimeFolder) {
  const QString otherStore = QString::fromStdString(dir.file("data-b/groups/group"));
  const QString otherQueue = QString::fromStdString(dir.file("data-b/handover"));
  const QString otherSocket = SingleInstance::defaultSocketPath(dirs, otherStore);
  EXPECT_NE(otherSocket, socketPath);
  SingleInstance first(socketPath, queueFolder, storeFolder);
  ASSERT_EQ(first.start({}), Role::Primary);
  QSignalSpy firstGot(&first, &SingleInstance::requestReceived);
  // The other store's plain start is its store's app, not a window brought
  // forward.
  SingleInstance second(otherSocket, otherQueue, otherStore);
  ASSERT_EQ(second.start({}), Role::Primary);
  QSignalSpy secondGot(&second, &SingleInstance::requestReceived);
  EXPECT_EQ(startSecond("velmor://share?text=b", otherSocket, otherQueue, SingleInstance::kWaitLimitMs, otherStore),
            Role::Secondary);
  ASSERT_TRUE(velmor::testing::waitUntil([&] { return !secondGot.isEmpty(); }));
  std::vector<QString> inB;
  for (const auto& entry : second.queue().taken()) inB.push_back(entry.request);
  EXPECT_EQ(inB, std::vector<QString>{"velmor://share?text=b"});
  EXPECT_TRUE(firstGot.isEmpty());
  EXPECT_TRUE(kept().isEmpty());
  EXPECT_TRUE(waiting().isEmpty());
  EXPECT_EQ(handOver(first, "velmor://a"), QStringList{"velmor://a"});
}

// The store's folder moved away from its name under the running app (a sync
// tool's conflict rename): the app says so; a start from the app's runtime
// folder still reaches it, and one that cannot says why and makes no store
// at the name; moved back, the app says it is back.
TEST_F(SingleInstanceTest, AStoreMovedUnderTheAppGetsNoSecondAppAtItsName) {
  SingleInstance primary(socketPath, queueFolder, storeFolder);
  ASSERT_EQ(primary.start({}), Role::Primary);
  const QString moved = storeFolder + " (conflicted copy)";
  velmor::testing::PrintedLines printed;
  const auto saidOnce = [&](const QString& text) {
    return std::count_if(printed.lines.begin(), printed.lines.end(),
                         [&](const QString& line) { return line.contains(text); }) == 1;
  };
  ASSERT_EQ(::rename(storeFolder.toLocal8Bit().constData(), moved.toLocal8Bit().constData()), 0);
  const QString told = "the store's folder is no longer at " + storeFolder + ": it was moved to " + moved;
  EXPECT_TRUE(velmor::testing::waitUntil([&] { return saidOnce(told); }));

  EXPECT_EQ(handOver(primary, "velmor://same"), QStringList{"velmor://same"});
  const QString elsewhere = QString::fromStdString(dir.file("run-elsewhere/velmor/store/host"));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(elsewhere).path()));
  const QString otherQueue = QString::fromStdString(dir.file("data-elsewhere/handover"));
  for (const bool folderAtTheName : {false, true}) {
    SCOPED_TRACE(folderAtTheName ? "an empty folder put at the name" : "nothing at the name");
    if (folderAtTheName) {
      ASSERT_TRUE(QDir().mkdir(storeFolder));
    }
    SingleInstance other(elsewhere, otherQueue, storeFolder, nullptr, 300);
    EXPECT_EQ(other.start("velmor://share?text=elsewhere"), Role::Busy);
    EXPECT_FALSE(other.isPrimary());
    EXPECT_FALSE(QFileInfo::exists(elsewhere));
    EXPECT_EQ(QFileInfo::exists(storeFolder), folderAtTheName) << "no store made at the name";
    EXPECT_TRUE(saidOnce("velmor runs on the store at " + storeFolder +
                         ", but its folder is no longer there (moved or renamed while velmor runs)"));
    printed.lines.clear();
    if (folderAtTheName) {
      ASSERT_TRUE(QDir().rmdir(storeFolder));
    }
  }
  EXPECT_FALSE(QFileInfo::exists(otherQueue + "/new"));

  ASSERT_EQ(::rename(moved.toLocal8Bit().constData(), storeFolder.toLocal8Bit().constData()), 0);
  EXPECT_TRUE(velmor::testing::waitUntil([&] { return saidOnce("the store's folder is back at " + storeFolder); }));
}

// A start that cannot reach the app of its store (stopped, say, or not
// listening yet) gives up within its limit, withdraws its request, never
// runs as a second app on the store, and says what is wrong with what the
// store's folder says. It reads only a regular file of a sane size (never
// waiting on a FIFO), and it sends nothing and makes no folder where a
// damaged file points.
TEST_F(SingleInstanceTest, AStartThatCannotReachTheAppOfItsStoreGivesUpAndSaysWhy) {
  ASSERT_TRUE(QDir().mkpath(storeFolder));
  const int lock = ::open(storeFolder.toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
  // Someone else's socket and folder, named as velmor's but open to others.
  const QString others = QString::fromStdString(dir.file("others"));
  ASSERT_TRUE(QDir().mkpath(others + "/handover"));
  ::chmod(others.toLocal8Bit().constData(), 0755);
  const int foreign = bindSocket(true, others + "/host");
  const std::string queue = queueFolder.toStdString();
  struct Case {
    std::string plant;
    QString told;
  };
  const Case cases[] = {
      {"", "is missing"},
      {"a link to /dev/zero", "is a symbolic link"},
      {"a FIFO", "is no regular file"},
      {"a file of 100 MB", "is larger than it can be"},
      {"velmor\n", "does not say where velmor listens"},
      {(others + "/host\n" + others + "/handover\n").toStdString(), "names places that are not velmor's"},
      {"/nowhere/velmor/host\n" + queue + "\n", "names places that are not velmor's"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plant);
    plantAtWhereFile(c.plant);
    velmor::testing::PrintedLines printed;
    SingleInstance next(socketPath, queueFolder, storeFolder, nullptr, 300);
    EXPECT_EQ(next.start("velmor://new"), Role::Busy);
    EXPECT_FALSE(next.isPrimary());
    EXPECT_FALSE(QFileInfo::exists(socketPath)) << "it does not listen";
    EXPECT_TRUE(waiting().isEmpty()) << "a request not taken is withdrawn";
    const QString said = whereFile() + " " + c.told;
    EXPECT_TRUE(std::any_of(printed.lines.begin(), printed.lines.end(), [&](const QString& line) {
      return line.contains(said);
    })) << said.toStdString();
  }
  pollfd connection{foreign, POLLIN, 0};
  EXPECT_EQ(::poll(&connection, 1, 0), 0) << "someone else's socket was connected to";
  EXPECT_FALSE(QFileInfo::exists(others + "/handover/new"));
  ::close(foreign);

  // A folder stays (the app leaves it): with no app of the start's own
  // session to answer either, the start says so at once.
  plantAtWhereFile("a folder");
  SingleInstance next(socketPath, queueFolder, storeFolder);
  try {
    next.start("velmor://new");
    ADD_FAILURE() << "handed over";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("a folder stands at " + whereFile().toStdString()), std::string::npos)
        << e.what();
  }
  EXPECT_FALSE(next.isPrimary());
  EXPECT_TRUE(waiting().isEmpty());
  ::close(lock);
}

// What the running app says in the store's folder is said again when it goes
// or is replaced, whatever was put there, before its start too (a FIFO and a
// link are replaced, never opened): a start from another runtime folder
// finds the app again, and one from the app's own runtime folder reaches it
// all along. A folder is left alone (it may hold someone's files): the app
// says so once, and a start from elsewhere says what is wrong.
TEST_F(SingleInstanceTest, TheRunningAppSaysAgainWhereItListens) {
  const QString elsewhere = QString::fromStdString(dir.file("run-elsewhere/velmor"));
  ASSERT_TRUE(QDir().mkpath(elsewhere));
  const QString otherQueue = QString::fromStdString(dir.file("data-elsewhere/handover"));
  struct Case {
    std::string plant;
    bool beforeTheStart;
  };
  const Case cases[] = {
      {"", false},
      {"a folder", false},
      {"a folder", true},
      {"a link to /dev/zero", false},
      {"a link to /dev/zero", true},
      {"a FIFO", false},
      {"a FIFO", true},
      {"a file of 100 MB", false},
      {"in place: /nowhere/velmor/host\n/nowhere/handover\n", false},
      {"velmor\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plant + (c.beforeTheStart ? ", before the start" : ", while it runs"));
    std::filesystem::remove_all(whereFile().toStdString());
    if (c.beforeTheStart) plantAtWhereFile(c.plant);
    velmor::testing::PrintedLines printed;
    SingleInstance primary(socketPath, queueFolder, storeFolder);
    ASSERT_EQ(primary.start({}), Role::Primary);
    const std::string said = (socketPath + "\n" + queueFolder + "\n").toStdString();
    if (!c.beforeTheStart) {
      ASSERT_EQ(whereText(), said);
      plantAtWhereFile(c.plant);
    }
    EXPECT_EQ(handOver(primary, "velmor://here"), QStringList{"velmor://here"});
    QSignalSpy received(&primary, &SingleInstance::requestReceived);
    if (c.plant == "a folder") {
      const QString folder = "a folder stands at " + whereFile();
      EXPECT_THROW(startSecond("velmor://elsewhere", elsewhere + "/host", otherQueue), std::runtime_error);
      EXPECT_EQ(std::count_if(printed.lines.begin(), printed.lines.end(),
                              [&](const QString& line) { return line.contains(folder); }),
                1)
          << "the app names the folder once";
      EXPECT_TRUE(QFileInfo::exists(whereFile() + "/inside"));
    } else {
      EXPECT_EQ(startSecond("velmor://elsewhere", elsewhere + "/host", otherQueue), Role::Secondary);
      velmor::testing::waitUntil([&] { return !received.isEmpty(); });
      EXPECT_EQ(kept(), QStringList{"velmor://elsewhere"});
      EXPECT_EQ(whereText(), said);
    }
    for (const auto& entry : queue.taken()) queue.remove(entry.name);
  }
  std::filesystem::remove_all(whereFile().toStdString());
}

// A request that cannot be kept in the running app's queue is not handed
// over: the start says so.
TEST_F(SingleInstanceTest, ARequestThatCannotBeKeptIsRefused) {
  SingleInstance primary(socketPath, queueFolder, storeFolder);
  ASSERT_EQ(primary.start({}), Role::Primary);
  ASSERT_TRUE(QDir(queueFolder + "/new").removeRecursively());
  velmor::testing::writeFile(queueFolder.toStdString() + "/new", "");
  SingleInstance second(socketPath, queueFolder, storeFolder);
  EXPECT_THROW(second.start("velmor://new"), std::runtime_error);
  EXPECT_FALSE(second.isPrimary());
}

TEST(LinkSourceTest, GivesTheLaunchLinkAndSignalsLaterOnes) {
  LinkSource none;
  EXPECT_EQ(none.initialLink(), std::nullopt);

  LinkSource links(QString("dovirizidi://id=ABC"));
  EXPECT_EQ(links.initialLink(), "dovirizidi://id=ABC");
  QSignalSpy spy(&links, &LinkSource::linkReceived);
  links.receive("velmor://new");
  ASSERT_EQ(spy.size(), 1);
  EXPECT_EQ(spy.at(0).at(0).toString(), "velmor://new");
}

TEST_F(SingleInstanceTest, TheRunningAppRemovesWhatAKilledOneLeftOfItsWriting) {
  ASSERT_TRUE(QDir().mkpath(storeFolder));
  const QString left = whereFile() + ".tmp-4242-0-17";
  const QString folder = whereFile() + ".tmp-folder";
  QFile file(left);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("half");
  file.close();
  ASSERT_TRUE(QDir().mkpath(folder));
  SingleInstance primary(socketPath, queueFolder, storeFolder);
  ASSERT_EQ(primary.start({}), Role::Primary);
  EXPECT_FALSE(QFileInfo::exists(left));
  EXPECT_TRUE(QFileInfo(folder).isDir()) << "only files of its own form go";
  EXPECT_EQ(whereText(), (socketPath + "\n" + queueFolder + "\n").toStdString());
}

}  // namespace
}  // namespace velmor::platform
