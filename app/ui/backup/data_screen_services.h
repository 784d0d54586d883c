#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariantMap>

#include <QCoro/QCoroTask>

#include <string>
#include <vector>

#include "l10n/l10n.h"
#include "ui/views/ds_confirm_dialog.h"
#include "velmor_data/backup_validator.h"
#include "velmor_data/memo_store.h"

namespace velmor::platform {
class DocumentPicker;
class ShareSheet;
}  // namespace velmor::platform

namespace velmor::app {

// The messages of a restore's outcome, shared by the cloud restore and the
// local-snapshot restore: a backup or snapshot that cannot be restored, and
// what a finished one brought.
std::string describeBackupInvalid(const S& s, const BackupInvalid& error);
std::string describeRestoreResult(const S& s, const MergeReport& report);

// The confirm dialog the data screens ask through. The app's is
// DSConfirmDialogs; tests provide their own (ProviderScope::provide).
class ConfirmPresenter {
 public:
  virtual ~ConfirmPresenter() = default;
  virtual QCoro::Task<bool> confirm(QPointer<QQuickItem> context, QString title, QString body, QString confirmLabel,
                                    DSConfirmOptions options) = 0;
};

// The services of the data screens: the provided ones, else the app's own.
ConfirmPresenter& confirmPresenter();
platform::DocumentPicker& documentPicker();
platform::ShareSheet& shareSheet();

// The toasts of the data screens' outcomes.
void showSuccessToast(const QString& message, const QString& icon);
void showInvalidBackupToast(const QString& message);  // warning icon, 4 s
void showFailureToast(const QString& message);        // danger accent, no icon

// A list for QML: one map per row, its keys as the roles.
class RowListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the data screens' controllers")
  Q_PROPERTY(int count READ rowCountProperty NOTIFY countChanged)

 public:
  RowListModel(QList<QByteArray> roles, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // Replaces every row (a reset; the list is short).
  void setRows(std::vector<QVariantMap> rows);
  const std::vector<QVariantMap>& rows() const { return rows_; }
  int rowCountProperty() const { return static_cast<int>(rows_.size()); }

 signals:
  void countChanged();

 private:
  QList<QByteArray> roles_;
  std::vector<QVariantMap> rows_;
};

}  // namespace velmor::app
