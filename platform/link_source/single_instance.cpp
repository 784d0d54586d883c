#include "link_source/single_instance.h"

#include <QByteArray>
#include <QDebug>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include <memory>
#include <stdexcept>

#include "log/log.h"
#include "standard_dirs/standard_dirs.h"

namespace velmor::platform {

namespace {
constexpr int kConnectTimeoutMs = 1000;
constexpr int kSendTimeoutMs = 3000;
}  // namespace

QString SingleInstance::defaultSocketPath(const StandardDirs& dirs) {
  return dirs.temporaryDirectory() + QStringLiteral("/host");
}

SingleInstance::SingleInstance(QString socketPath, QObject* parent) : QObject(parent), path_(std::move(socketPath)) {}

SingleInstance::~SingleInstance() = default;  // the server (a child) removes its socket file

SingleInstance::Role SingleInstance::start(const QString& request) {
  if (server_) return Role::Primary;
  // Two processes started together must not both find no server and both
  // listen: the second would remove the first one's socket.
  QLockFile lock(path_ + QStringLiteral(".lock"));
  if (!lock.tryLock(kSendTimeoutMs)) {
    throw std::runtime_error("cannot lock " + lock.fileName().toStdString() + " to start the single instance");
  }
  if (handOver(request)) return Role::Secondary;
  listen();
  return Role::Primary;
}

bool SingleInstance::handOver(const QString& request) {
  QLocalSocket socket;
  socket.connectToServer(path_);
  if (!socket.waitForConnected(kConnectTimeoutMs)) return false;  // no server, or a dead one
  // The request ends with a NUL byte (none can stand in an argument); the
  // running process answers kAck once it has it.
  QByteArray bytes = request.toUtf8();
  if (bytes.size() > kMaxRequestBytes) throw std::runtime_error("request too long to hand over");
  bytes.append('\0');
  socket.write(bytes);
  bool sent = true;
  while (sent && socket.bytesToWrite() > 0) sent = socket.waitForBytesWritten(kSendTimeoutMs);
  // A process that holds the socket but does not answer (stopped, or ending
  // past its event loop) would swallow the request: no window would show.
  // Without the answer the socket counts as dead and this process takes over.
  while (sent && socket.bytesAvailable() == 0) {
    if (!socket.waitForReadyRead(kSendTimeoutMs)) sent = false;
  }
  if (!sent || socket.read(1) != QByteArray(1, kAck)) {
    qCDebug(velmor::log::category("SingleInstance")).noquote()
        << "the running process does not answer; starting in its place";
    return false;
  }
  socket.disconnectFromServer();
  return true;
}

void SingleInstance::listen() {
  // Nothing answered: any file at the path is left by a process that died.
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
  if (!server_) return;
  server_->close();  // removes the socket file
  delete server_;
  server_ = nullptr;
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
