#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariantMap>

#include <QCoro/QCoroTask>

#include <string>
#include <vector>

#include "kit/keyed_list_model.h"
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

// A list for QML: one map per row, its keys as the roles; the rows are told
// apart by the value under `key` (which need not be a role).
class RowListModel : public velmor::app::KeyedListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the data screens' controllers")

 public:
  RowListModel(QList<QByteArray> roles, QString key, QObject* parent = nullptr);
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // Brings the list to `rows`, row by row.
  void setRows(std::vector<QVariantMap> rows);
  const std::vector<QVariantMap>& rows() const { return rows_; }

 private:
  QList<QByteArray> roles_;
  QString key_;
  std::vector<QVariantMap> rows_;
};

}  // namespace velmor::app
