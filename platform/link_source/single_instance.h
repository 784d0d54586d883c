#pragma once

#include <QObject>
#include <QString>

#include <sys/types.h>

#include <optional>
#include <string>

#include "link_source/hand_over_queue.h"

class QDeadlineTimer;
class QLocalSocket;
class QFileSystemWatcher;
class QTimer;

namespace velmor::platform {

class RequestListener;
class StandardDirs;

// One running host per store. The running process holds a lock on the
// store's folder and one on the private temporary folder for its whole life,
// listens on a local socket in the latter and says where, in the store's
// folder; a later one keeps its request in the running one's hand-over queue
// (HandOverQueue), names it over its socket, waits for the answer and exits,
// and the first takes the request into its queue and signals it. So a start
// made without the desktop's runtime folder (a cron job, an ssh session, no
// XDG_RUNTIME_DIR) finds the app of its store all the same. The locks tell a
// busy process from a dead one: while they are held, a later start waits for
// the answer and never starts in its place (it gives up, with a line on
// standard error, when the running one cannot be reached); a socket file
// whose lock is free is left by a process that died, and is taken over.
//
// The locks are on the folders themselves, not on files in them: a file can
// be removed under its holder, and the next start would then lock a new one
// and run as a second app; a folder cannot be removed while it holds entries
// (the database, the socket, the app's working files). A socket file removed
// or replaced while the app runs is put back: the app listens again. So is
// what it says in the store's folder (a fresh file renamed over the name,
// whatever stands there but a folder). A start reads that file only when it
// is a regular file of a sane size naming velmor's own kind of places, and
// when it says nothing usable, or nothing answers where it says, the start
// looks in its own temporary folder, where an app of the same session
// listens.
//
// Each store has its own socket and runtime lock: a folder of the temporary
// folder named after the store's path (its hash), so apps of two stores run
// side by side on one runtime folder and a start reaches only its own
// store's. The running app also locks the folder that holds the store's
// folder (its name's place): a store folder moved or renamed under the app
// leaves that lock where the name is, so no start makes a fresh store at the
// name and runs as a second app while the first runs; the app notices the
// move and says so.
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
  // What it answers, at once, while too few file descriptors are free to
  // take a request: the sender's request stays in the queue, taken with the
  // next request it can take (or at the next app's start).
  static constexpr char kCannotTakeNow = '\x13';
  // How long a later start waits for a busy running process to answer.
  static constexpr int kWaitLimitMs = 30000;
  // After this long without an answer, the later start tells that it waits.
  static constexpr int kBusyNoticeMs = 3000;

  // "<private temporary folder>/store-<key>/host" ($XDG_RUNTIME_DIR/velmor/...,
  // else /tmp/velmor-<uid>/...), the key naming `storeFolder`'s path
  // (storeKey); the folders are created and checked on the way.
  static QString defaultSocketPath(const StandardDirs& dirs, const QString& storeFolder);
  // 16 hex digits of the SHA-256 of the store folder's path, as given.
  static QString storeKey(const QString& storeFolder);
  // How often the running app looks whether its store still stands at its
  // name (a move of a folder above it tells no watcher).
  static constexpr int kStoreLookMs = 2000;
  // "<Application Support>/handover": requests survive the app's end there.
  static QString defaultQueueFolder(const StandardDirs& dirs);
  // In the store's folder, where the running app says where it listens and
  // keeps requests: its socket's path and its queue's folder, a line each.
  static constexpr const char* kWhereFileName = ".velmor-host";

  // `storeFolder`: the folder of the store the app runs on (created 0700
  // by the start that becomes the app, when missing). Empty, or no private folder of the user's (the store
  // refuses it then), leaves the temporary folder's lock alone to decide.
  SingleInstance(QString socketPath, QString queueFolder, QString storeFolder, QObject* parent = nullptr,
                 int waitLimitMs = kWaitLimitMs);
  ~SingleInstance() override;

  enum class Role { Primary, Secondary, Busy };

  // Hands `request` (a URL, kNewDotRequest, or empty to bring the running
  // window forward) to the running process of the store and answers
  // Secondary once it has taken it; or, when none runs, takes the locks,
  // starts listening, says where, and answers Primary (a socket file left by a process that died is replaced;
  // requests whose senders ended before an answer are taken into the queue).
  // Answers Busy when the running process has not taken the request within
  // the wait limit (told on standard error with what was wrong): the request
  // is then withdrawn and never delivered. Raises std::runtime_error when
  // neither works (the request cannot be kept, the running process refuses
  // it, a folder stands at the socket's name, or at the store folder's file
  // with no app of this start's session to answer).
  Role start(const QString& request);

  // Stops listening, removes the socket file (and what it said about it in
  // the store's folder) and lets go of the locks: a process that is ending
  // takes no more requests, and the next start shows its own window.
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
  enum class HandOver { Taken, Refused, CannotTakeNow, NotListening, Closed, NoAnswer };
  // Where a running process listens and keeps requests.
  struct Where {
    QString socket;
    QString queue;
    friend bool operator==(const Where&, const Where&) = default;
  };
  // Names the kept request over a socket connected to the running process
  // and waits for its answer.
  HandOver handOver(QLocalSocket& socket, const QByteArray& message, const QDeadlineTimer& deadline);
  // The end of a start whose request was kept as `name` in `queue` (empty:
  // none) and not taken: withdrawn, or, when the running process took it
  // meanwhile, taken.
  static bool withdrawn(const QString& queue, const QString& name);
  // NameBusy: an app of the store holds the folder around its name (its
  // store folder may have moved away from the name meanwhile).
  enum class Lock { Taken, NameBusy, StoreBusy, TemporaryBusy };
  Lock tryLock();
  // Locks the folder that holds the store's folder; false while another
  // process holds it. Nothing is locked (true) when that folder is not the
  // user's own.
  bool lockStoreName();
  // Whether the folder at the store's name is not the one the running app
  // holds (moved away, another put there, or none).
  bool storeAwayFromItsName() const;
  // The running app: looks whether its store still stands at its name, and
  // says so when it no longer does (and when it is back).
  void watchStoreName();
  void lookAtStoreName();
  void unlock();
  QString whereFile() const;
  // Removes what a killed app left of its writing of the file.
  void removeUnfinishedWhereFiles() const;
  // The text of the store's folder's file when it is a regular file of a
  // sane size, else none and `unsaid` tells why.
  std::optional<std::string> whereText(QString* unsaid = nullptr) const;
  // Whether the places are of the kind velmor makes for itself.
  static bool velmorsOwn(const Where& where);
  // What the running app of the store said; none while it says nothing
  // usable, and `unsaid` tells why.
  std::optional<Where> published(QString* unsaid = nullptr) const;
  QByteArray ownWhereText() const;
  // Says where this process listens, unless the file says so already.
  void publish();
  void unpublish() const;
  void listen();
  // The socket and what the store's folder says, put back when changed.
  void keepReachable();
  // Listens at the path; the error when it cannot.
  QString serve();
  void listenAgainIfGone();
  void accept();
  // Takes the requests of starts told that it could not take them (left in
  // the queue) and signals each.
  void takeTurnedAway();

  QString path_;
  HandOverQueue queue_;
  QString storeFolder_;
  // The store's folder as asked for, usable or not.
  QString storeName_;
  int waitLimitMs_;
  int nameLockFd_ = -1;
  // Where the store's folder was last seen when away from its name, or
  // empty while it stands there.
  QString storeAwayTold_;
  QTimer* storeLook_ = nullptr;
  // Open (and locked) while this process is the running one.
  int storeLockFd_ = -1;
  int lockFd_ = -1;
  bool primary_ = false;
  bool launchRequestKept_ = false;
  RequestListener* server_ = nullptr;
  QFileSystemWatcher* watcher_ = nullptr;
  // Why the store's folder does not say where this process listens (told
  // once), or empty.
  QString publishProblem_;
  // A start was told that no request could be taken.
  bool turnedAway_ = false;
  // The socket file this process made (its device and inode).
  dev_t socketDev_ = 0;
  ino_t socketIno_ = 0;
};

}  // namespace velmor::platform
