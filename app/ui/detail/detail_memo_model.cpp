/*
 * Serves the detail screen's memo rows to QML by role. Each new list is applied by memo id through
 * applyRows, and whole-row equality decides whether a kept row changed. isLast is not stored but
 * derived from position. So setRows must itself tell the view when the last place passes to
 * another id.
 */
#include "ui/detail/detail_memo_model.h"

#include <string>
#include <string_view>

#include "kit/qt_text.h"

namespace velmor::app {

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
      // createTime is optional; an unset one gives an empty QString.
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
      // True only for the final row; with 3 rows, only row 2.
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
  // The last id before the update, read before applyRows replaces rows_.
  const std::string formerLast = rows_.empty() ? std::string() : rows_.back().memo.id();
  applyRows(
      rows_, std::move(rows), [](const DetailMemoRow& r) { return std::string_view(r.memo.id()); },
      [](const DetailMemoRow& a, const DetailMemoRow& b) { return a == b; });
  // Nothing more is signalled when the list is now empty or its last id is unchanged.
  if (rows_.empty() || rows_.back().memo.id() == formerLast) return;
  // Another row is the last now: the former last one and the new one change.
  const int last = count() - 1;
  // The new last row's isLast has turned true.
  emit dataChanged(index(last), index(last), {IsLastRole});
  // Searches backwards for the former last id, to tell it isLast turned false. For example, ids
  // a,b becoming a,b,c signal c at 2, then b at 1. If the former last was removed, only the first
  // signal is sent.
  for (int row = last - 1; row >= 0; --row) {
    if (rows_[static_cast<std::size_t>(row)].memo.id() != formerLast) continue;
    emit dataChanged(index(row), index(row), {IsLastRole});
    break;
  }
}

}  // namespace velmor::app
