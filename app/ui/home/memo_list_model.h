#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

#include "velmor_data/memo.h"

namespace velmor::app {

class MemoListProvider;

// The roles every list of dots offers to QML.
enum MemoRole {
  MemoIdRole = Qt::UserRole + 1,
  MemoContentRole,
  MemoPinnedRole,
  MemoAnnotationRole,
  MemoParentIdRole,
  MemoCreateTimeRole,
  MemoUpdateTimeRole,
  MemoSourceRole,
};
QVariant memoRoleData(const Memo& memo, int role);
QHash<int, QByteArray> memoRoleNames();

// The dots of a list provider as a QML list model, reset whenever the
// provider changes.
class MemoListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit MemoListModel(MemoListProvider& provider, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override { return memoRoleNames(); }

 private:
  void reload();
  MemoListProvider& provider_;
  std::vector<Memo> memos_;
};

// The home list: follows a list of dots with the fewest visible changes.
// Fewer than four dots coming or going at once become row removals and
// insertions (the view animates them); more renew the whole list in one reset.
// Content, pin and order changes then show in place (dataChanged).
class HomeListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the home screen's controller")
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  static constexpr std::size_t kAnimatedChangesBelow = 4;

  explicit HomeListModel(QObject* parent = nullptr);

  // Brings the shown list to `dots` (the store's display order).
  void syncList(const std::vector<Memo>& dots);
  // The view has no live list (first build, or the list is off screen): the
  // next sync takes the dots as they are.
  void detach() { live_ = false; }

  const std::vector<Memo>& shown() const { return shown_; }
  int count() const { return static_cast<int>(shown_.size()); }
  // Increases each time the list is renewed instead of animated.
  int generation() const { return generation_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override { return memoRoleNames(); }

 signals:
  void countChanged();

 private:
  void renew(const std::vector<Memo>& dots);

  std::vector<Memo> shown_;
  bool live_ = false;
  int generation_ = 0;
};

}  // namespace velmor::app
