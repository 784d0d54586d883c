#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "l10n/l10n.h"
#include "velmor_data/memo.h"

namespace velmor::app {

// The dots in the Trash as the Trash screen shows them: id, content and the
// deletion time (the creation time when that does not parse), written out
// when a row asks for it: the Trash can hold thousands of dots, and only the
// rows on screen are read.
class TrashListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the Trash screen's controller")
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  enum Role { MemoIdRole = Qt::UserRole + 1, ContentRole, TimeTextRole };
  using QAbstractListModel::QAbstractListModel;

  void setMemos(std::vector<Memo> memos, Locale locale);
  const std::vector<Memo>& memos() const { return memos_; }
  int count() const { return static_cast<int>(memos_.size()); }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void countChanged();

 private:
  std::vector<Memo> memos_;
  Locale locale_;
};

// The Trash screen: the list (newest deletion first), Restore, Delete
// Forever for one dot and Empty Trash for every dot listed when tapped,
// both after the confirm dialog; a store without the trash column shows the
// compatibility notice instead.
class TrashController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* contextItem MEMBER contextItem_ NOTIFY contextItemChanged)
  Q_PROPERTY(velmor::app::TrashListModel* model READ model CONSTANT)
  Q_PROPERTY(bool supportsTrash READ supportsTrash NOTIFY stateChanged)
  Q_PROPERTY(bool showList READ showList NOTIFY stateChanged)
  Q_PROPERTY(bool showEmpty READ showEmpty NOTIFY stateChanged)

 public:
  explicit TrashController(QObject* parent = nullptr);

  TrashListModel* model() { return &model_; }
  bool supportsTrash() const;
  bool showList() const { return supportsTrash() && model_.count() > 0; }
  bool showEmpty() const { return supportsTrash() && model_.count() == 0; }

  Q_INVOKABLE void refresh();
  Q_INVOKABLE void restore(const QString& memoId);
  Q_INVOKABLE void purgeOne(const QString& memoId);
  // Every dot listed now.
  Q_INVOKABLE void emptyTrash();
  // Asks, then deletes `ids` for good (the store snapshots first).
  QCoro::Task<void> purge(std::vector<std::string> ids);

 signals:
  void contextItemChanged();
  void stateChanged();

 private:
  TrashListModel model_;
  QPointer<QQuickItem> contextItem_;
};

}  // namespace velmor::app
