#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

#include "cloud_container/cloud_container.h"

namespace velmor::platform {

// The container in memory, for tests. Every start error, transfer error and
// hang is set by the test; calls are recorded. A transfer reports progress
// at half and at the whole size, puts its file in place and succeeds (the
// signals arrive through the event loop), unless it hangs or fails.
class FakeCloudContainer : public CloudContainer {
 public:
  std::map<QString, QByteArray> files;

  // Every call fails at its start with "E_CTR" while false.
  bool available = true;
  // Start errors, one per operation.
  std::optional<CloudContainerError> failList, failUploadStart, failDownloadStart, failRemove;
  // Errors reported by a started transfer instead of its outcome.
  std::optional<CloudContainerError> failUploadTransfer, failDownloadTransfer;
  // A hanging transfer reports progress at half its size, then nothing
  // until releaseHung().
  bool hangUploads = false;
  bool hangDownloads = false;

  // "list", "upload <local> <relative>", "download <relative> <local>",
  // "remove <relative>".
  QStringList calls;
  // Called with each call's record before it starts; may raise to fail it.
  std::function<void(const QString& call)> beforeCall;

  // Lets the hanging transfers finish now; returns how many put their file
  // in place (a cancelled or destroyed transfer puts nothing anywhere).
  int releaseHung();
  int hungCount() const { return static_cast<int>(hung_.size()); }

  QCoro::Task<std::vector<CloudContainerFile>> list() override;
  QCoro::Task<std::unique_ptr<CloudTransfer>> upload(QString localPath, QString relativePath) override;
  QCoro::Task<std::unique_ptr<CloudTransfer>> download(QString relativePath, QString localPath) override;
  QCoro::Task<void> remove(QString relativePath) override;

 private:
  struct Pending {
    std::shared_ptr<CloudTransfer::Link> link;
    std::function<void()> putInPlace;
  };
  void record(const QString& call);
  void checkAvailable() const;
  std::unique_ptr<CloudTransfer> run(qint64 size, std::function<void()> putInPlace, bool hang,
                                     const std::optional<CloudContainerError>& failure);

  std::vector<Pending> hung_;
};

}  // namespace velmor::platform
