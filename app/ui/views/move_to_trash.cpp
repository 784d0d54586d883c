/*
 * Moves a dot to the Trash through the store from memoStoreProvider() and builds the toast that
 * reports it; the undoable flag moveToTrash returns is what movedToTrashToast takes to decide
 * whether the toast offers Undo.
 */
#include "ui/views/move_to_trash.h"

#include "kit/guard.h"
#include "kit/qt_text.h"
#include "l10n/l10n.h"
#include "state/store_providers.h"
#include "velmor_data/memo_store.h"

namespace velmor::app {

std::optional<bool> moveToTrash(const char* area, const std::string& id) {
  bool undoable = false;
  const bool moved = kit::guarded(area, "moveToTrash", [&] {
    MemoStore& store = memoStoreProvider();
    store.moveToTrash(id);
    // Read only after the move has returned inside the guarded call; when that call fails the
    // function returns nullopt and this value is dropped.
    undoable = store.supportsTrash();
  });
  if (!moved) return std::nullopt;
  return undoable;
}

MovedToTrashToast movedToTrashToast(const char* area, const std::string& id, bool undoable,
                                    std::function<void()> afterRestore) {
  const S s;
  MovedToTrashToast toast{kit::qstr(s.home_moved_to_trash()), {}};
  if (undoable) {
    toast.options.actionLabel = kit::qstr(s.common_undo());
    // The action keeps its own copies of area, id and afterRestore, so it can run after this
    // function returns; afterRestore runs only when the guarded restore succeeded.
    toast.options.onAction = [area, id, afterRestore = std::move(afterRestore)] {
      if (!kit::guarded(area, "restoreFromTrash", [&] { memoStoreProvider().restoreFromTrash(id); })) return;
      if (afterRestore) afterRestore();
    };
  }
  return toast;
}

}  // namespace velmor::app
