#pragma once

#include <QIdentityProxyModel>

#include <QtQml/qqmlregistration.h>

namespace velmor::app {

// The detail list's rows: those of `source` (the on-this-day tiles) and one
// more after them, empty (role `isEnd`: true; its texts empty). A ListView
// with no rows goes back to its top whenever its header's height changes:
// this row keeps the list of a long dot, whose text stands in the header,
// where its reader is.
class DetailListRows : public QIdentityProxyModel {
  Q_OBJECT
  QML_ELEMENT

 public:
  enum Role { IsEndRole = Qt::UserRole + 1000 };

  using QIdentityProxyModel::QIdentityProxyModel;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  int sourceRows() const { return sourceModel() ? sourceModel()->rowCount() : 0; }
  bool isEnd(const QModelIndex& index) const { return index.isValid() && index.internalId() == kEndId; }

  static constexpr quintptr kEndId = ~quintptr(0);
};

}  // namespace velmor::app
