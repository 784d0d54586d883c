#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QLocalSocket>
#include <QSignalSpy>

#include <algorithm>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "link_source/request_listener.h"
#include "printed_lines.h"
#include "qt_wait.h"
#include "test_support.h"

namespace velmor::platform {
namespace {

constexpr char kBusy = '\x13';

// A sender's socket, made while descriptors are free; it connects later.
struct Sender {
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ~Sender() { ::close(fd); }
  bool connectTo(const std::string& path) const {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size());
    return ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }
  // The next byte of the answer, within `ms`: -1 at its end, -2 when
  // nothing has come.
  int answer(int ms = 5000) const {
    pollfd p{fd, POLLIN, 0};
    char byte = 0;
    if (::poll(&p, 1, ms) != 1) return -2;
    return ::read(fd, &byte, 1) == 1 ? byte : -1;
  }
};

// Every descriptor below a lowered limit taken, as in an app that holds more
// files than its limit lets it open; all given back at the end.
struct NoFreeDescriptor {
  rlimit before{};
  std::vector<int> taken;
  NoFreeDescriptor() {
    ::getrlimit(RLIMIT_NOFILE, &before);
    int highest = 0;
    for (int fd = 0; fd < 4096; ++fd) {
      if (::fcntl(fd, F_GETFD) != -1) highest = fd;
    }
    rlimit lowered = before;
    lowered.rlim_cur = rlim_t(highest) + 64;
    ::setrlimit(RLIMIT_NOFILE, &lowered);
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) taken.push_back(fd);
  }
  ~NoFreeDescriptor() { giveBack(); }
  void giveBack() {
    for (const int fd : taken) ::close(fd);
    taken.clear();
    ::setrlimit(RLIMIT_NOFILE, &before);
  }
};

// With no descriptor free, each sender hears at once that no request can be
// taken now (Qt's QLocalServer closes itself and removes its socket there),
// the trouble is said once, and the socket listens on: with descriptors
// free again, a sender is accepted.
TEST(RequestListenerTest, SendersAreToldAtOnceWhileNoDescriptorIsFreeAndTheSocketListensOn) {
  velmor::testing::TempDir dir;
  const std::string path = dir.file("host");
  RequestListener listener(kBusy);
  ASSERT_TRUE(listener.listen(QString::fromStdString(path))) << listener.errorString().toStdString();
  struct stat st {};
  ASSERT_EQ(::lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(st.st_mode & 077, 0u) << "the socket is open to other users";
  QSignalSpy turnedAway(&listener, &RequestListener::senderTurnedAway);
  QSignalSpy accepted(&listener, &RequestListener::newConnection);
  velmor::testing::PrintedLines printed;

  Sender first, second, third;
  {
    NoFreeDescriptor full;
    for (const Sender* sender : {&first, &second}) {
      ASSERT_TRUE(sender->connectTo(path));
      const qsizetype before = turnedAway.size();
      ASSERT_TRUE(velmor::testing::waitUntil([&] { return turnedAway.size() > before; }));
      EXPECT_EQ(sender->answer(), kBusy);
      // Its message in, the sender is let go and the spare's room is free
      // for the next.
      ASSERT_EQ(::write(sender->fd, "0000000000000001-0000000a", 26), 26);
      ASSERT_TRUE(velmor::testing::waitUntil([&] { return sender->answer(0) != -2; }));
      EXPECT_EQ(sender->answer(0), -1) << "the connection ends after the answer";
    }
  }
  EXPECT_EQ(accepted.size(), 0);
  const auto said = std::count_if(printed.lines.begin(), printed.lines.end(), [](const QString& line) {
    return line.contains("too few file descriptors are free to take a request");
  });
  EXPECT_EQ(said, 1) << "the trouble is said once";

  ASSERT_EQ(::lstat(path.c_str(), &st), 0) << "the socket file stays";
  ASSERT_TRUE(third.connectTo(path));
  ASSERT_TRUE(velmor::testing::waitUntil([&] { return accepted.size() == 1; }));
  QLocalSocket* socket = listener.nextPendingConnection();
  ASSERT_NE(socket, nullptr);
  socket->write("\x06", 1);
  socket->flush();
  EXPECT_EQ(third.answer(), 6);
  EXPECT_EQ(listener.nextPendingConnection(), nullptr);

  listener.close();
  EXPECT_NE(::lstat(path.c_str(), &st), 0) << "closing removes the socket file";
}

}  // namespace
}  // namespace velmor::platform
