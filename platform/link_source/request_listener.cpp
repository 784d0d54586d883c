#include "link_source/request_listener.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDebug>
#include <QFile>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <vector>

#include "log/log.h"

namespace velmor::platform {

namespace {

const QLoggingCategory& logs() { return velmor::log::category("SingleInstance"); }

// The descriptors free beside a sender's connection for its request to be
// taken and shown: the queue's folder and file, the threads and files its
// sheet may start with, and room to spare.
constexpr int kRoomForRequest = 16;
// How long a sender turned away has to write its message before it is let
// go: a close before it reads the answer resets the connection under it.
constexpr int kTurnAwayMs = 1000;
// Between tries to accept again when not even the spare's room is free.
constexpr int kPauseMs = 1000;

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

RequestListener::RequestListener(char busyAnswer, QObject* parent) : QObject(parent), busyAnswer_(busyAnswer) {}

RequestListener::~RequestListener() {
  close();
  if (spareFd_ >= 0) ::close(spareFd_);
}

bool RequestListener::listen(const QString& path) {
  close();
  const QByteArray name = QFile::encodeName(path);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (name.size() >= qsizetype(sizeof(address.sun_path))) {
    error_ = QStringLiteral("the socket's path is too long");
    return false;
  }
  std::memcpy(address.sun_path, name.constData(), name.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    error_ = systemError(errno);
    return false;
  }
  // For this user only, before anyone can connect (nothing connects before
  // listen()).
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::chmod(name.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, SOMAXCONN) != 0) {
    error_ = systemError(errno);
    ::close(fd);
    return false;
  }
  listenFd_ = fd;
  path_ = path;
  error_.clear();
  // Opened now, as the app starts, it holds one of the lowest numbers: a
  // limit lowered under what the app holds still leaves its room below.
  if (spareFd_ < 0) openSpare();
  notifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &RequestListener::acceptAll);
  return true;
}

void RequestListener::close() {
  delete notifier_;
  notifier_ = nullptr;
  if (turningAway_) letGo(turningAway_);
  if (listenFd_ < 0) return;
  ::close(listenFd_);
  listenFd_ = -1;
  ::unlink(QFile::encodeName(path_).constData());
}

QLocalSocket* RequestListener::nextPendingConnection() { return pending_.isEmpty() ? nullptr : pending_.takeFirst(); }

void RequestListener::acceptAll() {
  bool accepted = false;
  while (listenFd_ >= 0 && !turningAway_ && !paused_) {
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      const int error = errno;
      if (error == EINTR || error == ECONNABORTED) continue;
      if (error == EAGAIN || error == EWOULDBLOCK) break;
      if ((error == EMFILE || error == ENFILE) && spareFd_ >= 0) {
        // The spare's room, for the sender to hear why.
        ::close(spareFd_);
        spareFd_ = -1;
        const int sender = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        const int again = errno;
        if (sender >= 0) {
          turnAway(sender, error);
          break;
        }
        openSpare();
        if (again == EAGAIN || again == EWOULDBLOCK) break;  // the sender gave up meanwhile
        // The spare's room is above the limit, or taken by another thread.
      }
      if (error == EMFILE || error == ENFILE) {
        pause(QStringLiteral("no file descriptor is free even to answer a start (%1): starts wait until one is")
                  .arg(systemError(error)));
      } else {
        pause(QStringLiteral("a start's connection cannot be accepted (%1)").arg(systemError(error)));
      }
      break;
    }
    if (!roomFor(kRoomForRequest)) {
      turnAway(fd, EMFILE);
      break;
    }
    auto* socket = new QLocalSocket(this);
    if (!socket->setSocketDescriptor(fd)) {
      ::close(fd);
      delete socket;
      continue;
    }
    if (!trouble_.isEmpty()) {
      qCDebug(logs).noquote() << "takes requests again";
      trouble_.clear();
    }
    pending_.append(socket);
    accepted = true;
  }
  if (accepted) emit newConnection();
}

void RequestListener::turnAway(int fd, int error) {
  say(QStringLiteral("too few file descriptors are free to take a request (%1): starts are told that velmor cannot "
                     "take requests now")
          .arg(systemError(error)));
  auto* sender = new QLocalSocket(this);
  if (!sender->setSocketDescriptor(fd)) {
    ::close(fd);
    delete sender;
    if (spareFd_ < 0) openSpare();
    return;
  }
  // One sender at a time in the spare's room; the others wait their turn.
  turningAway_ = sender;
  if (notifier_) notifier_->setEnabled(false);
  sender->write(&busyAnswer_, 1);
  sender->flush();
  // Its sender reads the answer after writing its message (a name ended by
  // a NUL byte): let go once it is in, or the sender gone, or after a while.
  connect(sender, &QLocalSocket::readyRead, this, [this, sender] {
    if (sender->readAll().contains('\0')) letGo(sender);
  });
  connect(sender, &QLocalSocket::disconnected, this, [this, sender] { letGo(sender); });
  QTimer::singleShot(kTurnAwayMs, sender, [this, sender] { letGo(sender); });
  emit senderTurnedAway();
}

void RequestListener::letGo(QLocalSocket* sender) {
  if (sender != turningAway_) return;
  turningAway_ = nullptr;
  sender->disconnect(this);
  sender->abort();
  sender->deleteLater();
  if (spareFd_ < 0) openSpare();
  resume();
}

bool RequestListener::roomFor(int count) const {
  std::vector<int> taken;
  bool room = true;
  while (room && int(taken.size()) < count) {
    const int fd = ::fcntl(listenFd_, F_DUPFD_CLOEXEC, 0);
    room = fd >= 0;
    if (room) taken.push_back(fd);
  }
  for (const int fd : taken) ::close(fd);
  return room;
}

void RequestListener::openSpare() { spareFd_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC); }

void RequestListener::pause(const QString& trouble) {
  say(trouble);
  paused_ = true;
  if (notifier_) notifier_->setEnabled(false);
  QTimer::singleShot(kPauseMs, this, [this] {
    paused_ = false;
    if (spareFd_ < 0) openSpare();
    resume();
  });
}

void RequestListener::resume() {
  if (notifier_ && !paused_ && !turningAway_) notifier_->setEnabled(true);
}

void RequestListener::say(const QString& trouble) {
  if (trouble == trouble_) return;
  qCWarning(logs).noquote() << trouble;
  trouble_ = trouble;
}

}  // namespace velmor::platform
