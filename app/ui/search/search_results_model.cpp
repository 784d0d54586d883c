/*
 * Keeps the shown search results as pointers into a shared memo list and updates rows by memo id,
 * so unchanged cards stay. It serves the rows through the home list's roles.
 */
#include "ui/search/search_results_model.h"

#include <string_view>
#include <utility>

namespace velmor::app {

void SearchResultsModel::setResults(std::shared_ptr<const std::vector<Memo>> dots, std::vector<std::size_t> rows) {
  std::vector<const Memo*> next;
  next.reserve(rows.size());
  for (std::size_t row : rows) next.push_back(&(*dots)[row]);
  // The rows still read the former list until they are brought to the new one.
  const auto former = std::exchange(dots_, std::move(dots));
  applyRows(
      rows_, std::move(next), [](const Memo* m) { return std::string_view(m->id()); },
      [](const Memo* a, const Memo* b) { return *a == *b; });
}

const Memo* SearchResultsModel::find(const std::string& id) const {
  for (const Memo* m : rows_) {
    if (m->id() == id) return m;
  }
  return nullptr;
}

void SearchResultsModel::extrasChanged() { rolesChanged({AnnotationCountRole, ParentContentRole}); }

QVariant SearchResultsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
  return rowData(at(static_cast<std::size_t>(index.row())), role);
}

QHash<int, QByteArray> SearchResultsModel::roleNames() const { return rowRoleNames(); }

}  // namespace velmor::app
