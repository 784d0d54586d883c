/*
 * Implements the in-memory container: each operation records its call, then checks its arguments,
 * availability and its configured start error in that order, and then either answers from the
 * files map or builds a transfer whose signals are queued through the transfer's Link.
 * Put-in-place actions capture copies of the bytes read at start, so later changes to the map
 * entry or the local file do not alter a transfer already begun.
 */
#include "cloud_container/fake_cloud_container.h"

#include <QFile>

namespace velmor::platform {

void FakeCloudContainer::record(const QString& call) {
  calls << call;
  // Recording comes first, so a call that beforeCall or a later check refuses still appears in
  // calls.
  if (beforeCall) beforeCall(call);
}

void FakeCloudContainer::checkAvailable() const {
  if (!available) throw CloudContainerError(kCloudContainerUnavailable, QStringLiteral("no container"));
}

QCoro::Task<std::vector<CloudContainerFile>> FakeCloudContainer::list() {
  record(QStringLiteral("list"));
  checkAvailable();
  if (failList) throw *failList;
  std::vector<CloudContainerFile> out;
  for (const auto& [path, bytes] : files) out.push_back({path, bytes.size()});
  co_return out;
}

std::unique_ptr<CloudTransfer> FakeCloudContainer::run(qint64 size, std::function<void()> putInPlace, bool hang,
                                                       const std::optional<CloudContainerError>& failure) {
  auto transfer = std::make_unique<CloudTransfer>();
  auto link = transfer->link();
  // Progress is posted before the outcome, so it arrives first; every signal here is queued and
  // needs the transfer thread's event loop to be delivered.
  link->progress(size / 2, size);
  if (hang) {
    hung_.push_back({link, std::move(putInPlace)});
  } else if (failure) {
    link->fail(std::make_exception_ptr(*failure));
  } else {
    link->progress(size, size);
    // A failed local write inside a download's putInPlace escapes commit and run, so download
    // raises it instead of reporting it through the transfer, whose destructor then marks it
    // cancelled.
    if (link->commit(putInPlace)) link->succeed();
  }
  return transfer;
}

QCoro::Task<std::unique_ptr<CloudTransfer>> FakeCloudContainer::upload(QString localPath, QString relativePath) {
  record(QStringLiteral("upload %1 %2").arg(localPath, relativePath));
  if (localPath.isEmpty()) throw std::invalid_argument("upload: empty local path");
  checkRelativePath(relativePath);
  checkAvailable();
  if (failUploadStart) throw *failUploadStart;
  QFile file(localPath);
  if (!file.open(QIODevice::ReadOnly)) {
    throw CloudContainerError(kCloudFileNotFound, QStringLiteral("no local file: ") + localPath);
  }
  const QByteArray bytes = file.readAll();
  // Lambdas stay out of co_ expressions (GCC 12 destroys such temporaries twice).
  std::function<void()> putInPlace = [this, relativePath, bytes] { files[relativePath] = bytes; };
  auto transfer = run(bytes.size(), std::move(putInPlace), hangUploads, failUploadTransfer);
  co_return transfer;
}

QCoro::Task<std::unique_ptr<CloudTransfer>> FakeCloudContainer::download(QString relativePath, QString localPath) {
  record(QStringLiteral("download %1 %2").arg(relativePath, localPath));
  if (localPath.isEmpty()) throw std::invalid_argument("download: empty local path");
  checkRelativePath(relativePath);
  checkAvailable();
  if (failDownloadStart) throw *failDownloadStart;
  const auto it = files.find(relativePath);
  if (it == files.end()) {
    throw CloudContainerError(kCloudFileNotFound, QStringLiteral("no file: ") + relativePath);
  }
  const QByteArray bytes = it->second;
  std::function<void()> putInPlace = [localPath, bytes] {
    QFile out(localPath);
    // Truncate replaces an existing local file; a short write also counts as a failure.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
      throw CloudContainerError(kCloudIoError, QStringLiteral("cannot write ") + localPath);
    }
  };
  auto transfer = run(bytes.size(), std::move(putInPlace), hangDownloads, failDownloadTransfer);
  co_return transfer;
}

QCoro::Task<void> FakeCloudContainer::remove(QString relativePath) {
  record(QStringLiteral("remove %1").arg(relativePath));
  checkRelativePath(relativePath);
  checkAvailable();
  if (failRemove) throw *failRemove;
  // erase returns the number of entries removed, so zero means the path was absent.
  if (files.erase(relativePath) == 0) {
    throw CloudContainerError(kCloudFileNotFound, QStringLiteral("no file: ") + relativePath);
  }
  co_return;
}

int FakeCloudContainer::releaseHung() {
  int placed = 0;
  // Swapping the list out empties hung_ before any commit runs; a transfer whose commit is refused
  // because it was cancelled or destroyed is dropped without a success.
  for (auto& pending : std::exchange(hung_, {})) {
    if (pending.link->commit(pending.putInPlace)) {
      ++placed;
      pending.link->succeed();
    }
  }
  return placed;
}

}  // namespace velmor::platform
