#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <QCoro/QCoroTask>

#include "ui/backup/row_list_model.h"

namespace velmor::app {

class CloudBackupNotifier;

// The backup screen: what the cloud-backup state holder shows (availability,
// the last backup, the list of backups) and the operations started from it,
// with their confirm dialogs and result toasts. Keeps no data of its own.
class BackupRestoreController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* context READ context WRITE setContext NOTIFY contextChanged)
  Q_PROPERTY(QString op READ op NOTIFY stateChanged)
  Q_PROPERTY(bool available READ available NOTIFY stateChanged)
  Q_PROPERTY(bool idle READ idle NOTIFY stateChanged)
  Q_PROPERTY(QString statusText READ statusText NOTIFY stateChanged)
  // "Back Up Now" stands (else the notice and "Open Settings").
  Q_PROPERTY(bool showsBackupButton READ showsBackupButton NOTIFY stateChanged)
  Q_PROPERTY(bool backupEnabled READ backupEnabled NOTIFY stateChanged)
  Q_PROPERTY(bool backingUp READ backingUp NOTIFY stateChanged)
  Q_PROPERTY(bool restoring READ restoring NOTIFY stateChanged)
  Q_PROPERTY(ListState listState READ listState NOTIFY stateChanged)
  // Rows: dateText, detailText, relativePath.
  Q_PROPERTY(velmor::app::RowListModel* files READ files CONSTANT)

 public:
  // What the list of backups shows: a spinner while the first listing runs.
  enum class ListState { Spinner, Empty, Rows };
  Q_ENUM(ListState)

  explicit BackupRestoreController(QObject* parent = nullptr);

  QQuickItem* context() const { return context_.data(); }
  void setContext(QQuickItem* item);
  QString op() const;
  bool available() const;
  bool idle() const;
  QString statusText() const;
  bool showsBackupButton() const;
  bool backupEnabled() const;
  bool backingUp() const;
  bool restoring() const;
  ListState listState() const;
  RowListModel* files() { return &files_; }

  // After the page's first frame: the first refresh.
  Q_INVOKABLE void start();
  Q_INVOKABLE void refresh();
  Q_INVOKABLE void backupNow();
  Q_INVOKABLE void restore(int row);
  Q_INVOKABLE void deleteBackup(int row);
  Q_INVOKABLE void openSettings();

  QCoro::Task<void> refreshAsync();
  QCoro::Task<void> backupNowAsync();
  QCoro::Task<void> restoreAsync(int row);
  QCoro::Task<void> deleteAsync(int row);

 signals:
  void stateChanged();
  void contextChanged();

 private:
  CloudBackupNotifier& notifier();
  void sync();

  QPointer<CloudBackupNotifier> notifier_;
  QPointer<QQuickItem> context_;
  RowListModel files_;
};

}  // namespace velmor::app
