#include "ui/search/search_results_model.h"

#include <algorithm>

#include "ui/home/home_list_model.h"

namespace velmor::app {

void SearchResultsModel::setResults(std::shared_ptr<const std::vector<Memo>> dots, std::vector<std::size_t> rows) {
  const int before = count();
  const int after = static_cast<int>(rows.size());
  const int kept = std::min(before, after);
  // The rows beyond the new end go first (they still read the old list).
  if (after < before) {
    beginRemoveRows({}, after, before - 1);
    rows_.resize(static_cast<std::size_t>(after));
    endRemoveRows();
  }
  // The rows both lists have show their new dots in place: the cards on
  // screen are updated, not rebuilt.
  dots_ = std::move(dots);
  rows_.assign(rows.begin(), rows.begin() + kept);
  if (kept > 0) emit dataChanged(index(0), index(kept - 1));
  if (after > before) {
    beginInsertRows({}, before, after - 1);
    rows_ = std::move(rows);
    endInsertRows();
  }
  if (count() != before) emit countChanged();
}

const Memo* SearchResultsModel::find(const std::string& id) const {
  for (std::size_t row : rows_) {
    if ((*dots_)[row].id() == id) return &(*dots_)[row];
  }
  return nullptr;
}

void SearchResultsModel::extrasChanged() {
  if (rows_.empty()) return;
  emit dataChanged(index(0), index(count() - 1),
                   {HomeListModel::AnnotationCountRole, HomeListModel::ParentContentRole});
}

int SearchResultsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant SearchResultsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
  const Memo& m = at(static_cast<std::size_t>(index.row()));
  switch (role) {
    case HomeListModel::AnnotationCountRole:
      return m.isAnnotation() || !annotationCountOf ? 0 : annotationCountOf(m.id());
    case HomeListModel::ParentContentRole: {
      if (!m.parentId() || !parentContentOf) return {};
      const auto content = parentContentOf(*m.parentId());
      return content ? QVariant(QString::fromStdString(*content)) : QVariant();
    }
    default:
      return memoRoleData(m, role);
  }
}

QHash<int, QByteArray> SearchResultsModel::roleNames() const {
  auto names = memoRoleNames();
  names.insert(HomeListModel::AnnotationCountRole, "annotationCount");
  names.insert(HomeListModel::ParentContentRole, "parentContent");
  return names;
}

}  // namespace velmor::app
