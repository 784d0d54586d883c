#include "cloud_container/folder_cloud_container.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <set>
#include <system_error>

#include "standard_dirs/standard_dirs.h"

namespace velmor::platform {

namespace {

QByteArray nativePath(const QString& path) { return QFile::encodeName(path); }

QString systemMessage(int err) { return QString::fromStdString(std::generic_category().message(err)); }

[[noreturn]] void failErrno(int err, const QString& path, const QString& missingCode = kCloudIoError) {
  const QString code = err == ENOENT ? missingCode : kCloudIoError;
  throw CloudContainerError(code, systemMessage(err) + QStringLiteral(": ") + path);
}

// The container must be a directory we can create files in.
void checkContainer(const QString& root) {
  struct stat st {};
  if (::stat(nativePath(root).constData(), &st) != 0) {
    const int err = errno;
    throw CloudContainerError(kCloudContainerUnavailable, QStringLiteral("cloud folder unavailable: ") +
                                                              systemMessage(err) + QStringLiteral(": ") + root);
  }
  if (!S_ISDIR(st.st_mode)) {
    throw CloudContainerError(kCloudContainerUnavailable, QStringLiteral("cloud folder is not a folder: ") + root);
  }
  if (::access(nativePath(root).constData(), W_OK | X_OK) != 0) {
    const int err = errno;
    throw CloudContainerError(kCloudContainerUnavailable, QStringLiteral("cloud folder not writable: ") +
                                                              systemMessage(err) + QStringLiteral(": ") + root);
  }
}

QString joinPath(const QString& root, const QString& relative) {
  return root.endsWith(QLatin1Char('/')) ? root + relative : root + QLatin1Char('/') + relative;
}

// A worker's result handed back to the awaiting thread: exceptions never
// cross the thread pool on their own.
template <class T>
struct Outcome {
  T value{};
  std::exception_ptr error;
  T take() {
    if (error) std::rethrow_exception(error);
    return std::move(value);
  }
};

template <class T, class Fn>
Outcome<T> capture(Fn&& fn) {
  Outcome<T> out;
  try {
    out.value = fn();
  } catch (...) {
    out.error = std::current_exception();
  }
  return out;
}

CloudContainerError closedError() {
  return CloudContainerError(kCloudIoError, QStringLiteral("the cloud folder was closed"));
}

struct CopyJob;

}  // namespace

// What the container's workers share with it: whether it is closing, and
// the transfers it made that have not gone yet.
struct FolderCloudContainer::Work {
  std::mutex mutex;
  bool closing = false;
  std::set<CopyJob*> jobs;
};

namespace {

// The open ends of one transfer, made on a worker before the transfer
// counts as started. Known to the container from its making to its end.
struct CopyJob {
  explicit CopyJob(std::shared_ptr<FolderCloudContainer::Work> work) : work_(std::move(work)) {
    std::lock_guard lock(work_->mutex);
    if (work_->closing) throw closedError();
    work_->jobs.insert(this);
  }
  ~CopyJob() {
    discard();
    std::lock_guard lock(work_->mutex);
    work_->jobs.erase(this);
  }
  CopyJob(const CopyJob&) = delete;
  CopyJob& operator=(const CopyJob&) = delete;

  // Closes both ends and removes the partial copy.
  void discard() {
    if (source >= 0) ::close(source);
    if (temp >= 0) ::close(temp);
    source = temp = -1;
    if (!tempPath.isEmpty()) ::unlink(nativePath(tempPath).constData());
    tempPath.clear();
  }

  void run(CloudTransfer::Link& link);

  int source = -1;
  int temp = -1;
  QString sourcePath;
  QString tempPath;
  QString target;
  qint64 total = 0;
  // Set when the container closes: the copy stops at its next chunk.
  std::atomic<bool> stopped{false};

 private:
  std::shared_ptr<FolderCloudContainer::Work> work_;
};

// "<dir>/.<name>.part-<hex>": hidden, so the container's listing never
// shows it.
QString temporaryBeside(const QFileInfo& target) {
  return target.path() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".part-") +
         QString::number(QRandomGenerator::system()->generate64(), 16);
}

bool isTemporaryName(const QString& name) {
  static const QRegularExpression pattern(QStringLiteral("^\\..+\\.part-[0-9a-f]+$"));
  return pattern.match(name).hasMatch();
}

// Locks a temporary just made for as long as it is open; false when a
// listing removed it before the lock was taken. Where the file system has no
// such locks, it stays unlocked, and no listing can take it either.
bool lockNewTemporary(int fd) {
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) return true;
  }
  struct stat st {};
  return ::fstat(fd, &st) == 0 && st.st_nlink > 0;
}

// The temporaries at the top of the folder whose writer has gone (killed
// before it could remove its own): a living writer holds its lock.
void removeDeadTemporaries(const QString& root) {
  const QStringList names = QDir(root).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& name : names) {
    if (!isTemporaryName(name)) continue;
    const QByteArray path = nativePath(joinPath(root, name));
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held {};
    struct stat now {};
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(path.constData(), &now) == 0 && now.st_dev == held.st_dev && now.st_ino == held.st_ino) {
      ::unlink(path.constData());
    }
    ::close(fd);
  }
}

void makeParents(const QString& root, const QString& relativePath) {
  const QStringList segments = relativePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QString dir = root;
  for (qsizetype i = 0; i + 1 < segments.size(); ++i) {
    dir = joinPath(dir, segments[i]);
    if (::mkdir(nativePath(dir).constData(), 0700) != 0 && errno != EEXIST) failErrno(errno, dir);
  }
}

// `uploadPath` is the target's path in the container for an upload, empty
// for a download.
std::shared_ptr<CopyJob> prepareCopy(const std::shared_ptr<FolderCloudContainer::Work>& work, const QString& root,
                                     const QString& source, const QString& target, const QString& uploadPath) {
  const bool targetInContainer = !uploadPath.isEmpty();
  checkContainer(root);
  auto job = std::make_shared<CopyJob>(work);
  job->sourcePath = source;
  job->target = target;

  // Files of the container are taken as they are, never through a symlink.
  const int sourceFlags = O_RDONLY | O_CLOEXEC | (targetInContainer ? 0 : O_NOFOLLOW);
  job->source = ::open(nativePath(source).constData(), sourceFlags);
  if (job->source < 0) failErrno(errno, source, kCloudFileNotFound);
  struct stat st {};
  if (::fstat(job->source, &st) != 0) failErrno(errno, source);
  if (!S_ISREG(st.st_mode)) {
    throw CloudContainerError(kCloudIoError, QStringLiteral("not a regular file: ") + source);
  }
  job->total = st.st_size;

  if (targetInContainer) makeParents(root, uploadPath);
  for (;;) {
    const QString tempPath = temporaryBeside(QFileInfo(target));
    job->temp = ::open(nativePath(tempPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (job->temp < 0) failErrno(errno, tempPath);
    job->tempPath = tempPath;
    if (lockNewTemporary(job->temp)) return job;
    job->discard();
  }
}

void writeAll(int fd, const char* data, qint64 size, const QString& path) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
    if (n < 0) {
      if (errno == EINTR) continue;
      failErrno(errno, path);
    }
    data += n;
    size -= n;
  }
}

void syncDirectory(const QString& dir) {
  const int fd = ::open(nativePath(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // the data is in place; only its durability is at stake
  ::fsync(fd);
  ::close(fd);
}

void CopyJob::run(CloudTransfer::Link& link) {
  try {
    QByteArray buffer(FolderCloudContainer::kChunkBytes, Qt::Uninitialized);
    qint64 done = 0;
    link.progress(0, total);
    for (;;) {
      if (link.cancelled()) return;  // the destructor removes the partial copy
      if (stopped) throw closedError();
      const ssize_t n = ::read(source, buffer.data(), static_cast<size_t>(buffer.size()));
      if (n < 0) {
        if (errno == EINTR) continue;
        failErrno(errno, sourcePath);
      }
      if (n == 0) break;
      writeAll(temp, buffer.constData(), n, tempPath);
      done += n;
      link.progress(done, std::max(total, done));
    }
    if (::fsync(temp) != 0) failErrno(errno, tempPath);
    const int closed = ::close(temp);
    temp = -1;
    if (closed != 0) failErrno(errno, tempPath);

    const bool placed = link.commit([this] {
      if (::rename(nativePath(tempPath).constData(), nativePath(target).constData()) != 0) {
        failErrno(errno, target);
      }
      tempPath.clear();
    });
    if (!placed) return;
    syncDirectory(QFileInfo(target).path());
    link.succeed();
  } catch (...) {
    link.fail(std::current_exception());
  }
}

}  // namespace

FolderCloudContainer::FolderCloudContainer(QString root)
    : root_(std::move(root)), work_(std::make_shared<Work>()), pool_(std::make_unique<QThreadPool>()) {}

FolderCloudContainer::~FolderCloudContainer() {
  {
    std::lock_guard lock(work_->mutex);
    work_->closing = true;
    for (CopyJob* job : work_->jobs) job->stopped = true;
  }
  pool_->waitForDone();
  // Made but never started (the process quits before the transfer could
  // begin): nothing else will remove them.
  std::lock_guard lock(work_->mutex);
  for (CopyJob* job : work_->jobs) job->discard();
}

QString FolderCloudContainer::defaultRoot(const QString& containerId, const QProcessEnvironment& env) {
  const QString configured = env.value(QStringLiteral("VELMOR_CLOUD_DIR"));
  if (!configured.isEmpty()) return QDir::cleanPath(QDir::current().absoluteFilePath(configured));
  return xdgDataHome(env) + QStringLiteral("/velmor/Cloud/") + containerId;
}

QCoro::Task<std::vector<CloudContainerFile>> FolderCloudContainer::list() {
  const QString root = root_;
  // GCC 12 destroys a lambda written inside a co_await expression twice: the
  // work is always started in a statement of its own.
  auto work = QtConcurrent::run(pool_.get(), [root] {
    return capture<std::vector<CloudContainerFile>>([&] {
      checkContainer(root);
      removeDeadTemporaries(root);
      std::vector<CloudContainerFile> files;
      const QDir base(root);
      // Hidden entries (our partial copies, sync tools' bookkeeping) and
      // symlinks are not files of the container.
      QDirIterator it(root, QDir::Files | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDirIterator::Subdirectories);
      while (it.hasNext()) {
        it.next();
        files.push_back({base.relativeFilePath(it.filePath()), it.fileInfo().size()});
      }
      return files;
    });
  });
  auto outcome = co_await work;
  co_return outcome.take();
}

QCoro::Task<std::unique_ptr<CloudTransfer>> FolderCloudContainer::upload(QString localPath, QString relativePath) {
  if (localPath.isEmpty()) throw std::invalid_argument("upload: empty local path");
  checkRelativePath(relativePath);
  return start(localPath, joinPath(root_, relativePath), relativePath);
}

QCoro::Task<std::unique_ptr<CloudTransfer>> FolderCloudContainer::download(QString relativePath, QString localPath) {
  if (localPath.isEmpty()) throw std::invalid_argument("download: empty local path");
  checkRelativePath(relativePath);
  return start(joinPath(root_, relativePath), localPath, QString());
}

QCoro::Task<std::unique_ptr<CloudTransfer>> FolderCloudContainer::start(QString source, QString target,
                                                                        QString uploadPath) {
  const QString root = root_;
  const std::shared_ptr<Work> shared = work_;
  QThreadPool* pool = pool_.get();
  auto work = QtConcurrent::run(pool, [=] {
    return capture<std::shared_ptr<CopyJob>>([&] { return prepareCopy(shared, root, source, target, uploadPath); });
  });
  auto prepared = co_await work;
  std::shared_ptr<CopyJob> job = prepared.take();
  {
    // The pool goes with the container.
    std::lock_guard lock(shared->mutex);
    if (shared->closing) throw closedError();
  }

  auto transfer = std::make_unique<CloudTransfer>();
  std::function<void()> copy = [job, link = transfer->link()] { job->run(*link); };
  pool->start(std::move(copy));
  co_return transfer;
}

QCoro::Task<void> FolderCloudContainer::remove(QString relativePath) {
  checkRelativePath(relativePath);
  const QString root = root_;
  auto work = QtConcurrent::run(pool_.get(), [root, relativePath] {
    return capture<bool>([&] {
      checkContainer(root);
      const QString path = joinPath(root, relativePath);
      struct stat st {};
      if (::lstat(nativePath(path).constData(), &st) != 0) failErrno(errno, path, kCloudFileNotFound);
      if (S_ISDIR(st.st_mode)) {
        throw CloudContainerError(kCloudIoError, QStringLiteral("is a folder: ") + path);
      }
      if (::unlink(nativePath(path).constData()) != 0) failErrno(errno, path, kCloudFileNotFound);
      return true;
    });
  });
  auto outcome = co_await work;
  outcome.take();
}

}  // namespace velmor::platform
