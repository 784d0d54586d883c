/*
 * Backs the local snapshots screen. It takes the snapshots provider from the current provider
 * scope, starts its watch, and turns each list the provider delivers into rows of the keyed
 * RowListModel, keyed by file path. A restore copies the chosen snapshot and asks through the
 * screen popups. It then merges on the store worker and invalidates the provider so the folder is
 * read again. The busy flag allows one restore at a time. QPointer copies of the controller and
 * the provider let the task run to its end after the page is gone, skipping the toast and haptics
 * but not the merge.
 */
#include "ui/backup/local_snapshots_controller.h"

#include "data/store_worker.h"
#include "ds/ds_haptics.h"
#include "kit/guard.h"
#include "kit/guarded_await.h"
#include "kit/provider_scope.h"
#include "kit/qt_text.h"
#include "l10n/l10n.h"
#include "state/store_providers.h"
#include "ui/backup/data_toasts.h"
#include "ui/backup/restore_messages.h"
#include "ui/views/screen_popups.h"
#include "util/date_format.h"
#include "util/date_format_qml.h"
#include "util/error_text.h"

namespace velmor::app {
namespace {

// Gives each kind its localized label; the return after the switch covers a value outside the
// enumerators and falls back to the daily label.
std::string_view kindLabel(const S& s, SnapshotKind kind) {
  switch (kind) {
    case SnapshotKind::preMigration:
      return s.snapshots_kind_pre_migration();
    case SnapshotKind::preRestore:
      return s.snapshots_kind_pre_restore();
    case SnapshotKind::preImport:
      return s.snapshots_kind_pre_import();
    case SnapshotKind::prePurge:
      return s.snapshots_kind_pre_purge();
    case SnapshotKind::corrupt:
      return s.snapshots_kind_corrupt();
    case SnapshotKind::daily:
      return s.snapshots_kind_daily();
  }
  return s.snapshots_kind_daily();
}

}  // namespace

LocalSnapshotsController::LocalSnapshotsController(QObject* parent)
    : QObject(parent), rows_({"kindLabel", "kindDanger", "dateText", "infoText"}, QStringLiteral("path")) {
  kit::guarded("Snapshots", "init", [&] {
    provider_ = &ProviderScope::current().get<SnapshotsProvider>();
    // The connection is made before watch(), so a change the provider reports during watch() is
    // not lost; the sync() after it picks up a list the provider may already hold.
    connect(provider_.data(), &SnapshotsProvider::changed, this, [this] { sync(); });
    provider_->watch();  // each visit reads the folder afresh
    sync();
  });
}

LocalSnapshotsController::~LocalSnapshotsController() {
  // Pairs the watch() of the constructor; the QPointer test keeps a provider that is already
  // destroyed from being touched.
  if (provider_) provider_->unwatch();
}

void LocalSnapshotsController::setContext(QQuickItem* item) {
  if (context_ == item) return;
  context_ = item;
  emit contextChanged();
}

void LocalSnapshotsController::setBusy(bool busy) {
  if (busy_ == busy) return;
  busy_ = busy;
  emit busyChanged();
}

LocalSnapshotsController::BodyState LocalSnapshotsController::bodyState() const {
  // An error outranks everything. Once this controller has shown a list, a provider without a
  // value still gives List, so the old rows stay instead of a spinner.
  if (!provider_ || provider_->hasError()) return BodyState::Error;
  if (provider_->hasValue() || hadList_) return BodyState::List;
  return BodyState::Loading;
}

QString LocalSnapshotsController::errorText() const { return provider_ ? provider_->error() : QString(); }

void LocalSnapshotsController::sync() {
  kit::guarded("Snapshots", "sync", [&] {
    // Returning here leaves hadList_ and the rows as they were; listChanged below still fires so
    // bodyState and errorText are read again.
    if (!provider_ || !provider_->hasValue()) return;  // the rows shown stay until a new list comes
    hadList_ = true;
    const S s;
    const Locale& locale = ProviderScope::current().get<DateFormat>().locale();
    std::vector<QVariantMap> rows;
    for (const Snapshot& snap : provider_->value()) {
      std::string info;
      // Only snapshots with a row count get the count part; with a count of 1 the text starts "1
      // dots · " and then the file size, and without a count it is the size alone.
      if (snap.rowCount) info = S::text("snapshots_rows", {*snap.rowCount}) + " · ";
      info += DSDateFormat::fileSize(snap.sizeBytes, locale);
      rows.push_back({{QStringLiteral("kindLabel"), kit::qstr(kindLabel(s, snap.kind))},
                      {QStringLiteral("kindDanger"), snap.kind == SnapshotKind::corrupt},
                      {QStringLiteral("dateText"), kit::qstr(DSDateFormat::fullDateTime(locale, snap.createdAt))},
                      {QStringLiteral("infoText"), kit::qstr(info)},
                      {QStringLiteral("path"), kit::qstr(snap.path)}});
    }
    // Hands the whole new list over so the model can move, insert or remove rows by path rather
    // than reset.
    rows_.setRows(std::move(rows));
  });
  // Outside the guarded block, so the signal goes out even when the body returned early or failed.
  emit listChanged();
}

namespace {

// Validation, the safety snapshot and the merge run on a worker and to their
// end, shown or not; the new "Before Restore" snapshot (and any pruning)
// shows at once.
QCoro::Task<MergeReport> restoreSnapshot(Snapshot snapshot, QPointer<SnapshotsProvider> provider) {
  // The snapshot is captured by value, so the worker's job does not depend on the caller's list,
  // which can change while the merge runs.
  auto restoring =
      onStoreWorker(memoStoreProvider(), [snapshot](MemoStore& store) { return store.restoreFromSnapshot(snapshot); });
  MergeReport report = co_await std::move(restoring);
  // The provider may be gone by the time the merge ends; when it is there, invalidating it makes
  // the new safety snapshot appear in the list.
  if (provider) provider->invalidate();
  co_return report;
}

}  // namespace

void LocalSnapshotsController::reload() {
  kit::guarded("Snapshots", "reload", [&] {
    if (provider_) provider_->invalidate();
  });
}

void LocalSnapshotsController::restore(int row) {
  // The task is not kept; QML gets no result, and the outcome reaches the user only as a toast.
  kit::guarded("Snapshots", "restore", [&] { auto task = restoreAsync(row); });
}

QCoro::Task<void> LocalSnapshotsController::restoreAsync(int row) {
  // A second tap while a restore runs returns at once.
  if (busy_ || !provider_) co_return;
  const auto& list = provider_->value();
  // Rejects rows outside the current list, e.g. row 1 when the folder holds one snapshot.
  if (row < 0 || row >= static_cast<int>(list.size())) co_return;
  // Copied before the first co_await because the provider's list can be replaced while the dialog
  // is open.
  const Snapshot snapshot = list[static_cast<std::size_t>(row)];
  // After each co_await the controller may be destroyed, so members are reached only through self,
  // and the provider through its own pointer.
  QPointer<LocalSnapshotsController> self(this);
  QPointer<SnapshotsProvider> provider = provider_;
  const S s;
  auto asking = screenPopups().confirm(context_, kit::qstr(s.backup_restore_confirm_title()),
                                       kit::qstr(s.backup_restore_confirm_body()), kit::qstr(s.common_restore()), {});
  const bool confirmed = co_await std::move(asking);
  // busy_ is checked again because two dialogs can be open at once; the one confirmed second finds
  // the first restore running and stops.
  if (!confirmed || !self || self->busy_) co_return;
  self->setBusy(true);

  auto restoring = restoreSnapshot(snapshot, provider);
  // outcomeOf turns a thrown failure into a value, so every path reaches the setBusy(false) at the
  // end.
  const kit::Outcome<MergeReport> outcome = co_await kit::outcomeOf(std::move(restoring));
  // Logged even when the page is gone, since that case returns on the next line.
  if (outcome.failure) kit::printFailure("Snapshots", "restore", outcome.failure.error);
  if (!self) co_return;
  if (!outcome.failure) {
    DSHaptics::medium();
    showSuccessToast(kit::qstr(describeRestoreResult(s, *outcome.value)), QStringLiteral("check_circle"));
  } else if (const auto* invalid = kit::failureAs<BackupInvalid>(outcome.failure)) {
    DSHaptics::light();
    showInvalidBackupToast(kit::qstr(describeBackupInvalid(s, *invalid)));
  } else {
    showFailureToast(kit::qstr(describeError(outcome.failure.error)));
  }
  self->setBusy(false);
}

}  // namespace velmor::app
