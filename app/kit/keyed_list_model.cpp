/*
 * Defines the two out-of-line members of KeyedListModel: a dataChanged over every row for given
 * roles, and the remapping of persistent indexes when applySteps reorders a block.
 */
#include "kit/keyed_list_model.h"

namespace velmor::app {

void KeyedListModel::rolesChanged(const QList<int>& roles) {
  // An empty model has no valid rows to name as the range's ends.
  if (size_ == 0) return;
  emit dataChanged(index(0), index(size_ - 1), roles);
}

void KeyedListModel::reorderPersistent(int from, const std::vector<int>& order) {
  const QModelIndexList held = persistentIndexList();
  if (held.isEmpty()) return;
  std::vector<int> rowOf(order.size());
  // Inverts order, so rowOf gives each old offset its new offset; order {2,0,1} yields rowOf
  // {1,2,0}, sending an index held at from to from+1.
  for (std::size_t k = 0; k < order.size(); ++k) rowOf[static_cast<std::size_t>(order[k])] = static_cast<int>(k);
  QModelIndexList moved;
  moved.reserve(held.size());
  for (const QModelIndex& old : held) {
    const int offset = old.row() - from;
    const bool inside = offset >= 0 && offset < static_cast<int>(order.size());
    moved.append(index(inside ? from + rowOf[static_cast<std::size_t>(offset)] : old.row()));
  }
  changePersistentIndexList(held, moved);
}

}  // namespace velmor::app
