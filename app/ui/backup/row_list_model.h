#pragma once

#include <QtQml/qqmlregistration.h>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <vector>

#include "kit/keyed_list_model.h"

namespace velmor::app {

// A list for QML: one map per row, its keys as the roles; the rows are told
// apart by the value under `key` (which need not be a role).
class RowListModel : public velmor::app::KeyedListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the data screens' controllers")

 public:
  RowListModel(QList<QByteArray> roles, QString key, QObject* parent = nullptr);
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // Brings the list to `rows`, row by row.
  void setRows(std::vector<QVariantMap> rows);
  const std::vector<QVariantMap>& rows() const { return rows_; }

 private:
  QList<QByteArray> roles_;
  QString key_;
  std::vector<QVariantMap> rows_;
};

}  // namespace velmor::app
