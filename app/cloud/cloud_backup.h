#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "cloud/cloud_backend.h"
#include "kit/provider_scope.h"
#include "preferences/preference_store.h"
#include "state/provider.h"
#include "velmor_data/memo_store.h"

namespace velmor::app {

// The running cloud operation. signingIn is never entered; the backup
// screen tests for it.
enum class CloudOp { idle, listing, signingIn, backingUp, restoring, deleting };
const char* cloudOpName(CloudOp op);  // "idle", "listing", ...

struct CloudBackupState {
  CloudOp op = CloudOp::idle;
  std::vector<CloudBackupFile> files;  // newest first
  bool available = false;              // the container answered the last check
  std::optional<DateTime> lastBackupAt;
  std::exception_ptr lastError;  // of the last failed operation

  // The fields to change; absent ones are kept. clearError drops lastError,
  // also when lastError is given in the same call.
  struct Changes {
    std::optional<bool> available{};
    bool clearError = false;
    std::optional<std::vector<CloudBackupFile>> files{};
    std::optional<DateTime> lastBackupAt{};
    std::exception_ptr lastError{};
    std::optional<CloudOp> op{};
  };
  CloudBackupState copyWith(Changes changes) const;
};

// cloudBackupProvider: backs the store up to the cloud container and
// restores from it, one operation at a time, and runs the daily automatic
// backup. Lives for the whole process; QML reads it as the singleton
// CloudBackupNotifier.
//
// QML: the operations return nothing and report through the *Finished
// signals; an error arrives as a map {text (the error's text form), message
// (a CloudBackupException's message, else empty), backupProblem (the
// BackupInvalid problem name, else empty)}. Failures are also kept in
// lastError (the text form).
class CloudBackupNotifier : public Provider {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // "idle", "listing", "signingIn", "backingUp", "restoring", "deleting"
  Q_PROPERTY(QString op READ opName NOTIFY changed)
  Q_PROPERTY(bool busy READ busy NOTIFY changed)
  // Maps {relativePath, name, createdAt (Date), createdAtMs, schemaVersion}, newest first.
  Q_PROPERTY(QVariantList files READ filesForQml NOTIFY changed)
  Q_PROPERTY(bool available READ available NOTIFY changed)
  // Milliseconds since the epoch, or -1 when there was none.
  Q_PROPERTY(qint64 lastBackupAt READ lastBackupAtMs NOTIFY changed)
  Q_PROPERTY(QString lastError READ lastErrorText NOTIFY changed)

 public:
  static constexpr std::int64_t kAutoBackupIntervalMicros = 24LL * 3600 * 1000000;

  // What the notifier works with. Absent parts are taken when first needed:
  // the store from AppData, the backend from cloudBackendProvider, the
  // system clock, the preferences from AppGlobal.
  struct Dependencies {
    MemoStore* store = nullptr;
    CloudBackend* backend = nullptr;
    Clock clock;
    platform::PreferenceStore* prefs = nullptr;
  };

  explicit CloudBackupNotifier(ProviderToken, QObject* parent = nullptr);
  explicit CloudBackupNotifier(Dependencies deps, QObject* parent = nullptr);
  ~CloudBackupNotifier() override;

  static CloudBackupNotifier* create(QQmlEngine*, QJSEngine*) {
    return ProviderScope::qmlInstance<CloudBackupNotifier>();
  }

  const CloudBackupState& value() const { return state_; }

  // The operations. Each fails at once with CloudBackupException "busy"
  // while another runs, leaving the state untouched; otherwise it records a
  // failure in lastError and passes it on, and op returns to idle.
  QCoro::Task<void> refreshAsync();
  QCoro::Task<CloudBackupFile> backupNowAsync();
  QCoro::Task<MergeReport> restoreAsync(CloudBackupFile file);
  QCoro::Task<void> deleteAsync(CloudBackupFile file);
  // Backs up when the last backup is at least 24 hours old, the store holds
  // a row and the container is available. Never fails: problems are printed.
  QCoro::Task<void> autoBackupIfDueAsync();

  Q_INVOKABLE void refresh();
  Q_INVOKABLE void backupNow();
  // `file`: a map with "relativePath" (an entry of files) or the path itself.
  Q_INVOKABLE void restore(const QVariant& file);
  Q_INVOKABLE void deleteBackup(const QVariant& file);
  // Starts autoBackupIfDueAsync (a test's container counts the calls).
  Q_INVOKABLE virtual void autoBackupIfDue();

  QString opName() const { return QString::fromLatin1(cloudOpName(state_.op)); }
  bool busy() const { return state_.op != CloudOp::idle; }
  QVariantList filesForQml() const;
  bool available() const { return state_.available; }
  qint64 lastBackupAtMs() const;
  QString lastErrorText() const;

  static QVariantMap fileForQml(const CloudBackupFile& file);
  static QVariantMap errorForQml(const std::exception_ptr& error);

 signals:
  void refreshFinished(bool ok, const QVariantMap& error);
  void backupFinished(bool ok, const QVariantMap& file, const QVariantMap& error);
  // report: {added, updated, unchanged}
  void restoreFinished(bool ok, const QVariantMap& report, const QVariantMap& error);
  void deleteFinished(bool ok, const QVariantMap& error);

 private:
  template <class T>
  QCoro::Task<T> run(CloudOp op, std::function<QCoro::Task<T>()> body);
  void finishOp(const std::exception_ptr& failure);
  void setState(CloudBackupState state);

  QCoro::Task<void> refreshBody();
  QCoro::Task<CloudBackupFile> backupBody();
  // The copy (its path into `copy`, which the caller removes) and the upload.
  QCoro::Task<CloudBackupFile> copyAndUpload(DateTime started, QString name, std::string& copy);
  QCoro::Task<MergeReport> restoreBody(CloudBackupFile file);
  // The download to `local` (which the caller removes) and the merge.
  QCoro::Task<MergeReport> downloadAndRestore(CloudBackupFile file, std::string local);
  QCoro::Task<void> autoBackupBody();
  QCoro::Task<void> deleteBody(CloudBackupFile file);

  QCoro::Task<void> refreshForQml();
  QCoro::Task<void> backupNowForQml();
  QCoro::Task<void> restoreForQml(CloudBackupFile file);
  QCoro::Task<void> deleteForQml(CloudBackupFile file);

  CloudBackupFile fileFromQml(const QVariant& file) const;
  MemoStore& store();
  CloudBackend& backend();
  platform::PreferenceStore* prefs();
  std::int64_t now() const;

  Dependencies deps_;
  CloudBackupState state_;
};

// The process's notifier (made on first read).
CloudBackupNotifier& cloudBackupProvider();

}  // namespace velmor::app
