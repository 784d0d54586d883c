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
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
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

// The open ends of one transfer, made on a worker before the transfer
// counts as started.
struct CopyJob {
  int source = -1;
  int temp = -1;
  QString sourcePath;
  QString tempPath;
  QString target;
  qint64 total = 0;

  ~CopyJob() {
    if (source >= 0) ::close(source);
    if (temp >= 0) ::close(temp);
    if (!tempPath.isEmpty()) ::unlink(nativePath(tempPath).constData());
  }

  void run(CloudTransfer::Link& link);
};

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
std::shared_ptr<CopyJob> prepareCopy(const QString& root, const QString& source, const QString& target,
                                     const QString& uploadPath) {
  const bool targetInContainer = !uploadPath.isEmpty();
  checkContainer(root);
  auto job = std::make_shared<CopyJob>();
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
  const QFileInfo info(target);
  // Hidden, so the container's listing never shows it.
  const QString tempPath = info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".part-") +
                           QString::number(QRandomGenerator::system()->generate64(), 16);
  job->temp = ::open(nativePath(tempPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (job->temp < 0) failErrno(errno, tempPath);
  job->tempPath = tempPath;
  return job;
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

FolderCloudContainer::FolderCloudContainer(QString root, QThreadPool* pool)
    : root_(std::move(root)), pool_(pool ? pool : QThreadPool::globalInstance()) {}

QString FolderCloudContainer::defaultRoot(const QString& containerId, const QProcessEnvironment& env) {
  const QString configured = env.value(QStringLiteral("VELMOR_CLOUD_DIR"));
  if (!configured.isEmpty()) return QDir::cleanPath(QDir::current().absoluteFilePath(configured));
  return xdgDataHome(env) + QStringLiteral("/velmor/Cloud/") + containerId;
}

QCoro::Task<std::vector<CloudContainerFile>> FolderCloudContainer::list() {
  const QString root = root_;
  // GCC 12 destroys a lambda written inside a co_await expression twice: the
  // work is always started in a statement of its own.
  auto work = QtConcurrent::run(pool_, [root] {
    return capture<std::vector<CloudContainerFile>>([&] {
      checkContainer(root);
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
  QThreadPool* pool = pool_;
  auto work = QtConcurrent::run(pool, [=] {
    return capture<std::shared_ptr<CopyJob>>([&] { return prepareCopy(root, source, target, uploadPath); });
  });
  auto prepared = co_await work;
  std::shared_ptr<CopyJob> job = prepared.take();

  auto transfer = std::make_unique<CloudTransfer>();
  std::function<void()> copy = [job, link = transfer->link()] { job->run(*link); };
  pool->start(std::move(copy));
  co_return transfer;
}

QCoro::Task<void> FolderCloudContainer::remove(QString relativePath) {
  checkRelativePath(relativePath);
  const QString root = root_;
  auto work = QtConcurrent::run(pool_, [root, relativePath] {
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
