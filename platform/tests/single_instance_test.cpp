#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFileInfo>
#include <QSignalSpy>

#include <chrono>
#include <cstring>
#include <future>

#include <gtest/gtest.h>

#include "link_source/link_source.h"
#include "link_source/single_instance.h"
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
  QString socketPath = SingleInstance::defaultSocketPath(dirs);

  // A socket file at the path, bound by the test: listening (connections wait
  // in the queue, never accepted) or, as one whose process died, not.
  int bindSocket(bool listening) {
    const QByteArray path = socketPath.toLocal8Bit();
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

  Role startSecond(const QString& request) {
    auto role = std::async(std::launch::async, [&] {
      SingleInstance second(socketPath);
      const Role r = second.start(request);
      EXPECT_EQ(second.isPrimary(), r == Role::Primary);
      return r;
    });
    velmor::testing::waitUntil([&] { return role.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    return role.get();
  }

  // Sends `request` from a second instance and returns what the primary got.
  // The second process waits for the first one's answer, so it runs on a
  // thread of its own while this one runs the first one's event loop.
  QStringList handOver(SingleInstance& primary, const QString& request) {
    QSignalSpy spy(&primary, &SingleInstance::requestReceived);
    EXPECT_EQ(startSecond(request), Role::Secondary);
    velmor::testing::waitUntil([&] { return !spy.isEmpty(); });
    QStringList got;
    for (const auto& args : spy) got << args.at(0).toString();
    return got;
  }
};

TEST_F(SingleInstanceTest, ASecondProcessHandsItsRequestToTheFirst) {
  EXPECT_EQ(socketPath, runtime + "/velmor/host");
  SingleInstance primary(socketPath);
  ASSERT_EQ(primary.start("ignored: nobody to hand it to"), Role::Primary);
  EXPECT_TRUE(primary.isPrimary());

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
  SingleInstance primary(socketPath);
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
    SingleInstance first(socketPath);
    ASSERT_EQ(first.start({}), Role::Primary);
  }
  EXPECT_FALSE(QFileInfo::exists(socketPath));
  SingleInstance next(socketPath);
  // A launch request too long to hand over is the new process's own.
  EXPECT_EQ(next.start(QString(SingleInstance::kMaxRequestBytes + 1, 'x')), Role::Primary);
  EXPECT_EQ(handOver(next, "velmor://x"), QStringList{"velmor://x"});
}

TEST_F(SingleInstanceTest, AStaleSocketFileIsReplaced) {
  ::close(bindSocket(false));  // its process died
  ASSERT_TRUE(QFileInfo::exists(socketPath));

  SingleInstance primary(socketPath);
  ASSERT_EQ(primary.start("velmor://first"), Role::Primary);
  EXPECT_EQ(handOver(primary, "velmor://second"), QStringList{"velmor://second"});
}

// A running process that is busy (laying out a long text, say) answers late:
// the next start waits for it, past the time it tells that it waits, and
// hands its request over instead of starting a second app on the same store.
TEST_F(SingleInstanceTest, ABusyRunningProcessIsWaitedForNotTakenOver) {
  SingleInstance primary(socketPath);
  ASSERT_EQ(primary.start({}), Role::Primary);
  QSignalSpy spy(&primary, &SingleInstance::requestReceived);
  auto role = std::async(std::launch::async, [&] {
    SingleInstance second(socketPath);
    return second.start("velmor://new");
  });
  // Busy: this thread handles no event meanwhile.
  EXPECT_EQ(role.wait_for(std::chrono::milliseconds(SingleInstance::kBusyNoticeMs + 500)), std::future_status::timeout);
  velmor::testing::waitUntil([&] { return role.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
  EXPECT_EQ(role.get(), Role::Secondary);
  velmor::testing::waitUntil([&] { return !spy.isEmpty(); });
  ASSERT_EQ(spy.size(), 1);
  EXPECT_EQ(spy.at(0).at(0).toString(), "velmor://new");
  EXPECT_TRUE(primary.isPrimary());
  EXPECT_TRUE(QFileInfo::exists(socketPath));
}

// The lock, not the socket, tells a live process from a dead one. While a
// process holds it, a later start that gets no answer within its limit gives
// up (whether the socket takes connections it never answers, or there is
// none yet) and leaves the socket alone; once the lock is free, the socket
// file, answering or not, is taken over.
TEST_F(SingleInstanceTest, OnlyASocketWhoseLockIsFreeIsTakenOver) {
  const QByteArray lockPath = (socketPath + ".instance").toLocal8Bit();
  for (const bool listening : {true, false}) {
    SCOPED_TRACE(listening ? "listening, never answering" : "not listening");
    const int lock = ::open(lockPath.constData(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    const int fd = listening ? bindSocket(true) : -1;

    SingleInstance next(socketPath, nullptr, 1500);
    EXPECT_EQ(next.start("velmor://new"), Role::Busy);
    EXPECT_FALSE(next.isPrimary());
    EXPECT_EQ(QFileInfo::exists(socketPath), listening) << "the running one's socket is left alone";

    ::close(lock);
    EXPECT_EQ(next.start("velmor://new"), Role::Primary);
    if (fd >= 0) ::close(fd);
    EXPECT_EQ(handOver(next, "velmor://x"), QStringList{"velmor://x"});
  }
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

}  // namespace
}  // namespace velmor::platform
