/*
 * Implements backup storage over a platform cloud container. Each operation copies what it needs
 * from the backend to locals, calls the container, and turns any CloudContainerError into a
 * CloudBackupException whose message comes from describe. Uploads and downloads hand back a
 * CloudTransfer, which awaitTransfer waits on under the configured timeout and cancels if the
 * timeout expires. list keeps only the entries whose relative path parses as a CloudBackupFile and
 * returns them newest first. CloudBackendProvider owns a folder container and the backend built
 * over it, and cloudBackendProvider reaches that provider through the current ProviderScope.
 */
#include "cloud/icloud_backend.h"

#include <QCoro/QCoroSignal>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "cloud_container/folder_cloud_container.h"
#include "kit/provider_scope.h"

namespace velmor::app {

using platform::CloudContainerError;
using platform::CloudTransfer;

namespace {

// The original container error is kept as the nested exception, so a caller can still reach its
// code while the message is the short form from describe.
CloudBackupException wrap(const CloudContainerError& error) {
  return CloudBackupException(ICloudBackend::describe(error), std::make_exception_ptr(error));
}

// Waits for a started transfer's outcome, at most `timeout`. A transfer that
// times out is cancelled, so it can never put its file in place afterwards.
QCoro::Task<void> awaitTransfer(CloudTransfer* transfer, std::chrono::milliseconds timeout, const char* failed,
                                const char* timedOut) {
  // A transfer that has already ended is not awaited, because its ended signal has already fired;
  // in that case its status is read straight away.
  if (transfer->isRunning()) {
    // The QCoro signal await with a timeout yields an empty optional when the timeout elapses
    // before ended is emitted.
    const auto ended = co_await qCoro(transfer, &CloudTransfer::ended, timeout);
    if (!ended) {
      transfer->cancel();
      throw CloudBackupException(timedOut);
    }
  }
  switch (transfer->status()) {
    case CloudTransfer::Status::succeeded:
      co_return;
    case CloudTransfer::Status::failed:
      throw CloudBackupException(failed, transfer->error());
    // A status that is neither succeeded nor failed after the wait is also reported as the failure
    // message, but without a nested error.
    default:
      throw CloudBackupException(failed);
  }
}

}  // namespace

ICloudBackend::ICloudBackend(platform::CloudContainer& container, Clock clock)
    : container_(container), clock_(std::move(clock)) {}

std::string ICloudBackend::describe(const CloudContainerError& error) {
  if (error.code() == platform::kCloudContainerUnavailable) return "icloud_unavailable";
  if (error.code() == platform::kCloudFileNotFound) return "file_not_found";
  // An error with an empty message falls back to its code, so the result is empty only when both
  // are empty.
  return (error.message().isEmpty() ? error.code() : error.message()).toStdString();
}

// Members are copied to locals before the first suspension: nothing after it
// touches the backend object.

QCoro::Task<bool> ICloudBackend::isAvailable() {
  platform::CloudContainer& container = container_;
  // Availability is probed with a full list call. Only a CloudContainerError counts as
  // unavailable; any other exception propagates to the caller.
  try {
    co_await container.list();
  } catch (const CloudContainerError&) {
    co_return false;
  }
  co_return true;
}

QCoro::Task<std::vector<CloudBackupFile>> ICloudBackend::list() {
  platform::CloudContainer& container = container_;
  std::vector<platform::CloudContainerFile> entries;
  try {
    entries = co_await container.list();
  } catch (const CloudContainerError& error) {
    throw wrap(error);
  }
  std::vector<CloudBackupFile> files;
  for (const auto& entry : entries) {
    // Entries whose relative path does not parse as a backup file are dropped without an error.
    if (auto file = CloudBackupFile::parse(entry.relativePath)) files.push_back(std::move(*file));
  }
  // Newest first; stable_sort keeps the container's listing order among backups that share a
  // creation time.
  std::stable_sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.createdAt > b.createdAt; });
  co_return files;
}

QCoro::Task<CloudBackupFile> ICloudBackend::upload(QString localPath, QString name) {
  platform::CloudContainer& container = container_;
  const auto timeout = timeout_;
  // The clock is read before any suspension, so a fallback date is the moment the upload started.
  // The timeout is also fixed at call time, so a later setTransferTimeout does not affect a
  // running upload.
  const std::int64_t now = clock_();
  // A missing source file is rejected before any container call is made.
  if (!QFileInfo::exists(localPath)) {
    throw CloudBackupException("local file missing: " + localPath.toStdString());
  }
  std::unique_ptr<CloudTransfer> transfer;
  try {
    transfer = co_await container.upload(localPath, name);
  } catch (const CloudContainerError& error) {
    throw wrap(error);
  }
  co_await awaitTransfer(transfer.get(), timeout, "upload failed", "upload timed out");

  // A name that parses supplies its own date and schema. Any other name gets the start time and
  // schema version 0.
  if (auto file = CloudBackupFile::parse(name)) co_return *file;
  CloudBackupFile file;
  file.relativePath = name;
  file.name = name;
  file.createdAt = DateTime::local(now);
  file.schemaVersion = 0;
  co_return file;
}

QCoro::Task<void> ICloudBackend::download(CloudBackupFile file, QString localPath) {
  platform::CloudContainer& container = container_;
  const auto timeout = timeout_;
  // An existing file at the destination is removed first, so the existence and size check at the
  // end looks at what this download wrote.
  if (QFileInfo::exists(localPath)) QFile::remove(localPath);
  std::unique_ptr<CloudTransfer> transfer;
  try {
    transfer = co_await container.download(file.relativePath, localPath);
  } catch (const CloudContainerError& error) {
    throw wrap(error);
  }
  co_await awaitTransfer(transfer.get(), timeout, "download failed", "download timed out");

  const QFileInfo local(localPath);
  // A transfer that reports success still counts as a failure when it leaves no file or an empty
  // one.
  if (!local.exists() || local.size() == 0) throw CloudBackupException("downloaded file is empty");
}

QCoro::Task<void> ICloudBackend::remove(CloudBackupFile file) {
  platform::CloudContainer& container = container_;
  try {
    // Deletion uses only the file's relative path; the other fields of file are not read.
    co_await container.remove(file.relativePath);
  } catch (const CloudContainerError& error) {
    throw wrap(error);
  }
}

// container_ is declared before backend_, so it is built first and destroyed last, which outlasts
// the backend that holds a reference to it.
CloudBackendProvider::CloudBackendProvider(ProviderToken, QObject* parent)
    : QObject(parent),
      container_(std::make_unique<platform::FolderCloudContainer>(
          platform::FolderCloudContainer::defaultRoot(QString::fromLatin1(ICloudBackend::kContainerId)))),
      backend_(std::make_unique<ICloudBackend>(*container_)) {}

CloudBackendProvider::~CloudBackendProvider() = default;

// Looks the provider up in the current ProviderScope on every call and returns that provider's
// backend.
CloudBackend& cloudBackendProvider() { return ProviderScope::current().get<CloudBackendProvider>().backend(); }

}  // namespace velmor::app
