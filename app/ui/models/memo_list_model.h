#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

#include "memo.h"

namespace velmor::app {

class MemoListProvider;

// The dots of a list provider as a QML list model (roles id, content,
// pinned, isAnnotation), reset whenever the provider changes.
class MemoListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  enum Role { IdRole = Qt::UserRole + 1, ContentRole, PinnedRole, AnnotationRole };

  explicit MemoListModel(MemoListProvider& provider, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  void reload();
  MemoListProvider& provider_;
  std::vector<Memo> memos_;
};

// The active dots, in display order.
class HomeListModel : public MemoListModel {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit HomeListModel(QObject* parent = nullptr);
};

}  // namespace velmor::app
