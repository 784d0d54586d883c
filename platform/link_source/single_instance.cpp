#include "link_source/single_instance.h"

#include <QByteArray>
#include <QDebug>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include <memory>
#include <stdexcept>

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
  // One request per connection: the end of the connection ends the request.
  const QByteArray bytes = request.toUtf8();
  if (bytes.size() > kMaxRequestBytes) throw std::runtime_error("request too long to hand over");
  socket.write(bytes);
  bool sent = bytes.isEmpty() || socket.waitForBytesWritten(kSendTimeoutMs);
  while (sent && socket.bytesToWrite() > 0) sent = socket.waitForBytesWritten(kSendTimeoutMs);
  if (!sent) {
    throw std::runtime_error("cannot hand the request to the running process: " + socket.errorString().toStdString());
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

void SingleInstance::accept() {
  struct Pending {
    QByteArray data;
    bool dropped = false;
  };
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    auto pending = std::make_shared<Pending>();
    auto take = [socket, pending] {
      if (pending->dropped) return;
      pending->data.append(socket->readAll());
      if (pending->data.size() > kMaxRequestBytes) {
        qDebug() << "[SingleInstance] request too long, dropped";
        pending->dropped = true;
        socket->abort();
      }
    };
    connect(socket, &QLocalSocket::readyRead, this, take);
    connect(socket, &QLocalSocket::disconnected, this, [this, socket, pending, take] {
      take();
      socket->deleteLater();
      if (!pending->dropped) emit requestReceived(QString::fromUtf8(pending->data));
    });
  }
}

}  // namespace velmor::platform
