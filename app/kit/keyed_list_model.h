#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/keyed_steps.h"
#include "kit/room_to_grow.h"

namespace velmor::app {

// The base of the app's list models: rows identified by a key (a dot's id),
// so that a view keeps the item of every row that stays. A new list is
// applied as removals, moves, insertions and changed rows (dataChanged),
// never as a reset; renewRows() resets on purpose.
//
// A subclass keeps its rows in a std::vector, changes them only through
// applyRows() and renewRows(), and reads them in data() and roleNames().
class KeyedListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("a base of the list models")
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  using QAbstractListModel::QAbstractListModel;

  int count() const { return size_; }
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : size_; }

 signals:
  void countChanged();

 protected:
  // Brings `rows` to `next`: rows are matched by key (`keyOf(row)` gives a
  // string_view), and a row that stays reports a change when
  // `same(old, new)` is false. `rows` holds `next` afterwards.
  template <class Row, class KeyOf, class Same>
  void applyRows(std::vector<Row>& rows, std::vector<Row> next, KeyOf keyOf, Same same) {
    const kit::KeyedSteps steps = stepsBetween(rows, next, keyOf);
    applySteps(rows, std::move(next), steps, same);
  }

  // The two halves of applyRows, for a model that looks at the steps first.
  template <class Row, class KeyOf>
  static kit::KeyedSteps stepsBetween(const std::vector<Row>& rows, const std::vector<Row>& next, KeyOf keyOf);
  template <class Row, class Same>
  void applySteps(std::vector<Row>& rows, std::vector<Row> next, const kit::KeyedSteps& steps, Same same);

  // Brings `rows` to `next` in one reset.
  template <class Row>
  void renewRows(std::vector<Row>& rows, std::vector<Row> next);
  // `next` begins with `rows`: the rows after them join at the end in one
  // insertion, and the rows shown keep their items.
  template <class Row>
  void appendRows(std::vector<Row>& rows, const std::vector<Row>& next);

  // Single steps, for a model told exactly what changed: a row comes in at
  // `row`, leaves from `row`, moves from `from` to `to` (its place once
  // moved), or takes `value` where it differs. The caller emits countChanged.
  template <class Row>
  void insertRow(std::vector<Row>& rows, int row, Row value);
  template <class Row>
  void removeRow(std::vector<Row>& rows, int row);
  template <class Row>
  void moveRow(std::vector<Row>& rows, int from, int to);
  template <class Row>
  void changeRow(std::vector<Row>& rows, int row, Row value);

  // Every row's `roles` changed (values the rows read from elsewhere).
  void rolesChanged(const QList<int>& roles);

 private:
  void reorderPersistent(int from, const std::vector<int>& order);

  int size_ = 0;
};

template <class Row, class KeyOf>
kit::KeyedSteps KeyedListModel::stepsBetween(const std::vector<Row>& rows, const std::vector<Row>& next, KeyOf keyOf) {
  std::vector<std::string_view> oldKeys, newKeys;
  oldKeys.reserve(rows.size());
  newKeys.reserve(next.size());
  for (const Row& row : rows) oldKeys.push_back(keyOf(row));
  for (const Row& row : next) newKeys.push_back(keyOf(row));
  return kit::keyedSteps(oldKeys, newKeys);
}

template <class Row, class Same>
void KeyedListModel::applySteps(std::vector<Row>& rows, std::vector<Row> next, const kit::KeyedSteps& steps,
                                Same same) {
  const int before = size_;
  auto at = [&rows](int row) { return rows.begin() + static_cast<std::ptrdiff_t>(row); };
  auto resized = [&] { size_ = static_cast<int>(rows.size()); };

  for (auto run = steps.removals.rbegin(); run != steps.removals.rend(); ++run) {
    beginRemoveRows({}, run->first, run->second);
    rows.erase(at(run->first), at(run->second + 1));
    resized();
    endRemoveRows();
  }
  for (const auto& [from, to] : steps.moves) {
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    if (to > from) {
      std::rotate(at(from), at(from + 1), at(to + 1));
    } else {
      std::rotate(at(to), at(from), at(from + 1));
    }
    endMoveRows();
  }
  if (!steps.reorder.empty()) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<Row> reordered;
    reordered.reserve(steps.reorder.size());
    for (int p : steps.reorder) reordered.push_back(std::move(*at(steps.reorderFrom + p)));
    std::move(reordered.begin(), reordered.end(), at(steps.reorderFrom));
    reorderPersistent(steps.reorderFrom, steps.reorder);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
  }
  std::size_t inserted = 0;
  for (const auto& [first, last] : steps.insertions) inserted += static_cast<std::size_t>(last - first + 1);
  kit::makeRoomToGrow(rows, inserted);
  for (const auto& [first, last] : steps.insertions) {
    beginInsertRows({}, first, last);
    rows.insert(at(first), next.begin() + first, next.begin() + last + 1);
    resized();
    endInsertRows();
  }

  // The rows now stand in the new order; those whose value differs changed.
  std::vector<kit::KeyedSteps::Run> changed;
  for (std::size_t i = 0; i < next.size(); ++i) {
    if (same(rows[i], next[i])) continue;
    const int r = static_cast<int>(i);
    if (!changed.empty() && changed.back().second + 1 == r) {
      ++changed.back().second;
    } else {
      changed.emplace_back(r, r);
    }
  }
  // Into the rows' own block, which keeps its room to grow.
  std::move(next.begin(), next.end(), rows.begin());
  for (const auto& [first, last] : changed) emit dataChanged(index(first), index(last));
  if (size_ != before) emit countChanged();
}

template <class Row>
void KeyedListModel::renewRows(std::vector<Row>& rows, std::vector<Row> next) {
  const int before = size_;
  beginResetModel();
  kit::makeRoomToGrow(next);
  rows = std::move(next);
  size_ = static_cast<int>(rows.size());
  endResetModel();
  if (size_ != before) emit countChanged();
}

template <class Row>
void KeyedListModel::appendRows(std::vector<Row>& rows, const std::vector<Row>& next) {
  if (next.size() <= rows.size()) return;
  beginInsertRows({}, size_, static_cast<int>(next.size()) - 1);
  kit::makeRoomToGrow(rows, next.size() - rows.size());
  rows.insert(rows.end(), next.begin() + static_cast<std::ptrdiff_t>(rows.size()), next.end());
  size_ = static_cast<int>(rows.size());
  endInsertRows();
  emit countChanged();
}

template <class Row>
void KeyedListModel::insertRow(std::vector<Row>& rows, int row, Row value) {
  beginInsertRows({}, row, row);
  rows.insert(rows.begin() + row, std::move(value));
  size_ = static_cast<int>(rows.size());
  endInsertRows();
}

template <class Row>
void KeyedListModel::removeRow(std::vector<Row>& rows, int row) {
  beginRemoveRows({}, row, row);
  rows.erase(rows.begin() + row);
  size_ = static_cast<int>(rows.size());
  endRemoveRows();
}

template <class Row>
void KeyedListModel::moveRow(std::vector<Row>& rows, int from, int to) {
  if (from == to) return;
  beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
  if (to > from) {
    std::rotate(rows.begin() + from, rows.begin() + from + 1, rows.begin() + to + 1);
  } else {
    std::rotate(rows.begin() + to, rows.begin() + from, rows.begin() + from + 1);
  }
  endMoveRows();
}

template <class Row>
void KeyedListModel::changeRow(std::vector<Row>& rows, int row, Row value) {
  if (rows[static_cast<std::size_t>(row)] == value) return;
  rows[static_cast<std::size_t>(row)] = std::move(value);
  emit dataChanged(index(row), index(row));
}

}  // namespace velmor::app
