/*
 * Exposes the cloud-backup state holder to the backup screen as QML properties and starts its
 * operations from there. The constructor takes the holder from the provider scope and runs sync on
 * each of its changed signals; sync rebuilds the file rows and emits stateChanged, the signal
 * every state property notifies through. The getters read the holder's current value on each call
 * and fall back to idle, unavailable and empty while no holder is set. Each action starts a
 * coroutine that asks for confirmation in context_, runs the holder's operation, then reports
 * through haptics and toasts, rechecking a QPointer to itself after every await.
 */
#include "ui/backup/backup_restore_controller.h"

#include "cloud/cloud_backup.h"
#include "ds/components/ds_toast.h"
#include "ds/ds_haptics.h"
#include "kit/guard.h"
#include "kit/guarded_await.h"
#include "kit/provider_scope.h"
#include "kit/qt_text.h"
#include "l10n/l10n.h"
#include "ui/backup/data_toasts.h"
#include "ui/backup/restore_messages.h"
#include "ui/views/screen_popups.h"
#include "util/date_format.h"
#include "util/date_format_qml.h"
#include "util/error_text.h"
#include "util/system_settings_link.h"

namespace velmor::app {
namespace {

// The locale comes from the DateFormat of whatever provider scope is current at the call, so it is
// looked up again for each date formatted.
const Locale& appLocale() { return ProviderScope::current().get<DateFormat>().locale(); }

QString fullDateTime(const std::optional<DateTime>& time) {
  return kit::qstr(DSDateFormat::fullDateTime(appLocale(), time));
}

}  // namespace

BackupRestoreController::BackupRestoreController(QObject* parent)
    : QObject(parent), files_({"dateText", "detailText", "relativePath"}, QStringLiteral("relativePath")) {
  // notifier_ stays null until this line succeeds; the getters below test it themselves, while
  // notifier() throws instead.
  kit::guarded("Backup", "init", [&] {
    notifier_ = &cloudBackupProvider();
    // Connected before the first sync, so a change that comes after this line is not missed; the
    // direct sync fills the rows and state before any change arrives.
    connect(notifier_.data(), &CloudBackupNotifier::changed, this, [this] { sync(); });
    sync();
  });
}

// Throws std::logic_error when no holder was obtained; sync and the operations call it, the
// property getters do not.
CloudBackupNotifier& BackupRestoreController::notifier() {
  if (!notifier_) throw std::logic_error("no cloud backup state holder");
  return *notifier_;
}

// Emits contextChanged only when the item differs, so QML setting the same item again triggers
// nothing; the confirm dialogs open in this item.
void BackupRestoreController::setContext(QQuickItem* item) {
  if (context_ == item) return;
  context_ = item;
  emit contextChanged();
}

void BackupRestoreController::sync() {
  kit::guarded("Backup", "sync", [&] {
    std::vector<QVariantMap> rows;
    // One row per backup file. For a file with schema version 3, detailText reads "iCloud · v3"
    // and dateText is its creation time in full.
    for (const auto& f : notifier().value().files) {
      rows.push_back({{QStringLiteral("dateText"), fullDateTime(f.createdAt)},
                      {QStringLiteral("detailText"), QStringLiteral("iCloud · v") + QString::number(f.schemaVersion)},
                      {QStringLiteral("relativePath"), f.relativePath}});
    }
    // setRows diffs the old and new rows by relativePath, so backups already listed keep their
    // rows.
    files_.setRows(std::move(rows));
  });
  // Emitted outside the guarded block, so the properties are re-read even when building the rows
  // failed.
  emit stateChanged();
}

QString BackupRestoreController::op() const {
  // cloudOpName gives the name of the holder's current operation; with no holder the name is
  // "idle".
  return notifier_ ? QString::fromLatin1(cloudOpName(notifier_->value().op)) : QStringLiteral("idle");
}
bool BackupRestoreController::available() const { return notifier_ && notifier_->value().available; }
bool BackupRestoreController::idle() const { return !notifier_ || notifier_->value().op == CloudOp::idle; }
bool BackupRestoreController::backingUp() const { return notifier_ && notifier_->value().op == CloudOp::backingUp; }
bool BackupRestoreController::restoring() const { return notifier_ && notifier_->value().op == CloudOp::restoring; }

QString BackupRestoreController::statusText() const {
  return kit::guardedOr<QString>("Backup", "statusText", QString(), [&] {
    const S s;
    const auto& last = notifier_ ? notifier_->value().lastBackupAt : std::nullopt;
    if (!last) return kit::qstr(s.backup_never());
    return kit::qstr(s.backup_last_at(DSDateFormat::fullDateTime(appLocale(), last)));
  });
}

bool BackupRestoreController::showsBackupButton() const {
  // The button also stands during a listing, so it is not swapped for the notice while
  // availability is still being checked.
  return available() || (notifier_ && notifier_->value().op == CloudOp::listing);
}

bool BackupRestoreController::backupEnabled() const { return idle() && available(); }

BackupRestoreController::ListState BackupRestoreController::listState() const {
  // Empty files during a listing give Spinner, empty files otherwise give Empty, and any files
  // give Rows even while a listing runs, so known backups stay visible during a refresh.
  const bool empty = !notifier_ || notifier_->value().files.empty();
  if (empty && notifier_ && notifier_->value().op == CloudOp::listing) return ListState::Spinner;
  return empty ? ListState::Empty : ListState::Rows;
}

void BackupRestoreController::start() {
  // The page calls this after its first frame, while it is shown.
  refresh();
}

void BackupRestoreController::refresh() {
  // The task is not kept; each coroutine reports its own outcome through haptics and toasts.
  kit::guarded("Backup", "refresh", [&] { auto task = refreshAsync(); });
}
void BackupRestoreController::backupNow() {
  kit::guarded("Backup", "backupNow", [&] { auto task = backupNowAsync(); });
}
void BackupRestoreController::restore(int row) {
  kit::guarded("Backup", "restore", [&] { auto task = restoreAsync(row); });
}
void BackupRestoreController::deleteBackup(int row) {
  kit::guarded("Backup", "delete", [&] { auto task = deleteAsync(row); });
}
void BackupRestoreController::openSettings() { showAppSystemSettings(); }

QCoro::Task<void> BackupRestoreController::refreshAsync() {
  // Silent: the state shows the last answer of the availability check.
  co_await kit::failureOf(notifier().refreshAsync());
}

QCoro::Task<void> BackupRestoreController::backupNowAsync() {
  // Checked after each await: the controller can be destroyed while the backup runs, and then
  // nothing more is shown.
  QPointer<BackupRestoreController> self(this);
  const S s;
  // failureOf turns the awaited result into an exception pointer that is null on success.
  const std::exception_ptr failure = (co_await kit::failureOf(notifier().backupNowAsync())).error;
  if (!self) co_return;
  if (failure) {
    kit::printFailure("Backup", "backupNow", failure);
    DSHaptics::light();
    showFailureToast(kit::qstr(s.backup_failed(describeError(failure))));
  } else {
    DSHaptics::medium();
    showSuccessToast(kit::qstr(s.backup_success()), QStringLiteral("cloud_done"));
  }
}

QCoro::Task<void> BackupRestoreController::restoreAsync(int row) {
  QPointer<BackupRestoreController> self(this);
  // The row is checked against the current list; a stale or negative index ends the task without a
  // dialog.
  const auto& files = notifier().value().files;
  if (row < 0 || row >= static_cast<int>(files.size())) co_return;
  // Copied before the await, since the holder's list can change while the dialog is open and the
  // reference above would no longer be valid.
  const CloudBackupFile file = files[static_cast<std::size_t>(row)];
  const S s;
  auto asking = screenPopups().confirm(context_, kit::qstr(s.backup_restore_confirm_title()),
                                       kit::qstr(s.backup_restore_confirm_body()), kit::qstr(s.common_restore()), {});
  const bool confirmed = co_await std::move(asking);
  if (!confirmed || !self) co_return;

  // From here on the holder is reached through self, since the controller may be gone once the
  // dialog answers.
  auto restoring = self->notifier().restoreAsync(file);
  const kit::Outcome<MergeReport> outcome = co_await kit::outcomeOf(std::move(restoring));
  if (!self) co_return;
  if (!outcome.failure) {
    DSHaptics::medium();
    showSuccessToast(kit::qstr(describeRestoreResult(s, *outcome.value)), QStringLiteral("check_circle"));
    co_return;
  }
  kit::printFailure("Backup", "restore", outcome.failure.error);
  DSHaptics::light();
  // An invalid backup gets its own warning toast naming the problem; any other failure gets the
  // generic failed toast with the error text.
  if (const auto* invalid = kit::failureAs<BackupInvalid>(outcome.failure)) {
    showInvalidBackupToast(kit::qstr(describeBackupInvalid(s, *invalid)));
  } else {
    showFailureToast(kit::qstr(s.backup_failed(describeError(outcome.failure.error))));
  }
}

QCoro::Task<void> BackupRestoreController::deleteAsync(int row) {
  QPointer<BackupRestoreController> self(this);
  const auto& files = notifier().value().files;
  if (row < 0 || row >= static_cast<int>(files.size())) co_return;
  const CloudBackupFile file = files[static_cast<std::size_t>(row)];
  const S s;
  DSConfirmOptions options;
  // Marks the dialog destructive, unlike restore's, which passes default options.
  options.destructive = true;
  auto asking =
      screenPopups().confirm(context_, kit::qstr(s.backup_delete_confirm_title()),
                             kit::qstr(s.backup_delete_confirm_body()), kit::qstr(s.common_delete()), options);
  const bool confirmed = co_await std::move(asking);
  if (!confirmed || !self) co_return;

  const std::exception_ptr failure = (co_await kit::failureOf(self->notifier().deleteAsync(file))).error;
  // A successful delete shows no toast and no haptic; only failures are reported.
  if (!self || !failure) co_return;
  kit::printFailure("Backup", "delete", failure);
  showFailureToast(kit::qstr(describeError(failure)));
}

}  // namespace velmor::app
