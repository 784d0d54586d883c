/*
 * Serves rows of QVariantMap to QML, numbering the roles from Qt::UserRole + 1 in the order given.
 * It updates the rows through key-based steps from the KeyedListModel base.
 */
#include "ui/backup/row_list_model.h"

#include <string>
#include <string_view>

namespace velmor::app {

RowListModel::RowListModel(QList<QByteArray> roles, QString key, QObject* parent)
    : KeyedListModel(parent), roles_(std::move(roles)), key_(std::move(key)) {}

QVariant RowListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  // Undoes the numbering of roleNames(): with roles {"a", "b"}, Qt::UserRole + 2 gives index 1 and
  // reads "b" from the row's map.
  const int r = role - Qt::UserRole - 1;
  if (r < 0 || r >= roles_.size()) return {};
  return rows_[static_cast<std::size_t>(index.row())].value(QString::fromLatin1(roles_[r]));
}

QHash<int, QByteArray> RowListModel::roleNames() const {
  QHash<int, QByteArray> names;
  for (int i = 0; i < roles_.size(); ++i) names.insert(Qt::UserRole + 1 + i, roles_[i]);
  return names;
}

void RowListModel::setRows(std::vector<QVariantMap> rows) {
  auto keysOf = [&](const std::vector<QVariantMap>& list) {
    std::vector<std::string> keys;
    keys.reserve(list.size());
    // A row without the key value gives an empty string, so such rows share one key.
    for (const QVariantMap& row : list) keys.push_back(row.value(key_).toString().toStdString());
    return keys;
  };
  const std::vector<std::string> oldKeys = keysOf(rows_), newKeys = keysOf(rows);
  // The views point into oldKeys and newKeys, which live until the end of the function and so
  // outlive the computation of the steps.
  const std::vector<std::string_view> before(oldKeys.begin(), oldKeys.end()), after(newKeys.begin(), newKeys.end());
  const kit::KeyedSteps steps = kit::keyedSteps(before, after);
  // Whole-map equality is what applySteps gets to compare a kept row's old content with its new
  // one.
  applySteps(rows_, std::move(rows), steps, [](const QVariantMap& a, const QVariantMap& b) { return a == b; });
}

}  // namespace velmor::app
