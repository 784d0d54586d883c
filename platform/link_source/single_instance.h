#pragma once

#include <QObject>
#include <QString>

class QDeadlineTimer;
class QLocalServer;
class QLocalSocket;

namespace velmor::platform {

class StandardDirs;

// One running host per user. The running process holds a lock on
// "<socket path>.instance" for its whole life and listens on a local socket in
// the private temporary folder; a later one connects, sends its request, waits
// for the answer and exits, and the first receives the request as a signal.
// The lock tells a busy process from a dead one: while it is held, a later
// start waits for the answer and never starts in its place; a socket file
// whose lock is free is left by a process that died, and is taken over.
class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // The request of a process started to write a new dot.
  static inline const QString kNewDotRequest = QStringLiteral("--new-dot");
  // The longest single argument Linux hands a program (MAX_ARG_STRLEN, 32
  // pages of 4 KiB, its terminating NUL included).
  static constexpr qint64 kMaxArgumentBytes = 128 * 1024;
  // Longest request accepted, a longer one is dropped: any one argument, as
  // the UTF-8 of its decoded text (a byte that is not UTF-8 reads as U+FFFD,
  // three bytes), so every request a start can receive is handed over.
  static constexpr qint64 kMaxRequestBytes = 3 * kMaxArgumentBytes;
  // What the running process answers once it has a request.
  static constexpr char kAck = '\x06';
  // How long a later start waits for a busy running process to answer.
  static constexpr int kWaitLimitMs = 30000;
  // After this long without an answer, the later start tells that it waits.
  static constexpr int kBusyNoticeMs = 3000;

  // "<private temporary folder>/host" ($XDG_RUNTIME_DIR/velmor/host, else
  // /tmp/velmor-<uid>/host); the folder is created and checked on the way.
  static QString defaultSocketPath(const StandardDirs& dirs);

  explicit SingleInstance(QString socketPath, QObject* parent = nullptr, int waitLimitMs = kWaitLimitMs);
  ~SingleInstance() override;

  enum class Role { Primary, Secondary, Busy };

  // Hands `request` (a URL, kNewDotRequest, or empty to bring the running
  // window forward) to the running process and answers Secondary; or, when
  // none runs, takes the lock, starts listening and answers Primary (a socket
  // file left by a process that died is replaced). Answers Busy when the
  // running process has not answered within the wait limit. Raises
  // std::runtime_error when neither works.
  Role start(const QString& request);

  // Stops listening, removes the socket file and lets go of the lock: a
  // process that is ending takes no more requests, and the next start shows
  // its own window.
  void stop();

  bool isPrimary() const { return server_ != nullptr; }
  const QString& socketPath() const { return path_; }

 signals:
  // A later process handed over its request (already decoded from UTF-8).
  void requestReceived(const QString& request);

 private:
  enum class HandOver { Taken, NotListening, Closed, NoAnswer };
  HandOver handOver(const QByteArray& request, const QDeadlineTimer& deadline);
  bool tryLock();
  void unlock();
  void listen();
  void accept();

  QString path_;
  int waitLimitMs_;
  int lockFd_ = -1;  // open (and locked) while this process is the running one
  QLocalServer* server_ = nullptr;
};

}  // namespace velmor::platform
