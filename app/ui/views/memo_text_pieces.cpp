#include "ui/views/memo_text_pieces.h"

#include <algorithm>

namespace velmor::app {

std::vector<std::pair<int, int>> MemoTextPieces::split(const QString& text) {
  std::vector<std::pair<int, int>> out;
  const int size = static_cast<int>(text.size());
  int start = 0;
  while (size - start > kPieceLength) {
    const int limit = start + kPieceLength;
    const int lineBreak = static_cast<int>(text.lastIndexOf(QLatin1Char('\n'), limit));
    if (lineBreak >= start) {
      out.emplace_back(start, lineBreak);
      start = lineBreak + 1;
      continue;
    }
    int end = limit;
    while (end > start && !text.at(end - 1).isSpace()) --end;
    if (end == start) end = text.at(limit - 1).isHighSurrogate() ? limit - 1 : limit;
    out.emplace_back(start, end);
    start = end;
  }
  out.emplace_back(start, size);
  return out;
}

void MemoTextPieceModel::setText(const QString& text) {
  if (text == text_) return;
  beginResetModel();
  text_ = text;
  pieces_.clear();
  cut_ = false;
  restart();
  endResetModel();
  emit textChanged();
}

void MemoTextPieceModel::setActive(bool active) {
  if (active == active_) return;
  beginResetModel();
  active_ = active;
  restart();
  endResetModel();
  emit activeChanged();
}

void MemoTextPieceModel::restart() { shown_ = active_ && !text_.isEmpty() ? 1 : 0; }

bool MemoTextPieceModel::showMore() {
  if (!active_ || text_.isEmpty()) return false;
  if (!cut_) {
    pieces_ = MemoTextPieces::split(text_);
    cut_ = true;
  }
  if (shown_ >= static_cast<int>(pieces_.size())) return false;
  beginInsertRows(QModelIndex(), shown_, shown_);
  ++shown_;
  endInsertRows();
  return true;
}

int MemoTextPieceModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }

QVariant MemoTextPieceModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::UserRole || !index.isValid() || index.row() >= shown_) return {};
  if (!cut_) {  // only the first piece is shown: it needs no cutting of the rest
    const auto first = MemoTextPieces::split(text_.left(MemoTextPieces::kPieceLength + 1));
    return text_.mid(first.front().first, first.front().second - first.front().first);
  }
  const auto& [start, end] = pieces_[static_cast<std::size_t>(index.row())];
  return text_.mid(start, end - start);
}

QHash<int, QByteArray> MemoTextPieceModel::roleNames() const { return {{Qt::UserRole, "piece"}}; }

}  // namespace velmor::app
