#pragma once

#include <QObject>

#include <chrono>
#include <memory>

#include "base/date_time.h"
#include "cloud/cloud_backend.h"
#include "cloud_container/cloud_container.h"
#include "kit/provider_scope.h"

namespace velmor::app {

// Backups as files at the top level of the app's cloud document container.
// Holds no state of its own besides its settings.
class ICloudBackend : public CloudBackend {
 public:
  static constexpr const char* kContainerId = "iCloud.brisvander.velmor";
  static constexpr std::chrono::milliseconds kDefaultTransferTimeout{300'000};

  // The container is not owned; `clock` dates an upload whose name does not parse.
  explicit ICloudBackend(platform::CloudContainer& container, Clock clock = systemClock());

  // How long a transfer may take before it is cancelled (tests shorten it).
  void setTransferTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
  std::chrono::milliseconds transferTimeout() const { return timeout_; }

  // "E_CTR" → "icloud_unavailable", "E_FNF" → "file_not_found", otherwise
  // the error's message, or its code when it has none.
  static std::string describe(const platform::CloudContainerError& error);

  QCoro::Task<bool> isAvailable() override;
  QCoro::Task<std::vector<CloudBackupFile>> list() override;
  QCoro::Task<CloudBackupFile> upload(QString localPath, QString name) override;
  QCoro::Task<void> download(CloudBackupFile file, QString localPath) override;
  QCoro::Task<void> remove(CloudBackupFile file) override;

 private:
  platform::CloudContainer& container_;
  Clock clock_;
  std::chrono::milliseconds timeout_ = kDefaultTransferTimeout;
};

// cloudBackendProvider: the one backend of the process, an ICloudBackend
// over the folder container ($VELMOR_CLOUD_DIR or the default folder).
class CloudBackendProvider : public QObject {
  Q_OBJECT
 public:
  explicit CloudBackendProvider(ProviderToken, QObject* parent = nullptr);
  ~CloudBackendProvider() override;
  CloudBackend& backend() { return *backend_; }

 private:
  std::unique_ptr<platform::CloudContainer> container_;
  std::unique_ptr<CloudBackend> backend_;
};

CloudBackend& cloudBackendProvider();

}  // namespace velmor::app
