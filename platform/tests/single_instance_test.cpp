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
  EXPECT_EQ(next.start({}), Role::Primary);
  EXPECT_EQ(handOver(next, "velmor://x"), QStringList{"velmor://x"});
}

TEST_F(SingleInstanceTest, AStaleSocketFileIsReplaced) {
  // A socket file whose process died: bound once, nobody listens.
  const QByteArray path = socketPath.toLocal8Bit();
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  ASSERT_LT(size_t(path.size()), sizeof addr.sun_path);
  std::memcpy(addr.sun_path, path.constData(), path.size());
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ::close(fd);
  ASSERT_TRUE(QFileInfo::exists(socketPath));

  SingleInstance primary(socketPath);
  ASSERT_EQ(primary.start("velmor://first"), Role::Primary);
  EXPECT_EQ(handOver(primary, "velmor://second"), QStringList{"velmor://second"});
}

// A process that still holds the socket but no longer answers (stopped,
// or ending and past its event loop) takes no request: the next start
// takes the socket over and shows its own window.
TEST_F(SingleInstanceTest, ASocketWhoseProcessDoesNotAnswerIsTakenOver) {
  const QByteArray path = socketPath.toLocal8Bit();
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  ASSERT_LT(size_t(path.size()), sizeof addr.sun_path);
  std::memcpy(addr.sun_path, path.constData(), path.size());
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::listen(fd, 8), 0);  // connections wait in the queue, never accepted

  SingleInstance next(socketPath);
  EXPECT_EQ(next.start("velmor://new"), Role::Primary);
  ::close(fd);
  EXPECT_EQ(handOver(next, "velmor://x"), QStringList{"velmor://x"});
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
