/*
 * Keeps the shown rows in step with the store's dots. syncList picks how: the first call always
 * renews; patch steps with fewer than kAnimatedChangesBelow (4) arrivals or departures are
 * followed row by row; a big length gap appends when the shown rows are a prefix, else renews;
 * otherwise id-keyed steps are applied when they touch few rows. Expanded ids live in expanded_,
 * cleared by renew and pruned by forgetRow.
 */
#include "ui/home/home_list_model.h"

#include <algorithm>
#include <string_view>

namespace velmor::app {

namespace {

std::string_view idOf(const Memo& m) { return m.id(); }

std::size_t rowsIn(const std::vector<kit::KeyedSteps::Run>& runs) {
  std::size_t rows = 0;
  // Runs are inclusive: a run (2, 4) counts 3 rows.
  for (const auto& [first, last] : runs) rows += static_cast<std::size_t>(last - first + 1);
  return rows;
}

}  // namespace

HomeListModel::HomeListModel(QObject* parent) : KeyedListModel(parent) {}

QVariant HomeListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
  const Memo& memo = shown_[static_cast<std::size_t>(index.row())];
  // The empty check skips hashing the id when no card is expanded.
  if (role == ExpandedRole) return !expanded_.empty() && expanded_.count(memo.id()) > 0;
  return rowData(memo, role);
}

QHash<int, QByteArray> HomeListModel::roleNames() const {
  auto names = rowRoleNames();
  names.insert(ExpandedRole, "expanded");
  return names;
}

void HomeListModel::extrasChanged() { rolesChanged({AnnotationCountRole, ParentContentRole}); }

void HomeListModel::setExpanded(int row, bool expanded) {
  if (row < 0 || row >= count()) return;
  const std::string& id = shown_[static_cast<std::size_t>(row)].id();
  // insert().second and erase() > 0 report a real change, so a repeated call emits nothing.
  const bool changed = expanded ? expanded_.insert(id).second : expanded_.erase(id) > 0;
  if (changed) emit dataChanged(index(row), index(row), {ExpandedRole});
}

void HomeListModel::forgetRow(std::size_t row) {
  // Reads shown_[row], so it must run before that row is removed.
  if (!expanded_.empty()) expanded_.erase(shown_[row].id());
}

void HomeListModel::renew(const std::vector<Memo>& dots) {
  // A list made anew holds new cards.
  ++generation_;
  expanded_.clear();
  renewRows(shown_, dots);
}

void HomeListModel::follow(const std::vector<ListStep>& steps) {
  const int before = count();
  for (const ListStep& step : steps) {
    const int from = static_cast<int>(step.from), to = static_cast<int>(step.to);
    // A step with both ends moves the row, then puts the step's new content at its new place.
    if (step.from != ListStep::npos && step.to != ListStep::npos) {
      moveRow(shown_, from, to);
      changeRow(shown_, to, step.row);
    } else if (step.from != ListStep::npos) {
      forgetRow(step.from);
      removeRow(shown_, from);
    } else if (step.to != ListStep::npos) {
      insertRow(shown_, to, step.row);
    }
  }
  // Moves and content changes keep the count, so countChanged is emitted only for arrivals and
  // departures.
  if (count() != before) emit countChanged();
}

void HomeListModel::syncList(const std::vector<Memo>& dots, const std::vector<ListStep>* patchSteps) {
  if (!live_) {
    live_ = true;
    renew(dots);
    return;
  }
  if (patchSteps) {
    // A step with exactly one end set is an arrival or departure; e.g. 2 insertions and 5 moves
    // count 2, below 4, so they are followed.
    const auto comesOrGoes = [](const ListStep& s) { return (s.from == ListStep::npos) != (s.to == ListStep::npos); };
    if (static_cast<std::size_t>(std::count_if(patchSteps->begin(), patchSteps->end(), comesOrGoes)) <
        kAnimatedChangesBelow) {
      follow(*patchSteps);
      return;
    }
  }
  // Lengths this far apart make a large change whatever the rows are: no
  // need to compare them. The whole list after its first screenful begins
  // with the rows shown: the others join below them, without remaking the
  // cards on screen.
  const std::size_t apart = dots.size() > shown_.size() ? dots.size() - shown_.size() : shown_.size() - dots.size();
  // E.g. 10 shown and 25 dots: 15 apart; if the 10 match the first dots, 15 rows are appended.
  if (apart >= kAnimatedChangesBelow) {
    if (dots.size() > shown_.size() && std::equal(shown_.begin(), shown_.end(), dots.begin())) {
      appendRows(shown_, dots);
    } else {
      renew(dots);
    }
    return;
  }
  const kit::KeyedSteps steps = stepsBetween(shown_, dots, idOf);
  // E.g. a removal run (3, 3) and an insertion run (0, 1) make 3 rows, below 4: animated.
  if (rowsIn(steps.removals) + rowsIn(steps.insertions) < kAnimatedChangesBelow) {
    for (const auto& [first, last] : steps.removals) {
      // The runs index shown_ before applySteps removes them.
      for (int row = first; row <= last; ++row) forgetRow(static_cast<std::size_t>(row));
    }
    applySteps(shown_, dots, steps, [](const Memo& a, const Memo& b) { return a == b; });
    return;
  }
  // Larger changes (an import, a merge) renew the list without animations.
  renew(dots);
}

}  // namespace velmor::app
