#include "ui/home/home_list_model.h"

#include <algorithm>
#include <unordered_set>

#include "state/dot_index.h"
#include "state/store_providers.h"

namespace velmor::app {

HomeListModel::HomeListModel(QObject* parent) : QAbstractListModel(parent) {}

int HomeListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

QVariant HomeListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
  const Memo& m = shown_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case AnnotationCountRole:
      return m.isAnnotation() || !annotationCountOf ? 0 : annotationCountOf(m.id());
    case ParentContentRole: {
      if (!m.parentId() || !parentContentOf) return {};
      const auto content = parentContentOf(*m.parentId());
      return content ? QVariant(QString::fromStdString(*content)) : QVariant();
    }
    default:
      return memoRoleData(m, role);
  }
}

QHash<int, QByteArray> HomeListModel::roleNames() const {
  auto names = memoRoleNames();
  names.insert(AnnotationCountRole, "annotationCount");
  names.insert(ParentContentRole, "parentContent");
  return names;
}

void HomeListModel::extrasChanged() {
  if (shown_.empty()) return;
  emit dataChanged(index(0), index(count() - 1), {AnnotationCountRole, ParentContentRole});
}

void HomeListModel::renew(const std::vector<Memo>& dots) {
  beginResetModel();
  shown_ = dots;
  ++generation_;
  endResetModel();
}

// A dot at either end has its id in both lists, so an id found there (a
// duplicate) is neither removed nor new.
void HomeListModel::keepIdsAtEnds(const std::vector<Memo>& dots, std::size_t head, std::size_t tail,
                                  std::vector<std::string>& removed, std::vector<std::size_t>& added) const {
  std::vector<std::string_view> ids(removed.begin(), removed.end());
  for (std::size_t j : added) ids.push_back(dots[j].id());
  std::unordered_set<std::string_view> idSet;
  const bool few = ids.size() <= 8;
  if (!few) idSet.insert(ids.begin(), ids.end());
  std::unordered_set<std::string_view> atEnds;
  auto check = [&](const Memo& m) {
    const std::string& id = m.id();
    if (few ? std::find(ids.begin(), ids.end(), std::string_view(id)) != ids.end() : idSet.count(id) > 0) {
      atEnds.insert(id);
    }
  };
  for (std::size_t i = 0; i < head; ++i) check(shown_[i]);
  for (std::size_t t = 0; t < tail; ++t) check(shown_[shown_.size() - 1 - t]);
  if (atEnds.empty()) return;
  std::erase_if(removed, [&](const std::string& id) { return atEnds.count(id) > 0; });
  std::erase_if(added, [&](std::size_t j) { return atEnds.count(dots[j].id()) > 0; });
}

void HomeListModel::syncList(const std::vector<Memo>& dots) {
  const int before = count();
  if (!live_) {
    live_ = true;
    renew(dots);
    if (before != count()) emit countChanged();
    return;
  }
  // Only the middle between the dots that kept their place at either end
  // (by id) can hold removed or new ids; a pin moves one dot within it.
  ListMatch match;
  matchEnds(shown_, dots, match);
  std::vector<std::string> removed;  // ids, not views: rows go while they are used
  std::vector<std::size_t> added;    // rows of `dots`, ascending
  if (!matchOneMove(shown_, dots, match)) {
    const std::size_t oldEnd = shown_.size() - match.tail, newEnd = dots.size() - match.tail;
    std::unordered_set<std::string_view> oldIds, newIds;
    oldIds.reserve(oldEnd - match.head);
    newIds.reserve(newEnd - match.head);
    for (std::size_t i = match.head; i < oldEnd; ++i) oldIds.insert(shown_[i].id());
    for (std::size_t j = match.head; j < newEnd; ++j) newIds.insert(dots[j].id());
    for (std::size_t i = match.head; i < oldEnd; ++i) {
      if (!newIds.count(shown_[i].id())) removed.push_back(shown_[i].id());
    }
    for (std::size_t j = match.head; j < newEnd; ++j) {
      if (!oldIds.count(dots[j].id())) added.push_back(j);
    }
    if (!removed.empty() || !added.empty()) keepIdsAtEnds(dots, match.head, match.tail, removed, added);
  }

  if (removed.size() + added.size() < kAnimatedChangesBelow) {
    // No removed id stands before the middle.
    for (const auto& id : removed) {
      auto it = std::find_if(shown_.begin() + static_cast<std::ptrdiff_t>(match.head), shown_.end(),
                             [&](const Memo& m) { return m.id() == id; });
      if (it == shown_.end()) continue;
      const int row = static_cast<int>(it - shown_.begin());
      beginRemoveRows({}, row, row);
      shown_.erase(it);
      endRemoveRows();
    }
    for (std::size_t j : added) {
      const std::size_t at = std::min(j, shown_.size());
      beginInsertRows({}, static_cast<int>(at), static_cast<int>(at));
      shown_.insert(shown_.begin() + static_cast<std::ptrdiff_t>(at), dots[j]);
      endInsertRows();
    }
    if (shown_.size() == dots.size()) {
      // Content, pins and order change in place, without animation. Only the
      // rows whose dot differs are reported.
      int first = -1, last = -1;
      for (std::size_t k = 0; k < dots.size(); ++k) {
        if (shown_[k] == dots[k]) continue;
        shown_[k] = dots[k];
        if (first < 0) first = static_cast<int>(k);
        last = static_cast<int>(k);
      }
      if (first >= 0) emit dataChanged(index(first), index(last));
      if (before != count()) emit countChanged();
      return;
    }
  }
  // Larger changes (an import, a merge) renew the list without animations.
  renew(dots);
  if (before != count()) emit countChanged();
}

}  // namespace velmor::app
