#pragma once

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace velmor::platform {

// Failure codes of the container. Callers tell the first two apart; every
// other failure carries the system's own message.
inline const QString kCloudContainerUnavailable = QStringLiteral("E_CTR");
inline const QString kCloudFileNotFound = QStringLiteral("E_FNF");
inline const QString kCloudIoError = QStringLiteral("E_IO");

// A failure of the container: a code and a message.
// Text form: "CloudContainerError(<code>, <message>)".
class CloudContainerError : public std::runtime_error {
 public:
  CloudContainerError(QString code, QString message);
  const QString& code() const { return code_; }
  const QString& message() const { return message_; }

 private:
  QString code_;
  QString message_;
};

// One file of the container, by its path inside it ("a/b" form).
struct CloudContainerFile {
  QString relativePath;
  qint64 sizeBytes = 0;
  friend bool operator==(const CloudContainerFile&, const CloudContainerFile&) = default;
};

// Refuses, with std::invalid_argument, a container path that could leave the
// container or be read differently elsewhere: empty, absolute, with a ".."
// segment, a backslash or a NUL character.
void checkRelativePath(const QString& relativePath);

// One upload or download. Progress and the outcome arrive as signals on the
// thread that made the transfer; a transfer reports exactly one outcome.
// Destroying a running transfer cancels it.
class CloudTransfer : public QObject {
  Q_OBJECT

 public:
  enum class Status { running, succeeded, failed, cancelled };

  explicit CloudTransfer(QObject* parent = nullptr);
  ~CloudTransfer() override;

  Status status() const { return status_; }
  bool isRunning() const { return status_ == Status::running; }
  // The failure when status() is failed (a CloudContainerError as a rule).
  std::exception_ptr error() const { return error_; }
  qint64 bytesDone() const { return done_; }
  qint64 bytesTotal() const { return total_; }

  // Stops the transfer. True when it stopped before its file was put in
  // place: then the target never appears or changes, and the partial copy is
  // removed. False when the file was already in place (or the transfer had
  // already ended); its outcome is then reported as usual.
  bool cancel();

  // The side a worker holds: usable from any thread, and still safe to call
  // after the transfer object is gone (calls then do nothing).
  class Link {
   public:
    bool cancelled() const;
    // Queued to the transfer's thread.
    void progress(qint64 done, qint64 total);
    void succeed();
    void fail(std::exception_ptr error);
    // Runs `putInPlace` (the final rename) unless the transfer was cancelled;
    // cancel() waits meanwhile, so a cancelled transfer can never finish
    // writing its target afterwards. Returns whether it ran.
    bool commit(const std::function<void()>& putInPlace);

   private:
    friend class CloudTransfer;
    void post(std::function<void(CloudTransfer*)> fn);

    mutable std::mutex mutex_;
    CloudTransfer* transfer_ = nullptr;
    bool cancelled_ = false;
    bool committed_ = false;
  };
  std::shared_ptr<Link> link() const { return link_; }

 signals:
  void progress(qint64 done, qint64 total);
  // The status is no longer running.
  void ended();

 private:
  void finish(Status status, std::exception_ptr error);

  std::shared_ptr<Link> link_;
  Status status_ = Status::running;
  std::exception_ptr error_;
  qint64 done_ = 0;
  qint64 total_ = 0;
};

// The app's cloud document container. Every operation is asynchronous and
// never blocks the calling thread on the file system. Failures of the
// container are CloudContainerError; the caller's own argument errors (an
// empty local path, an invalid relative path) are std::invalid_argument.
class CloudContainer {
 public:
  virtual ~CloudContainer() = default;

  // Every file of the container, in no particular order.
  virtual QCoro::Task<std::vector<CloudContainerFile>> list() = 0;
  // Starts copying a local file to a path in the container; raises when the
  // transfer cannot start, then reports through the returned transfer.
  virtual QCoro::Task<std::unique_ptr<CloudTransfer>> upload(QString localPath, QString relativePath) = 0;
  // Starts copying a file of the container to a local path (replaced).
  virtual QCoro::Task<std::unique_ptr<CloudTransfer>> download(QString relativePath, QString localPath) = 0;
  virtual QCoro::Task<void> remove(QString relativePath) = 0;
};

}  // namespace velmor::platform
