/*
 * Holds what the data screens share: the messages for an unrestorable backup and for a restore's
 * result, the confirm, document-picker and share-sheet services, the outcome toasts, and
 * RowListModel. Each service is looked up in the current provider scope on every call, with a
 * process-wide default of the app's own kind when none is provided. RowListModel serves a list of
 * maps to QML, its role names being keys into each map, and moves to a new list by diffing rows by
 * the value under its key, so views keep rows that stayed.
 */
#include "ui/backup/data_screen_services.h"

#include "document_picker/document_picker.h"
#include "ds/components/ds_toast.h"
#include "ds/tokens.h"
#include "kit/provider_scope.h"
#include "kit/qt_text.h"
#include "share_sheet/desktop_share_sheet.h"
#include "share_sheet/share_sheet.h"

#include <chrono>
#include <string>
#include <string_view>

namespace velmor::app {
namespace {

// The default presenter: opens the DS confirm dialog and resolves with its answer.
class DialogConfirmPresenter : public ConfirmPresenter {
 public:
  QCoro::Task<bool> confirm(QPointer<QQuickItem> context, QString title, QString body, QString confirmLabel,
                            DSConfirmOptions options) override {
    auto asked = DSConfirmDialogs::showDSConfirmDialog(context.data(), std::move(title), std::move(body),
                                                       std::move(confirmLabel), std::move(options));
    co_return co_await std::move(asked);
  }
};

}  // namespace

std::string describeBackupInvalid(const S& s, const BackupInvalid& error) {
  // Missing and empty backups share one message, and the three structure problems share the
  // not-a-Velmor-file message.
  switch (error.problem()) {
    case BackupProblem::fromNewerApp:
      return std::string(s.backup_invalid_newer());
    case BackupProblem::corrupt:
      return std::string(s.backup_invalid_corrupt());
    case BackupProblem::missing:
    case BackupProblem::empty:
      return std::string(s.backup_invalid_empty());
    case BackupProblem::notSqlite:
    case BackupProblem::noMemoTable:
    case BackupProblem::missingColumns:
      return std::string(s.backup_invalid_not_velmor());
  }
  // Reached only for a problem value outside the enumerators handled above.
  return std::string(s.backup_invalid_not_velmor());
}

std::string describeRestoreResult(const S& s, const MergeReport& report) {
  // Example: added 0 and updated 0 gives the up-to-date message; added 2 and updated 1 gives the
  // result message with both counts.
  if (report.added == 0 && report.updated == 0) return std::string(s.backup_restore_up_to_date());
  return s.backup_restore_result(report.added, report.updated);
}

ConfirmPresenter& confirmPresenter() {
  // Looked up on each call, so a provider made by a test takes effect at once; the fallback is
  // made on first use and kept for the process.
  if (auto* provided = ProviderScope::current().provided<ConfirmPresenter>()) return *provided;
  static DialogConfirmPresenter dialogs;
  return dialogs;
}

platform::DocumentPicker& documentPicker() {
  if (auto* provided = ProviderScope::current().provided<platform::DocumentPicker>()) return *provided;
  static platform::QuickDocumentPicker picker;
  return picker;
}

platform::ShareSheet& shareSheet() {
  if (auto* provided = ProviderScope::current().provided<platform::ShareSheet>()) return *provided;
  static platform::DesktopShareSheet sheet;
  return sheet;
}

void showSuccessToast(const QString& message, const QString& icon) {
  DSToastOptions options;
  options.icon = icon;
  options.accentColor = DSContext::current().success;
  DSToast::show(message, options);
}

void showInvalidBackupToast(const QString& message) {
  DSToastOptions options;
  options.icon = QStringLiteral("warning");
  options.accentColor = DSContext::current().danger;
  options.duration = std::chrono::milliseconds(4000);
  DSToast::show(message, options);
}

void showFailureToast(const QString& message) {
  DSToastOptions options;
  options.accentColor = DSContext::current().danger;
  DSToast::show(message, options);
}

RowListModel::RowListModel(QList<QByteArray> roles, QString key, QObject* parent)
    : KeyedListModel(parent), roles_(std::move(roles)), key_(std::move(key)) {}

QVariant RowListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  // Roles start at Qt::UserRole + 1, as roleNames numbers them; with roles dateText, detailText,
  // relativePath, role UserRole + 2 gives r = 1 and reads "detailText". A row lacking that key
  // gives an empty QVariant.
  const int r = role - Qt::UserRole - 1;
  if (r < 0 || r >= roles_.size()) return {};
  return rows_[static_cast<std::size_t>(index.row())].value(QString::fromLatin1(roles_[r]));
}

QHash<int, QByteArray> RowListModel::roleNames() const {
  QHash<int, QByteArray> names;
  // The role numbers are the list positions shifted by Qt::UserRole + 1, the same mapping data
  // undoes.
  for (int i = 0; i < roles_.size(); ++i) names.insert(Qt::UserRole + 1 + i, roles_[i]);
  return names;
}

void RowListModel::setRows(std::vector<QVariantMap> rows) {
  auto keysOf = [&](const std::vector<QVariantMap>& list) {
    std::vector<std::string> keys;
    keys.reserve(list.size());
    // Rows with equal values under key_ count as the same row.
    for (const QVariantMap& row : list) keys.push_back(row.value(key_).toString().toStdString());
    return keys;
  };
  const std::vector<std::string> oldKeys = keysOf(rows_), newKeys = keysOf(rows);
  // The views point into oldKeys and newKeys, which live until this function returns, past every
  // use of steps.
  const std::vector<std::string_view> before(oldKeys.begin(), oldKeys.end()), after(newKeys.begin(), newKeys.end());
  const kit::KeyedSteps steps = kit::keyedSteps(before, after);
  // The comparator decides whether a row kept under the same key has changed.
  applySteps(rows_, std::move(rows), steps, [](const QVariantMap& a, const QVariantMap& b) { return a == b; });
}

}  // namespace velmor::app
