#include "link_source/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDebug>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "log/log.h"
#include "standard_dirs/standard_dirs.h"

namespace velmor::platform {

namespace {
constexpr int kConnectTimeoutMs = 1000;
// A wait for the socket is cut into slices to tell the waiting on time.
constexpr int kSliceMs = 250;
// Between looks at a lock whose holder does not listen (yet, or any more).
constexpr int kRetryMs = 50;
}  // namespace

QString SingleInstance::defaultSocketPath(const StandardDirs& dirs) {
  return dirs.temporaryDirectory() + QStringLiteral("/host");
}

SingleInstance::SingleInstance(QString socketPath, QObject* parent, int waitLimitMs)
    : QObject(parent), path_(std::move(socketPath)), waitLimitMs_(waitLimitMs) {}

// The socket file goes before the lock: once the lock is free, the next
// process may put its own socket file at the path.
SingleInstance::~SingleInstance() { stop(); }

SingleInstance::Role SingleInstance::start(const QString& request) {
  if (server_) return Role::Primary;
  // The request ends with a NUL byte (none can stand in an argument).
  QByteArray bytes = request.toUtf8();
  bytes.append('\0');

  // The lock decides which process is the running one, also for two started
  // together: the other one hands its request over once the first listens.
  const QDeadlineTimer deadline(waitLimitMs_);
  for (;;) {
    if (tryLock()) {
      listen();
      return Role::Primary;
    }
    if (bytes.size() > kMaxRequestBytes + 1) {  // the process's own launch request may be longer
      unlock();
      throw std::runtime_error("request too long to hand over");
    }
    switch (handOver(bytes, deadline)) {
      case HandOver::Taken:
        unlock();
        return Role::Secondary;
      case HandOver::NoAnswer:
        unlock();
        qCWarning(velmor::log::category("SingleInstance")).noquote()
            << "velmor is busy and did not take the request within" << waitLimitMs_ / 1000 << "s";
        return Role::Busy;
      case HandOver::NotListening:  // starting, or ending: its lock goes with it
      case HandOver::Closed:
        break;
    }
    if (deadline.hasExpired()) {
      unlock();
      qCWarning(velmor::log::category("SingleInstance")).noquote()
          << "velmor runs but does not listen for requests; not starting a second one";
      return Role::Busy;
    }
    QThread::msleep(kRetryMs);
  }
}

bool SingleInstance::tryLock() {
  if (lockFd_ < 0) {
    const QByteArray lockPath = QFile::encodeName(path_ + QStringLiteral(".instance"));
    lockFd_ = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lockFd_ < 0) {
      throw std::runtime_error("cannot open " + lockPath.toStdString() + ": " + std::strerror(errno));
    }
  }
  // Held for the life of the open file: the system lets go of it when the
  // process ends, however it ends.
  int rc;
  while ((rc = ::flock(lockFd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc == 0) return true;
  if (errno == EWOULDBLOCK) return false;
  throw std::runtime_error("cannot lock " + path_.toStdString() + ".instance: " + std::strerror(errno));
}

void SingleInstance::unlock() {
  if (lockFd_ >= 0) ::close(lockFd_);
  lockFd_ = -1;
}

SingleInstance::HandOver SingleInstance::handOver(const QByteArray& request, const QDeadlineTimer& deadline) {
  QLocalSocket socket;
  socket.connectToServer(path_);
  if (!socket.waitForConnected(kConnectTimeoutMs)) return HandOver::NotListening;
  socket.write(request);
  // The running process answers kAck once it has the request; a busy one
  // answers when it gets to it.
  const QDeadlineTimer notice(kBusyNoticeMs);
  bool told = false;
  while (socket.bytesToWrite() > 0 || socket.bytesAvailable() == 0) {
    if (socket.state() != QLocalSocket::ConnectedState) return HandOver::Closed;
    if (deadline.hasExpired()) return HandOver::NoAnswer;
    if (!told && notice.hasExpired()) {
      qCWarning(velmor::log::category("SingleInstance")).noquote()
          << "velmor is busy; waiting for it to take the request";
      told = true;
    }
    if (socket.bytesToWrite() > 0) {
      socket.waitForBytesWritten(kSliceMs);
    } else {
      socket.waitForReadyRead(kSliceMs);
    }
  }
  if (socket.read(1) != QByteArray(1, kAck)) return HandOver::Closed;
  socket.disconnectFromServer();
  return HandOver::Taken;
}

void SingleInstance::listen() {
  // The lock was free: any file at the path is left by a process that died.
  QLocalServer::removeServer(path_);
  auto server = std::make_unique<QLocalServer>(this);
  server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server->listen(path_)) {
    throw std::runtime_error("cannot listen on " + path_.toStdString() + ": " + server->errorString().toStdString());
  }
  connect(server.get(), &QLocalServer::newConnection, this, &SingleInstance::accept);
  server_ = server.release();
}

void SingleInstance::stop() {
  if (server_) {
    server_->close();  // removes the socket file
    delete server_;
    server_ = nullptr;
  }
  unlock();
}

void SingleInstance::accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    struct Pending {
      QByteArray data;
      bool done = false;
    };
    auto pending = std::make_shared<Pending>();
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, pending] {
      if (pending->done) return;
      pending->data.append(socket->readAll());
      const qsizetype end = pending->data.indexOf('\0');
      if (end < 0) {
        if (pending->data.size() > kMaxRequestBytes) {
          qCDebug(velmor::log::category("SingleInstance")) << "request too long, dropped";
          pending->done = true;
          socket->abort();
        }
        return;
      }
      pending->done = true;
      const QString request = QString::fromUtf8(pending->data.left(end));
      socket->write(QByteArray(1, kAck));
      socket->disconnectFromServer();
      emit requestReceived(request);
    });
  }
}

}  // namespace velmor::platform
