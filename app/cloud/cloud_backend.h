#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "util/error_text.h"

namespace velmor::app {

// One backup file in the cloud container.
struct CloudBackupFile {
  QString relativePath;  // identifies the file
  QString name;          // the last path segment
  DateTime createdAt;    // local time, from the milliseconds in the name
  int schemaVersion = 0;

  // The schema version every backup written now carries.
  static constexpr int kSchemaVersion = 3;

  // "<ms>_3_v2" for a backup started at `millis` since the epoch.
  static QString nameFor(std::int64_t millis);
  // The file at `relativePath` when its last segment is a backup name
  // (10-16 digits of milliseconds, "_", 1-3 digits of version, optional
  // "_v2", optional ".db"); nullopt for any other name, and for a time
  // beyond the representable range.
  static std::optional<CloudBackupFile> parse(const QString& relativePath);

  // "CloudBackupFile(<name>, <createdAt>, v<schemaVersion>)", createdAt as
  // local "yyyy-MM-dd HH:mm:ss.SSS".
  std::string toString() const;
  friend bool operator==(const CloudBackupFile&, const CloudBackupFile&) = default;
};

// A failure of cloud backup: a short code-like message ("busy",
// "icloud_unavailable", "upload timed out", ...) and the underlying error.
// Text form (what()): "CloudBackupException(<message>)" or
// "CloudBackupException(<message>, <cause>)".
class CloudBackupException : public std::runtime_error {
 public:
  explicit CloudBackupException(std::string message, std::exception_ptr cause = nullptr);
  const std::string& message() const { return message_; }
  std::exception_ptr cause() const { return cause_; }

 private:
  std::string message_;
  std::exception_ptr cause_;
};

// Where backups live. Every operation is asynchronous.
class CloudBackend {
 public:
  virtual ~CloudBackend() = default;

  virtual QCoro::Task<bool> isAvailable() = 0;
  // The backups, newest first.
  virtual QCoro::Task<std::vector<CloudBackupFile>> list() = 0;
  // Returns once the transfer has ended.
  virtual QCoro::Task<CloudBackupFile> upload(QString localPath, QString name) = 0;
  // Returns once the transfer has ended; the local file then exists and is
  // not empty.
  virtual QCoro::Task<void> download(CloudBackupFile file, QString localPath) = 0;
  virtual QCoro::Task<void> remove(CloudBackupFile file) = 0;
};

}  // namespace velmor::app
