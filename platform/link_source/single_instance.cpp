#include "link_source/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "base/file_ops.h"
#include "link_source/request_listener.h"
#include "log/log.h"
#include "standard_dirs/standard_dirs.h"

namespace velmor::platform {

namespace {
constexpr int kConnectTimeoutMs = 1000;
// A wait for the socket is cut into slices to tell the waiting on time.
constexpr int kSliceMs = 250;
// Between looks at a lock whose holder does not listen (yet, or any more).
constexpr int kRetryMs = 50;
// A message names a queue entry; anything longer is none of ours.
constexpr qsizetype kMaxMessageBytes = 64;

// A folder at the socket's name: the one thing in the way that is not
// replaced (it may hold someone's files).
bool folderAt(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A folder where velmor puts `what`.
std::runtime_error folderInTheWay(const QString& path, const char* what = "velmor's socket belongs") {
  return std::runtime_error(
      QStringLiteral("a folder stands at %1, where %2; remove it").arg(path, QLatin1String(what)).toStdString());
}
constexpr char kWhereItListens[] = "velmor says where it listens";

// Whether another process holds the lock of `folder` (a running app, on its
// temporary folder).
bool lockedByAnother(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  int rc;
  while ((rc = ::flock(fd, LOCK_SH | LOCK_NB)) != 0 && errno == EINTR) {
  }
  const bool held = rc != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

const QLoggingCategory& logs() { return velmor::log::category("SingleInstance"); }

// The longest that the store's folder can say: two paths, a line each.
constexpr std::int64_t kMaxWhereFileBytes = 8192;

// A folder velmor made for itself: a real folder (not a link) of the user's
// that nobody else may enter.
bool privateFolder(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & 077) == 0;
}

// The store's folder when it is a private folder of the user's (made when
// missing and `make`; left missing otherwise), else none: the store refuses
// such a folder and the app shows why.
QString usableStoreFolder(const QString& folder, bool make) {
  if (folder.isEmpty()) return {};
  const std::string dir = QFile::encodeName(folder).toStdString();
  try {
    if (!realFileOps().exists(dir)) {
      if (!make) return folder;
      realFileOps().createDirectories(dir);
    }
    checkPrivateDirectory(dir);
    return folder;
  } catch (const std::exception& e) {
    qCDebug(logs).noquote() << "one app per temporary folder only:" << e.what();
    return {};
  }
}

// Locks `folder` (opened once into `fd`) for this process; false while
// another process holds it.
bool lockFolder(int& fd, const QString& folder) {
  if (fd < 0) {
    const QByteArray path = QFile::encodeName(folder);
    fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open " + path.toStdString() + ": " + std::strerror(errno));
  }
  // Held for the life of the open folder: the system lets go of it when the
  // process ends, however it ends.
  int rc;
  while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc == 0) return true;
  if (errno == EWOULDBLOCK) return false;
  throw std::runtime_error("cannot lock " + folder.toStdString() + ": " + std::strerror(errno));
}

// Why the store's folder's file was not written, the same words each time
// for the same trouble (the temporary file's fresh name left out).
QString unwritten(const std::exception& e) {
  const auto* error = dynamic_cast<const std::system_error*>(&e);
  const std::string why = error ? error->code().message() : e.what();
  return QStringLiteral("%1 cannot be written (%2)")
      .arg(QLatin1String(SingleInstance::kWhereFileName), QString::fromLocal8Bit(why.c_str()));
}

void unlockFolder(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}
}  // namespace

QString SingleInstance::storeKey(const QString& storeFolder) {
  return QString::fromLatin1(
      QCryptographicHash::hash(storeFolder.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
}

QString SingleInstance::defaultSocketPath(const StandardDirs& dirs, const QString& storeFolder) {
  // A folder of the store's own: its lock and socket are this store's only.
  const QString folder = dirs.temporaryDirectory() + QStringLiteral("/store-") + storeKey(storeFolder);
  const std::string path = QFile::encodeName(folder).toStdString();
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    throw std::system_error(errno, std::generic_category(), "cannot create " + path);
  }
  checkPrivateDirectory(path);
  return folder + QStringLiteral("/host");
}

QString SingleInstance::defaultQueueFolder(const StandardDirs& dirs) {
  return dirs.applicationSupportDirectory() + QStringLiteral("/handover");
}

SingleInstance::SingleInstance(QString socketPath, QString queueFolder, QString storeFolder, QObject* parent,
                               int waitLimitMs)
    : QObject(parent),
      path_(std::move(socketPath)),
      queue_(std::move(queueFolder)),
      storeFolder_(usableStoreFolder(storeFolder, false)),
      storeName_(std::move(storeFolder)),
      waitLimitMs_(waitLimitMs) {}

// The socket file goes before the lock: once the lock is free, the next
// process may put its own socket file at the path.
SingleInstance::~SingleInstance() { stop(); }

SingleInstance::Role SingleInstance::start(const QString& request) {
  if (primary_) return Role::Primary;
  const QByteArray bytes = request.toUtf8();
  // The locks decide which process is the running one, also for two started
  // together: the other one hands its request over once the first listens.
  const QDeadlineTimer deadline(waitLimitMs_);
  const Where own{path_, queue_.folder()};
  Where target;
  QString name;  // the request as kept in target's queue
  for (;;) {
    const Lock lock = tryLock();
    if (lock == Lock::Taken) {
      // Its own request is its launch request (unless the other one took it
      // before it ended: then it is in the queue).
      launchRequestKept_ = !withdrawn(target.queue, name);
      listen();
      return Role::Primary;
    }
    if (bytes.size() > kMaxRequestBytes) {  // the process's own launch request may be longer
      throw std::runtime_error("request too long to hand over");
    }
    // Where the running app may listen: where the store's app says, then at
    // this store's socket in this start's own temporary folder, where an app
    // of the store started from the same session listens also while what it
    // said is gone or damaged (it says it again), or its store's folder has
    // moved away from its name.
    QString unsaid;  // what is wrong with what the store's folder says
    std::vector<Where> places;
    if (lock == Lock::StoreBusy || lock == Lock::NameBusy) {
      if (const auto said = published(&unsaid)) places.push_back(*said);
    }
    if (places.empty() || places.front() != own) places.push_back(own);
    HandOver outcome = HandOver::NotListening;
    for (const Where& place : places) {
      QLocalSocket socket;
      socket.connectToServer(place.socket);
      if (!socket.waitForConnected(kConnectTimeoutMs)) continue;
      // Kept in the queue of the app that listens, and only there.
      if (place != target) {
        if (!withdrawn(target.queue, name)) return Role::Secondary;  // taken meanwhile
        name.clear();
        target = place;
      }
      if (name.isEmpty() && !request.isEmpty()) {
        try {
          name = HandOverQueue(target.queue).put(request);
        } catch (const std::exception& e) {
          throw std::runtime_error(std::string("the request cannot be kept for velmor: ") + e.what());
        }
      }
      QByteArray message = name.toLatin1();
      message.append('\0');
      outcome = handOver(socket, message, deadline);
      break;
    }
    if (outcome == HandOver::Taken) return Role::Secondary;
    if (outcome == HandOver::CannotTakeNow) {
      // Its request stays in the queue, for when the app can take it.
      qCWarning(logs).noquote() << (name.isEmpty()
                                        ? "velmor runs but cannot take requests now: too few file descriptors are free "
                                          "in it"
                                        : "velmor runs but cannot take requests now: too few file descriptors are free "
                                          "in it; the request is kept and comes once it can take one");
      return Role::Busy;
    }
    if (outcome == HandOver::Refused) {
      if (!withdrawn(target.queue, name)) return Role::Secondary;
      throw std::runtime_error("velmor could not keep the request");
    }
    // The running one makes its socket again, unless a folder is in the way.
    if (outcome == HandOver::NotListening && folderAt(places.front().socket)) {
      withdrawn(target.queue, name);
      throw folderInTheWay(places.front().socket);
    }
    // Nor does it say again where it listens over a folder: when no app of
    // this start's session can answer either, none ever will.
    if (outcome == HandOver::NotListening && lock != Lock::TemporaryBusy && folderAt(whereFile()) &&
        !lockedByAnother(QFileInfo(path_).path())) {
      withdrawn(target.queue, name);
      throw folderInTheWay(whereFile(), kWhereItListens);
    }
    if (outcome == HandOver::NoAnswer || deadline.hasExpired()) {
      // Withdrawn, it is never delivered: the sender's word holds.
      if (!withdrawn(target.queue, name)) return Role::Secondary;
      if (outcome == HandOver::NoAnswer) {
        qCWarning(logs).noquote() << "velmor is busy and did not take the request within" << waitLimitMs_ / 1000 << "s";
      } else if (lock == Lock::NameBusy && storeAwayFromItsName()) {
        qCWarning(logs).noquote() << QStringLiteral(
                                         "velmor runs on the store at %1, but its folder is no longer there (moved or "
                                         "renamed while velmor runs), and no velmor answers at %2; not making a new "
                                         "store there")
                                         .arg(storeName_, path_);
      } else if (!unsaid.isEmpty()) {
        qCWarning(logs).noquote() << QStringLiteral(
                                         "velmor runs on this store but cannot be reached: %1 %2, and no velmor "
                                         "answers at %3; not starting a second one")
                                         .arg(whereFile(), unsaid, path_);
      } else {
        qCWarning(logs).noquote() << "velmor runs but does not listen for requests; not starting a second one";
      }
      return Role::Busy;
    }
    // Not listening (starting, or ending: its lock goes with it) or closed.
    QThread::msleep(kRetryMs);
  }
}

bool SingleInstance::withdrawn(const QString& queue, const QString& name) {
  return name.isEmpty() || HandOverQueue(queue).withdraw(name);
}

SingleInstance::Lock SingleInstance::tryLock() {
  // The name's lock first: while an app of the store runs, a start makes no
  // store folder, also when the app's has moved away from its name.
  if (!lockStoreName()) return Lock::NameBusy;
  storeFolder_ = usableStoreFolder(storeName_, true);
  Lock busy = Lock::Taken;
  if (!storeFolder_.isEmpty() && !lockFolder(storeLockFd_, storeFolder_)) {
    busy = Lock::StoreBusy;
  } else if (!lockFolder(lockFd_, QFileInfo(path_).path())) {
    busy = Lock::TemporaryBusy;
  }
  if (busy != Lock::Taken) unlock();
  return busy;
}

void SingleInstance::unlock() {
  unlockFolder(lockFd_);
  unlockFolder(storeLockFd_);
  unlockFolder(nameLockFd_);
}

bool SingleInstance::lockStoreName() {
  if (storeName_.isEmpty()) return true;
  const QString above = QFileInfo(storeName_).path();
  if (nameLockFd_ < 0) {
    try {
      realFileOps().createDirectories(QFile::encodeName(above).toStdString());
    } catch (const std::exception& e) {
      qCDebug(logs).noquote() << "the store's name is not locked:" << e.what();
      return true;
    }
    // Only a folder of the user's: anyone may lock a folder they can read.
    const int fd = ::open(QFile::encodeName(above).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_uid != ::geteuid()) {
      if (fd >= 0) ::close(fd);
      return true;
    }
    nameLockFd_ = fd;
  }
  return lockFolder(nameLockFd_, above);
}

bool SingleInstance::storeAwayFromItsName() const { return !storeName_.isEmpty() && !lockedByAnother(storeName_); }

void SingleInstance::watchStoreName() {
  if (storeLockFd_ < 0) return;
  storeLook_ = new QTimer(this);
  connect(storeLook_, &QTimer::timeout, this, &SingleInstance::lookAtStoreName);
  storeLook_->start(kStoreLookMs);
  // A move of the folder itself is seen at once.
  connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &SingleInstance::lookAtStoreName);
}

void SingleInstance::lookAtStoreName() {
  if (storeLockFd_ < 0) return;
  struct stat held {};
  struct stat named {};
  if (::fstat(storeLockFd_, &held) != 0) return;
  const bool there = ::stat(QFile::encodeName(storeFolder_).constData(), &named) == 0 && named.st_dev == held.st_dev &&
                     named.st_ino == held.st_ino;
  if (there) {
    if (!storeAwayTold_.isEmpty()) qCWarning(logs).noquote() << "the store's folder is back at" << storeFolder_;
    storeAwayTold_.clear();
    return;
  }
  // Where it is now, as the system knows the open folder.
  QString now = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(storeLockFd_));
  if (now.isEmpty()) now = QStringLiteral("a place velmor cannot tell");
  if (now == storeAwayTold_) return;
  storeAwayTold_ = now;
  qCWarning(logs).noquote()
      << QStringLiteral(
             "the store's folder is no longer at %1: it was moved to %2 while velmor runs; velmor "
             "goes on with it there until it quits, and no start makes a new store at %1 "
             "meanwhile")
             .arg(storeFolder_, now);
}

QString SingleInstance::whereFile() const { return storeFolder_ + QLatin1Char('/') + kWhereFileName; }

std::optional<std::string> SingleInstance::whereText(QString* unsaid) const {
  const QString path = whereFile();
  const auto none = [unsaid](const QString& why) {
    if (unsaid) *unsaid = why;
    return std::nullopt;
  };
  // Only a regular file of its size is read, opened without following a
  // link and without waiting on a FIFO; what else stands there is named.
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
    return none(errno == ENOENT
                    ? QStringLiteral("is missing")
                    : QStringLiteral("cannot be looked at (%1)").arg(QString::fromLocal8Bit(std::strerror(errno))));
  }
  if (S_ISDIR(st.st_mode)) return none(QStringLiteral("is a folder"));
  if (S_ISLNK(st.st_mode)) return none(QStringLiteral("is a symbolic link"));
  if (!S_ISREG(st.st_mode)) return none(QStringLiteral("is no regular file"));
  try {
    return realFileOps().readRegularFile(path.toStdString(), kMaxWhereFileBytes);
  } catch (const std::system_error& e) {
    if (e.code() == std::errc::file_too_large) return none(QStringLiteral("is larger than it can be"));
    return none(QStringLiteral("cannot be read (%1)").arg(QString::fromLocal8Bit(e.code().message().c_str())));
  } catch (const std::exception& e) {
    return none(QStringLiteral("cannot be read (%1)").arg(QString::fromLocal8Bit(e.what())));
  }
}

bool SingleInstance::velmorsOwn(const Where& where) {
  // Clean absolute paths: a socket named "host" in a private folder, and the
  // queue, a private folder named "handover" that the running app has made.
  // A damaged file naming anything else (a system folder, someone else's
  // socket) has nothing sent there and no folder made there.
  const auto clean = [](const QString& path) {
    return path.startsWith(QLatin1Char('/')) && QDir::cleanPath(path) == path;
  };
  const QFileInfo socket(where.socket);
  const QFileInfo queue(where.queue);
  return clean(where.socket) && clean(where.queue) && socket.fileName() == QLatin1String("host") &&
         privateFolder(socket.path()) && queue.fileName() == QLatin1String("handover") && privateFolder(where.queue);
}

std::optional<SingleInstance::Where> SingleInstance::published(QString* unsaid) const {
  if (storeFolder_.isEmpty()) return std::nullopt;
  const std::optional<std::string> text = whereText(unsaid);
  if (!text) return std::nullopt;
  // Two whole lines, each velmor's own place; anything else is damaged.
  const QStringList lines = QString::fromUtf8(*text).split(QLatin1Char('\n'));
  if (lines.size() != 3 || !lines[2].isEmpty()) {
    if (unsaid) *unsaid = QStringLiteral("does not say where velmor listens");
    return std::nullopt;
  }
  const Where where{lines[0], lines[1]};
  if (!velmorsOwn(where)) {
    if (unsaid) *unsaid = QStringLiteral("names places that are not velmor's (%1, %2)").arg(where.socket, where.queue);
    return std::nullopt;
  }
  return where;
}

QByteArray SingleInstance::ownWhereText() const {
  return (path_ + QLatin1Char('\n') + queue_.folder() + QLatin1Char('\n')).toUtf8();
}

void SingleInstance::publish() {
  if (storeFolder_.isEmpty()) return;
  const QByteArray text = ownWhereText();
  if (whereText() == text.toStdString()) return;
  // A fresh file renamed over the name: what stands there (gone, a link, a
  // FIFO, a file of any size or text) is replaced, never opened, and a start
  // reads the whole file or none. A folder is left (it may hold someone's
  // files).
  QString problem;
  if (folderAt(whereFile())) {
    problem = QString::fromStdString(folderInTheWay(whereFile(), kWhereItListens).what());
  } else {
    try {
      realFileOps().writeAtomically(whereFile().toStdString(), text.toStdString());
    } catch (const std::exception& e) {
      problem = unwritten(e);
    }
  }
  // Told once for each new trouble: the store's folder changes often.
  if (problem.isEmpty()) {
    if (!publishProblem_.isEmpty()) qCDebug(logs).noquote() << "says where velmor listens again in" << storeFolder_;
  } else if (problem != publishProblem_) {
    qCWarning(logs).noquote() << QStringLiteral(
                                     "cannot say where velmor listens in %1: %2 (starts made with another runtime "
                                     "folder cannot reach it)")
                                     .arg(storeFolder_, problem);
  }
  publishProblem_ = problem;
}

void SingleInstance::removeUnfinishedWhereFiles() const {
  if (storeFolder_.isEmpty()) return;
  // Only the app holding the store's lock writes them: any found now was
  // left by one killed between its write and its rename.
  const std::string prefix = std::string(kWhereFileName) + ".tmp-";
  try {
    for (const std::string& entry : realFileOps().list(storeFolder_.toStdString())) {
      const std::string name = entry.substr(entry.rfind('/') + 1);
      if (name.starts_with(prefix) && realFileOps().isRegularFile(entry)) realFileOps().remove(entry);
    }
  } catch (const std::exception& e) {
    qCDebug(logs).noquote() << "unfinished copies of" << kWhereFileName << "not removed:" << e.what();
  }
}

void SingleInstance::unpublish() const {
  if (storeFolder_.isEmpty()) return;
  if (whereText() == ownWhereText().toStdString()) ::unlink(QFile::encodeName(whereFile()).constData());
}

SingleInstance::HandOver SingleInstance::handOver(QLocalSocket& socket, const QByteArray& message,
                                                  const QDeadlineTimer& deadline) {
  socket.write(message);
  // The running process answers once it has taken the request; a busy one
  // answers when it gets to it.
  const QDeadlineTimer notice(kBusyNoticeMs);
  bool told = false;
  while (socket.bytesToWrite() > 0 || socket.bytesAvailable() == 0) {
    if (socket.state() != QLocalSocket::ConnectedState) return HandOver::Closed;
    if (deadline.hasExpired()) return HandOver::NoAnswer;
    if (!told && notice.hasExpired()) {
      qCWarning(logs).noquote() << "velmor is busy; waiting for it to take the request";
      told = true;
    }
    if (socket.bytesToWrite() > 0) {
      socket.waitForBytesWritten(kSliceMs);
    } else {
      socket.waitForReadyRead(kSliceMs);
    }
  }
  const QByteArray answer = socket.read(1);
  socket.disconnectFromServer();
  if (answer == QByteArray(1, kAck)) return HandOver::Taken;
  if (answer == QByteArray(1, kRefused)) return HandOver::Refused;
  if (answer == QByteArray(1, kCannotTakeNow)) return HandOver::CannotTakeNow;
  return HandOver::Closed;
}

void SingleInstance::listen() {
  primary_ = true;
  // Requests whose senders ended before an answer are taken.
  try {
    queue_.takeLeftOver();
  } catch (const std::exception& e) {
    qCWarning(logs).noquote() << "requests left by earlier starts not taken:" << e.what();
  }
  if (const QString error = serve(); !error.isEmpty()) {
    stop();
    throw std::runtime_error(error.toStdString());
  }
  removeUnfinishedWhereFiles();
  publish();
  // The socket removed or replaced under this process is made again, and
  // what the store's folder says is said again when it goes or changes.
  watcher_ = new QFileSystemWatcher(this);
  watcher_->addPath(QFileInfo(path_).path());
  if (!storeFolder_.isEmpty()) watcher_->addPaths({storeFolder_, whereFile()});
  connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &SingleInstance::keepReachable);
  connect(watcher_, &QFileSystemWatcher::fileChanged, this, &SingleInstance::keepReachable);
  watchStoreName();
}

void SingleInstance::keepReachable() {
  if (!primary_) return;
  listenAgainIfGone();
  publish();
  // The file is watched for a change in place; one said again is a new file.
  if (!storeFolder_.isEmpty()) {
    watcher_->removePath(whereFile());
    watcher_->addPath(whereFile());
  }
}

QString SingleInstance::serve() {
  // The lock is held: anything at the path but a folder is left by a process
  // that died, or put there under this one.
  if (folderAt(path_)) return QString::fromStdString(folderInTheWay(path_).what());
  ::unlink(QFile::encodeName(path_).constData());
  auto server = std::make_unique<RequestListener>(kCannotTakeNow, this);
  if (!server->listen(path_)) return QStringLiteral("cannot listen on %1: %2").arg(path_, server->errorString());
  connect(server.get(), &RequestListener::newConnection, this, &SingleInstance::accept);
  connect(server.get(), &RequestListener::senderTurnedAway, this, [this] { turnedAway_ = true; });
  server_ = server.release();
  struct stat st {};
  if (::lstat(QFile::encodeName(path_).constData(), &st) == 0) {
    socketDev_ = st.st_dev;
    socketIno_ = st.st_ino;
  }
  return {};
}

void SingleInstance::listenAgainIfGone() {
  struct stat st {};
  if (::lstat(QFile::encodeName(path_).constData(), &st) == 0 && st.st_dev == socketDev_ && st.st_ino == socketIno_) {
    return;
  }
  // Closing removes whatever stands at the name now, which serve() replaces
  // anyway: the old server goes before the new one is made.
  delete server_;
  server_ = nullptr;
  if (const QString error = serve(); !error.isEmpty()) {
    qCWarning(logs).noquote() << error << "(no requests are taken until then)";
    return;
  }
  qCDebug(logs).noquote() << "the socket was gone; listening again on" << path_;
}

void SingleInstance::stop() {
  if (primary_) unpublish();
  primary_ = false;
  delete watcher_;
  watcher_ = nullptr;
  delete storeLook_;
  storeLook_ = nullptr;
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
        if (pending->data.size() > kMaxMessageBytes) {
          qCDebug(logs) << "message too long, dropped";
          pending->done = true;
          socket->abort();
        }
        return;
      }
      pending->done = true;
      const QString name = QString::fromLatin1(pending->data.left(end));
      if (!name.isEmpty()) {
        bool taken = false;
        try {
          taken = queue_.take(name);
        } catch (const std::exception& e) {
          qCWarning(logs).noquote() << "a request could not be taken:" << e.what();
          socket->write(QByteArray(1, kRefused));
          socket->disconnectFromServer();
          return;
        }
        if (!taken) {
          // Its sender gave up on the answer and withdrew it.
          qCDebug(logs) << "a withdrawn request was not taken";
          socket->abort();
          return;
        }
      }
      socket->write(QByteArray(1, kAck));
      socket->disconnectFromServer();
      takeTurnedAway();
      emit requestReceived(name);
    });
  }
}

void SingleInstance::takeTurnedAway() {
  if (!turnedAway_) return;
  turnedAway_ = false;
  // What is in "new/" now: requests of starts told that none could be taken,
  // and of starts still handing theirs over (which, taken here, the app
  // acknowledges when they name it).
  const QStringList waiting = QDir(queue_.folder() + QStringLiteral("/new")).entryList(QDir::Files, QDir::Name);
  for (const QString& name : waiting) {
    if (!HandOverQueue::isEntryName(name)) continue;
    try {
      if (queue_.take(name)) emit requestReceived(name);
    } catch (const std::exception& e) {
      qCWarning(logs).noquote() << "a request kept while velmor could not take it is not taken:" << e.what();
    }
  }
}

}  // namespace velmor::platform
