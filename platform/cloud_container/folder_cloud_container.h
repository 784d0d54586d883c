#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <memory>

#include "cloud_container/cloud_container.h"

class QThreadPool;

namespace velmor::platform {

// The container as a folder that the user may point at any synced folder.
// A missing folder, or one that is not a writable directory, is "E_CTR".
// Transfers run on worker threads, copy in chunks to a hidden temporary name
// beside the target (mode 0600, never through a symlink), flush it and then
// rename it into place, so a half-written file never shows under its name.
// The writer holds a lock on its temporary for as long as it may write it:
// a listing removes the temporaries at the top of the folder that no living
// process holds (left by a process that was killed).
class FolderCloudContainer : public CloudContainer {
 public:
  explicit FolderCloudContainer(QString root);
  // Stops the transfers under way, each removing its partial copy (its
  // transfer fails), and waits for the container's file work to end.
  ~FolderCloudContainer() override;

  // $VELMOR_CLOUD_DIR (a relative value is taken from the working folder),
  // default $XDG_DATA_HOME/velmor/Cloud/<containerId>.
  static QString defaultRoot(const QString& containerId,
                             const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());

  const QString& root() const { return root_; }

  // Bytes per chunk of a transfer (and per progress report).
  static constexpr qint64 kChunkBytes = 256 * 1024;

  struct Work;  // what the container's workers share with it (in the source)

  QCoro::Task<std::vector<CloudContainerFile>> list() override;
  QCoro::Task<std::unique_ptr<CloudTransfer>> upload(QString localPath, QString relativePath) override;
  QCoro::Task<std::unique_ptr<CloudTransfer>> download(QString relativePath, QString localPath) override;
  QCoro::Task<void> remove(QString relativePath) override;

 private:
  QCoro::Task<std::unique_ptr<CloudTransfer>> start(QString source, QString target, QString uploadPath);

  QString root_;
  std::shared_ptr<Work> work_;
  std::unique_ptr<QThreadPool> pool_;
};

}  // namespace velmor::platform
