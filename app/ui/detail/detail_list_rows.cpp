/*
 * Appends one row after the source model's rows. index() makes that row with the sentinel internal
 * id kEndId. parent, mapToSource and data recognise that id, so the row has no source, reports
 * isEnd true and gives empty text for every other role. All other rows pass through
 * QIdentityProxyModel unchanged.
 */
#include "ui/detail/detail_list_rows.h"

namespace velmor::app {

// For example, 3 source rows give 4 rows. With no source model there is 1 row, the end row at 0.
int DetailListRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : sourceRows() + 1; }

QModelIndex DetailListRows::index(int row, int column, const QModelIndex& parent) const {
  // Only row == sourceRows() is the end row; every lower row goes to the identity proxy.
  if (!parent.isValid() && column == 0 && row == sourceRows()) return createIndex(row, 0, kEndId);
  return QIdentityProxyModel::index(row, column, parent);
}

QModelIndex DetailListRows::parent(const QModelIndex& child) const {
  return isEnd(child) ? QModelIndex() : QIdentityProxyModel::parent(child);
}

QModelIndex DetailListRows::mapToSource(const QModelIndex& proxyIndex) const {
  return isEnd(proxyIndex) ? QModelIndex() : QIdentityProxyModel::mapToSource(proxyIndex);
}

QVariant DetailListRows::data(const QModelIndex& index, int role) const {
  if (role == IsEndRole) return isEnd(index);
  // The end row answers every other role with an empty QString, even roles the source lacks.
  if (isEnd(index)) return QString();
  return QIdentityProxyModel::data(index, role);
}

QHash<int, QByteArray> DetailListRows::roleNames() const {
  QHash<int, QByteArray> names = QIdentityProxyModel::roleNames();
  names.insert(IsEndRole, "isEnd");
  return names;
}

}  // namespace velmor::app
