#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QString>

#include <vector>

#include "velmor_data/memo.h"

namespace velmor::app {

// One shown dot of the detail screen with the texts its view draws.
struct DetailMemoRow {
  Memo memo;
  QString dateText{};       // the full date and time of its creation
  QString timestampText{};  // the list's short time of its creation
  QString updatedText{};    // "Updated …", or empty
  QString deltaText{};      // an annotation's distance from its root, or empty
  QString badge{};          // an on-this-day tile's date, or empty
};

// A list of the detail screen: the thread's annotations, or a group of
// related dots. Renewed in one reset on each build of the screen.
class DetailMemoModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the detail screen's controller")
  Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

 public:
  enum Role {
    MemoIdRole = Qt::UserRole + 1,
    ContentRole,
    PinnedRole,
    CreateTimeRole,
    DateTextRole,
    TimestampTextRole,
    UpdatedTextRole,
    DeltaTextRole,
    BadgeRole,
    IsLastRole,
  };

  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  void setRows(std::vector<DetailMemoRow> rows);
  const std::vector<DetailMemoRow>& rows() const { return rows_; }

 signals:
  void countChanged();

 private:
  std::vector<DetailMemoRow> rows_;
};

}  // namespace velmor::app
