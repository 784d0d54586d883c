#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string>

#include "ds/components/ds_toast.h"

namespace velmor::app {

// Moves the dot to the Trash. A database without a Trash deletes it for good
// (the store takes a snapshot first). Nothing when the store refused (printed
// under `area`); else whether Undo can bring the dot back.
std::optional<bool> moveToTrash(const char* area, const std::string& id);

// The toast that says a dot went to the Trash: with Undo when `undoable`,
// which restores the dot (a failure is printed under `area`) and then runs
// `afterRestore`.
struct MovedToTrashToast {
  QString message;
  DSToastOptions options;
};
MovedToTrashToast movedToTrashToast(const char* area, const std::string& id, bool undoable,
                                    std::function<void()> afterRestore = {});

}  // namespace velmor::app
