/*
 * Implements the path check and the cancellation protocol of transfers. A CloudTransfer and its
 * workers share one Link: workers queue progress and outcomes through it to the transfer's thread,
 * and commit the final file under the same mutex that cancel() and the destructor take, so a
 * cancel and the file placement cannot interleave.
 */
#include "cloud_container/cloud_container.h"

#include <QMetaObject>

namespace velmor::platform {

CloudContainerError::CloudContainerError(QString code, QString message)
    : std::runtime_error(QStringLiteral("CloudContainerError(%1, %2)").arg(code, message).toStdString()),
      code_(std::move(code)),
      message_(std::move(message)) {}

void checkRelativePath(const QString& relativePath) {
  const auto refuse = [&](const char* why) {
    throw std::invalid_argument(std::string("invalid relative path (") + why + "): \"" + relativePath.toStdString() +
                                "\"");
  };
  if (relativePath.isEmpty()) refuse("empty");
  if (relativePath.startsWith(QLatin1Char('/'))) refuse("absolute");
  if (relativePath.contains(QLatin1Char('\\'))) refuse("backslash");
  if (relativePath.contains(QChar(u'\0'))) refuse("NUL");
  // Only whole segments are compared, so "a..b" passes while "a/../b" is refused.
  for (const QStringView segment : QStringView(relativePath).split(QLatin1Char('/'))) {
    if (segment == u"..") refuse("..");
  }
}

CloudTransfer::CloudTransfer(QObject* parent) : QObject(parent), link_(std::make_shared<Link>()) {
  link_->transfer_ = this;
}

CloudTransfer::~CloudTransfer() {
  // After this no worker can post to the object nor put its file in place.
  std::lock_guard guard(link_->mutex_);
  link_->transfer_ = nullptr;
  // Unless the file is already in place, marking the link cancelled makes a worker's later commit
  // do nothing.
  if (!link_->committed_) link_->cancelled_ = true;
}

bool CloudTransfer::cancel() {
  if (!isRunning()) return false;
  {
    std::lock_guard guard(link_->mutex_);
    if (link_->committed_) return false;
    link_->cancelled_ = true;
  }
  // Finishing outside the lock lets slots connected to ended call Link methods, which take the
  // same non-recursive mutex.
  finish(Status::cancelled, nullptr);
  return true;
}

void CloudTransfer::finish(Status status, std::exception_ptr error) {
  if (!isRunning()) return;  // only the first outcome counts
  status_ = status;
  error_ = std::move(error);
  emit ended();
}

bool CloudTransfer::Link::cancelled() const {
  std::lock_guard guard(mutex_);
  return cancelled_;
}

void CloudTransfer::Link::post(std::function<void(CloudTransfer*)> fn) {
  std::lock_guard guard(mutex_);
  if (!transfer_) return;
  // Posting happens under the lock the destructor takes, so the object is
  // alive here; Qt drops the event if the object goes before it is delivered.
  CloudTransfer* t = transfer_;
  QMetaObject::invokeMethod(
      t, [t, fn = std::move(fn)] { fn(t); }, Qt::QueuedConnection);
}

void CloudTransfer::Link::progress(qint64 done, qint64 total) {
  post([done, total](CloudTransfer* t) {
    // Progress still queued when the transfer has ended, by an outcome or a cancel, is dropped.
    if (!t->isRunning()) return;
    t->done_ = done;
    t->total_ = total;
    emit t->progress(done, total);
  });
}

void CloudTransfer::Link::succeed() {
  post([](CloudTransfer* t) { t->finish(Status::succeeded, nullptr); });
}

void CloudTransfer::Link::fail(std::exception_ptr error) {
  post([error](CloudTransfer* t) { t->finish(Status::failed, error); });
}

bool CloudTransfer::Link::commit(const std::function<void()>& putInPlace) {
  std::lock_guard guard(mutex_);
  // putInPlace runs under the lock, so a cancel() arriving meanwhile waits and then returns false;
  // if putInPlace throws, committed_ stays false and the exception reaches the caller.
  if (cancelled_) return false;
  putInPlace();
  committed_ = true;
  return true;
}

}  // namespace velmor::platform
