#pragma once

#include <QObject>
#include <QString>

#include <sys/types.h>

#include "link_source/hand_over_queue.h"

class QDeadlineTimer;
class QLocalServer;
class QLocalSocket;
class QFileSystemWatcher;

namespace velmor::platform {

class StandardDirs;

// One running host per user. The running process holds a lock on the private
// temporary folder for its whole life and listens on a local socket in it; a
// later one keeps its request in the hand-over queue (HandOverQueue), names it
// over the socket, waits for the answer and exits, and the first takes the
// request into its queue and signals it. The lock tells a busy process from a
// dead one: while it is held, a later start waits for the answer and never
// starts in its place; a socket file whose lock is free is left by a process
// that died, and is taken over.
//
// The lock is on the folder itself, not on a file in it: a file can be
// removed under its holder, and the next start would then lock a new one and
// run as a second app; a folder cannot be removed while it holds entries
// (the socket, the app's working files). A socket file removed or replaced
// while the app runs is put back: the app listens again.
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
  // What the running process answers once it has taken a request into its
  // queue, or when it cannot take it.
  static constexpr char kAck = '\x06';
  static constexpr char kRefused = '\x15';
  // How long a later start waits for a busy running process to answer.
  static constexpr int kWaitLimitMs = 30000;
  // After this long without an answer, the later start tells that it waits.
  static constexpr int kBusyNoticeMs = 3000;

  // "<private temporary folder>/host" ($XDG_RUNTIME_DIR/velmor/host, else
  // /tmp/velmor-<uid>/host); the folder is created and checked on the way.
  static QString defaultSocketPath(const StandardDirs& dirs);
  // "<Application Support>/handover": requests survive the app's end there.
  static QString defaultQueueFolder(const StandardDirs& dirs);

  SingleInstance(QString socketPath, QString queueFolder, QObject* parent = nullptr, int waitLimitMs = kWaitLimitMs);
  ~SingleInstance() override;

  enum class Role { Primary, Secondary, Busy };

  // Hands `request` (a URL, kNewDotRequest, or empty to bring the running
  // window forward) to the running process and answers Secondary once it has
  // taken it; or, when none runs, takes the lock, starts listening and
  // answers Primary (a socket file left by a process that died is replaced;
  // requests whose senders ended before an answer are taken into the queue).
  // Answers Busy when the running process has not taken the request within
  // the wait limit: the request is then withdrawn and never delivered.
  // Raises std::runtime_error when neither works (the request cannot be kept,
  // the running process refuses it, something else stands at the socket's
  // name).
  Role start(const QString& request);

  // Stops listening, removes the socket file and lets go of the lock: a
  // process that is ending takes no more requests, and the next start shows
  // its own window.
  void stop();

  bool isPrimary() const { return primary_; }
  // A start that became the running one after its request was taken by the
  // one before (which then ended): the request is in the queue, and is no
  // launch request of its own.
  bool launchRequestKept() const { return launchRequestKept_; }
  const QString& socketPath() const { return path_; }
  // The queue the requests are kept in.
  HandOverQueue& queue() { return queue_; }

 signals:
  // A later process handed over a request, now kept in the queue under
  // `name`; an empty name asks only to bring the window forward.
  void requestReceived(const QString& name);

 private:
  enum class HandOver { Taken, Refused, NotListening, Closed, NoAnswer };
  HandOver handOver(const QByteArray& message, const QDeadlineTimer& deadline);
  // The end of a start whose request was kept as `name` (empty: none) and not
  // taken: withdrawn, or, when the running process took it meanwhile, taken.
  bool withdrawn(const QString& name);
  bool tryLock();
  void unlock();
  void listen();
  // Listens at the path; the error when it cannot.
  QString serve();
  void listenAgainIfGone();
  void accept();

  QString path_;
  HandOverQueue queue_;
  int waitLimitMs_;
  int lockFd_ = -1;  // open (and locked) while this process is the running one
  bool primary_ = false;
  bool launchRequestKept_ = false;
  QLocalServer* server_ = nullptr;
  QFileSystemWatcher* watcher_ = nullptr;
  // The socket file this process made (its device and inode).
  dev_t socketDev_ = 0;
  ino_t socketIno_ = 0;
};

}  // namespace velmor::platform
