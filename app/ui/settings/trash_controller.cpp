/*
 * Backs the Trash screen with a list model and a controller. The controller listens to the
 * trash-dots provider and to the locale, and every change rebuilds the whole model through
 * setMemos and then emits stateChanged, so the view re-reads its supportsTrash, showList and
 * showEmpty flags. Restore and purge go to the memo store through guarded calls, and a failed call
 * ends the action with no haptic and no toast. Purging is a coroutine that waits for the confirm
 * dialog and touches the store only after a confirmation, with the controller and its context item
 * still alive.
 */
#include "ui/settings/trash_controller.h"

#include "ds/components/ds_confirm_dialog.h"
#include "ds/components/ds_toast.h"
#include "ds/ds_haptics.h"
#include "ds/tokens.h"
#include "kit/guard.h"
#include "kit/guarded_await.h"
#include "kit/provider_scope.h"
#include "kit/qt_text.h"
#include "l10n/l10n.h"
#include "state/store_providers.h"
#include "ui/views/screen_popups.h"
#include "util/date_format.h"
#include "util/date_format_qml.h"

namespace velmor::app {

void TrashListModel::setMemos(std::vector<Memo> memos, Locale locale) {
  // The sizes are compared before the move empties `memos`. Replacing three dots with three other
  // dots resets the rows but sends no countChanged.
  const bool countChanges = memos.size() != memos_.size();
  // The model is always replaced whole by a reset, never by row inserts or removals, so views
  // re-read only the rows they show.
  beginResetModel();
  memos_ = std::move(memos);
  locale_ = std::move(locale);
  endResetModel();
  if (countChanges) emit countChanged();
}

int TrashListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(memos_.size());
}

QVariant TrashListModel::data(const QModelIndex& index, int role) const {
  // A row past the end, such as an index kept from before a reset, gives an empty QVariant rather
  // than an out-of-range read.
  if (!index.isValid() || index.row() >= count()) return {};
  const Memo& m = memos_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case MemoIdRole:
      return kit::qstr(m.id());
    case ContentRole:
      return kit::qstr(m.content());
    case TimeTextRole: {
      auto at = Stamp::parse(m.deleteTime());
      // Falls back to the creation time when the deletion time does not parse. If neither parses,
      // the empty `at` is passed to fullDateTime as it is.
      if (!at) at = Stamp::parse(m.createTime());
      return kit::qstr(DSDateFormat::fullDateTime(locale_, at));
    }
  }
  return {};
}

QHash<int, QByteArray> TrashListModel::roleNames() const {
  return {{MemoIdRole, "memoId"}, {ContentRole, "content"}, {TimeTextRole, "timeText"}};
}

TrashController::TrashController(QObject* parent) : QObject(parent) {
  auto& scope = ProviderScope::current();
  // Either a new trash list or a new locale rebuilds the model, because the time text is formatted
  // with the model's stored locale.
  connect(&scope.get<TrashMemosProvider>(), &Provider::changed, this, &TrashController::refresh);
  connect(&scope.get<DateFormat>(), &DateFormat::localeChanged, this, &TrashController::refresh);
  refresh();
}

bool TrashController::supportsTrash() const {
  // A throwing store gives false here, so showList and showEmpty are both false and the
  // compatibility notice is shown.
  return kit::guardedOr<bool>("Trash", "supportsTrash", false, [] { return memoStoreProvider().supportsTrash(); });
}

void TrashController::refresh() {
  kit::guarded("Trash", "refresh", [&] {
    auto& trash = ProviderScope::current().get<TrashMemosProvider>();
    // Still loading, or failed: shown as empty.
    std::vector<Memo> memos = trash.hasValue() ? trash.value() : std::vector<Memo>{};
    model_.setMemos(std::move(memos), ProviderScope::current().get<DateFormat>().locale());
  });
  // Emitted even when the guarded body failed, so the view re-reads its flags in every case.
  emit stateChanged();
}

void TrashController::restore(const QString& memoId) {
  const std::string id = memoId.toStdString();
  if (!kit::guarded("Trash", "restoreFromTrash", [&] { memoStoreProvider().restoreFromTrash(id); })) return;
  DSHaptics::medium();
  DSToastOptions options;
  options.icon = QStringLiteral("restore");
  options.accentColor = DSContext::current().success;
  screenPopups().toast(kit::qstr(S().home_restored_from_trash()), options);
}

// The task is started and not awaited, so this returns while the dialog is still open.
void TrashController::purgeOne(const QString& memoId) { auto task = purge({memoId.toStdString()}); }

void TrashController::emptyTrash() {
  std::vector<std::string> ids;
  // The ids are taken when the tap happens, so dots that arrive in the Trash while the dialog is
  // open are not purged.
  for (const Memo& m : model_.memos()) ids.push_back(m.id());
  auto task = purge(std::move(ids));
}

QCoro::Task<void> TrashController::purge(std::vector<std::string> ids) {
  // The dialog suspends the coroutine, and the controller may be destroyed before it resumes;
  // `self` detects that.
  QPointer<TrashController> self = this;
  const S s;
  DSConfirmOptions options;
  options.destructive = true;
  // A dialog that throws or gives no result counts as a cancel through value_or(false).
  const bool confirmed =
      (co_await kit::guardedAwait(
           "Trash", "showDSConfirmDialog",
           screenPopups().confirm(contextItem_, kit::qstr(s.trash_purge_confirm_title()),
                                  kit::qstr(s.trash_purge_confirm_body()), kit::qstr(s.trash_purge_one()), options)))
          .value_or(false);
  // The context item is checked again because the screen that owns it may have gone while the
  // dialog was up.
  if (!confirmed || !self || !contextItem_) co_return;
  // The store takes its pre-purge safety snapshot first, and deletes only
  // what is still in the Trash: a dot brought back while the dialog was open
  // (an Undo) stays, and then there is nothing to report.
  std::int64_t deleted = 0;
  if (!kit::guarded("Trash", "purge", [&] { deleted = memoStoreProvider().purge(ids); })) co_return;
  // A purge that deleted nothing shows no toast.
  if (deleted > 0) screenPopups().toast(kit::qstr(S().trash_purged()), {});
}

}  // namespace velmor::app
