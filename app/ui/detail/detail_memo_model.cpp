#include "ui/detail/detail_memo_model.h"

#include "kit/qt_text.h"

namespace velmor::app {

int DetailMemoModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant DetailMemoModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
  const auto row = static_cast<std::size_t>(index.row());
  const DetailMemoRow& r = rows_[row];
  switch (role) {
    case MemoIdRole:
      return kit::qstr(r.memo.id());
    case ContentRole:
      return kit::qstr(r.memo.content());
    case PinnedRole:
      return r.memo.pinned();
    case CreateTimeRole:
      return r.memo.createTime() ? kit::qstr(*r.memo.createTime()) : QString();
    case DateTextRole:
      return r.dateText;
    case TimestampTextRole:
      return r.timestampText;
    case UpdatedTextRole:
      return r.updatedText;
    case DeltaTextRole:
      return r.deltaText;
    case BadgeRole:
      return r.badge;
    case IsLastRole:
      return row + 1 == rows_.size();
    default:
      return {};
  }
}

QHash<int, QByteArray> DetailMemoModel::roleNames() const {
  return {{MemoIdRole, "memoId"},
          {ContentRole, "content"},
          {PinnedRole, "pinned"},
          {CreateTimeRole, "createTime"},
          {DateTextRole, "dateText"},
          {TimestampTextRole, "timestampText"},
          {UpdatedTextRole, "updatedText"},
          {DeltaTextRole, "deltaText"},
          {BadgeRole, "badge"},
          {IsLastRole, "isLast"}};
}

void DetailMemoModel::setRows(std::vector<DetailMemoRow> rows) {
  const bool countChanges = rows.size() != rows_.size();
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
  if (countChanges) emit countChanged();
}

}  // namespace velmor::app
