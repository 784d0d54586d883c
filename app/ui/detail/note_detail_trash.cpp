/*
 * Deletes a shown dot and restores a trashed thread root. A delete moves the dot to the trash and
 * shows a moved-to-trash toast. Before the toast it either leaves the screen, when nothing else of
 * the thread remains, or moves the highlight to a remaining member. Restore writes through the
 * memo store and confirms with a toast.
 */
#include "ui/detail/note_detail_controller.h"

#include <QPointer>

#include <algorithm>

#include "ds/components/ds_toast.h"
#include "ds/ds_haptics.h"
#include "ds/ds_theme.h"
#include "ds/tokens.h"
#include "kit/guard.h"
#include "kit/qt_text.h"
#include "l10n/l10n.h"
#include "state/store_providers.h"
#include "ui/views/screen_popups.h"
#include "ui/navigation/navigator.h"
#include "ui/views/move_to_trash.h"

// The detail screen's moves to and from the Trash: a dot deleted (the screen
// left when nothing of the thread remains) and a trashed root restored.

namespace velmor::app {

void NoteDetailController::deleteDot(const QString& memoId) { auto task = deleteAsync(memoId.toStdString()); }

QCoro::Task<> NoteDetailController::deleteAsync(std::string memoId) {
  const std::optional<Memo> dot = findShown(memoId);
  if (!dot || !build_.timeline) co_return;
  const auto& t = *build_.timeline;
  std::vector<std::string> ids;
  // Candidates for the next highlight are the root, only while it is active, then the annotations
  // in order. Deleting the active root of a thread with annotations A and B highlights A.
  if (t.rootStatus() == connect::RootMemoStatus::active) ids.push_back(t.rootId());
  for (const Memo& a : t.annotations()) ids.push_back(a.id());
  if (auto it = std::find(ids.begin(), ids.end(), dot->id()); it != ids.end()) ids.erase(it);
  // Nothing else of the thread is left, so the screen is popped.
  if (ids.empty()) {
    auto task = deleteMemo(*dot, t.rootId(), true);
    co_await std::move(task);
  } else {
    auto task = deleteMemo(*dot, ids.front(), false);
    co_await std::move(task);
  }
}

QCoro::Task<> NoteDetailController::deleteMemo(Memo dot, std::string nextId, bool leave) {
  QPointer<NoteDetailController> self = this;
  DSHaptics::light();
  const std::optional<bool> undoable = moveToTrash("Detail", dot.id());
  // nullopt means the move failed, and nothing else happens.
  if (!undoable || !self) co_return;
  if (leave) {
    Navigator::instance().pop();
  } else if (highlightedId_ == dot.id()) {
    highlightedId_ = nextId;
    rebuild();
  }
  MovedToTrashToast toast = movedToTrashToast("Detail", dot.id(), *undoable);
  kit::guarded("Detail", "toast", [&] { popups().toast(toast.message, std::move(toast.options)); });
}

void NoteDetailController::restoreRoot() { auto task = restoreRootAsync(); }

QCoro::Task<> NoteDetailController::restoreRootAsync() {
  if (!build_.timeline) co_return;
  const std::string rootId = build_.timeline->rootId();
  QPointer<NoteDetailController> self = this;
  // A failed restore ends without haptic or toast.
  if (!kit::guarded("Detail", "restoreFromTrash", [&] { memoStoreProvider().restoreFromTrash(rootId); })) co_return;
  if (!self) co_return;
  DSHaptics::medium();
  DSToastOptions options;
  options.icon = QStringLiteral("restore");
  options.accentColor = DSContext::current().success;
  kit::guarded("Detail", "toast", [&] { popups().toast(kit::qstr(S().home_restored_from_trash()), options); });
}

}  // namespace velmor::app
