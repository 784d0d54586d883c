#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include <vector>

#include "kit/keyed_list_model.h"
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

  friend bool operator==(const DetailMemoRow&, const DetailMemoRow&) = default;
};

// A list of the detail screen: the thread's annotations, or a group of
// related dots. Each build of the screen is applied by id, so the items of
// the dots that stay (an expanded annotation, a tile that has faded in) live
// on.
class DetailMemoModel : public velmor::app::KeyedListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the detail screen's controller")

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

  using KeyedListModel::KeyedListModel;

  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  void setRows(std::vector<DetailMemoRow> rows);
  const std::vector<DetailMemoRow>& rows() const { return rows_; }

 private:
  std::vector<DetailMemoRow> rows_;
};

}  // namespace velmor::app
