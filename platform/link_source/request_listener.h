#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class QLocalSocket;
class QSocketNotifier;

namespace velmor::platform {

// The running app's local socket, where later starts hand their requests
// over: QLocalServer's listening and accepting, kept through a shortage of
// file descriptors. QLocalServer closes itself and removes its socket file
// at the first accept that fails (too many files open), which leaves every
// later start without an answer. Here a descriptor is kept spare: when the
// process has none free for a connection (or none beside it for the
// request), the spare makes room, and the sender is answered `busyAnswer`
// at once and let go; the socket goes on listening. Each trouble is said
// once, until a request is taken again.
class RequestListener : public QObject {
  Q_OBJECT

 public:
  explicit RequestListener(char busyAnswer, QObject* parent = nullptr);
  // Closes, as close() does.
  ~RequestListener() override;

  // Listens at `path`, for this user only; what stood there must be removed
  // first. False, with errorString(), when it cannot.
  bool listen(const QString& path);
  QString errorString() const { return error_; }
  // Stops listening and removes the socket file.
  void close();
  // A sender accepted, owned by this listener until taken (its parent), or
  // none.
  QLocalSocket* nextPendingConnection();

 signals:
  void newConnection();
  // A sender was answered `busyAnswer`: no descriptor was free for it.
  void senderTurnedAway();

 private:
  void acceptAll();
  // Answers the sender at `fd` that no request can be taken now (for want
  // of descriptors: `error`).
  void turnAway(int fd, int error);
  // The sender's message read, or a while gone: the room it took is the
  // spare's again.
  void letGo(QLocalSocket* sender);
  // Whether `count` descriptors are free beside those open.
  bool roomFor(int count) const;
  void openSpare();
  // Stops accepting for a while (the connections wait), told once.
  void pause(const QString& trouble);
  void resume();
  void say(const QString& trouble);

  char busyAnswer_;
  QString path_;
  QString error_;
  int listenFd_ = -1;
  int spareFd_ = -1;
  QSocketNotifier* notifier_ = nullptr;
  QList<QLocalSocket*> pending_;
  // A sender being answered `busyAnswer` (in the spare's room), or none.
  QLocalSocket* turningAway_ = nullptr;
  // Not accepting for a while.
  bool paused_ = false;
  // The trouble last said, until a request is taken again.
  QString trouble_;
};

}  // namespace velmor::platform
