/*
 * Provides the list models behind the insights screen and the heatmap's size rules.
 * InsightsRowModel maps role i to Qt::UserRole + 1 + i, in the order given at construction, and
 * reads each value by that name from the row's map. HeatmapWeekModel stores the engine's weeks
 * oldest first but serves them reversed, and builds a week's day maps only when data() asks for
 * them. Both models reset completely when new data is set, and emit countChanged only when the row
 * count differs. HeatmapGeometry::forWidth derives cell, dot and height sizes from the offered
 * width.
 */
#include "ui/insights/insights_models.h"

#include <algorithm>
#include <cstdio>

#include "kit/qt_text.h"
#include "util/date_format.h"

namespace velmor::app {

InsightsRowModel::InsightsRowModel(QList<QByteArray> roles, QObject* parent)
    : QAbstractListModel(parent), roles_(std::move(roles)) {}

int InsightsRowModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant InsightsRowModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_.size()) return {};
  // Roles start at Qt::UserRole + 1, so that role maps to index 0 of roles_; a role outside the
  // list returns an empty QVariant.
  const int at = role - Qt::UserRole - 1;
  if (at < 0 || at >= roles_.size()) return {};
  return rows_[index.row()].value(QString::fromLatin1(roles_[at]));
}

QHash<int, QByteArray> InsightsRowModel::roleNames() const {
  QHash<int, QByteArray> names;
  for (int i = 0; i < roles_.size(); ++i) names.insert(Qt::UserRole + 1 + i, roles_[i]);
  return names;
}

QVariantMap InsightsRowModel::get(int row) const { return row >= 0 && row < rows_.size() ? rows_[row] : QVariantMap(); }

void InsightsRowModel::setRows(QList<QVariantMap> rows) {
  // The size comparison happens before the move, since rows_ is replaced during the reset.
  const bool countChanges = rows.size() != rows_.size();
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
  if (countChanges) emit countChanged();
}

// Worked value: at width 318 the available space is 292, giving a cell of 292 / 26 ≈ 11.23, a dot
// of ≈ 8.23 and a height of ≈ 96.6. At most 26 weeks set the divisor, so 520 weeks size the same
// as 26. At width 100 the available space is raised to 160, and the cell is clamped up to 10.5.
HeatmapGeometry HeatmapGeometry::forWidth(double width, int weekCount) {
  HeatmapGeometry g;
  if (weekCount <= 0) return g;  // nothing drawn, no space taken
  const double available = std::clamp(width - 20 - 6, 160.0, 1200.0);
  g.cellSize = std::clamp(available / std::min(weekCount, 26), 10.5, 16.0);
  g.dotSize = std::clamp(g.cellSize - 3, 7.0, 12.0);
  g.height = g.cellSize * 7 + 18;
  // columnsWidth uses the unclamped width, so at width 100 it is 76, which fits 7 whole columns of
  // 10.5.
  g.columnsWidth = std::max(0.0, width - 20 - 4);
  return g;
}

int HeatmapWeekModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(weeks_.size());
}

bool HeatmapWeekModel::showsMonthLabel(const std::vector<insights::HeatmapWeek>& weeks, std::size_t index) {
  if (index >= weeks.size()) return false;
  // The index is oldest first, so a week is compared with the older week before it; index 0 always
  // shows a label.
  return index == 0 || weeks[index].month != weeks[index - 1].month;
}

QString HeatmapWeekModel::dayLabel(const insights::HeatmapDay& day) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%d-%02d-%02d: %d", day.year, day.month, day.dayOfMonth, day.count);
  return QString::fromLatin1(buffer);
}

QVariant HeatmapWeekModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  // Row 0 is the newest week.
  const std::size_t at = weeks_.size() - 1 - static_cast<std::size_t>(index.row());
  const insights::HeatmapWeek& week = weeks_[at];
  switch (role) {
    case MonthLabelRole: {
      // The label test runs on the oldest-first index at, not on the row number.
      if (!showsMonthLabel(weeks_, at)) return QString();
      insights::HeatmapDay first = week.days[0];
      // Only the month of the week's first day is formatted with "MMM", with its day of month set
      // to 1.
      first.dayOfMonth = 1;
      return kit::qstr(DSDateFormat::withPattern(kit::utf8(intlLocale_), "MMM", first.day()));
    }
    case DaysRole: {
      QVariantList days;
      days.reserve(7);
      for (const insights::HeatmapDay& day : week.days) {
        days.append(QVariantMap{{QStringLiteral("dayKey"), day.dayKey()},
                                {QStringLiteral("level"), day.level},
                                {QStringLiteral("count"), day.count},
                                {QStringLiteral("isToday"), day.isToday},
                                {QStringLiteral("isFuture"), day.isFuture},
                                {QStringLiteral("label"), dayLabel(day)}});
      }
      return days;
    }
    case WeekKeyRole:
      // A week's key is the day key of its first day, for example 20250310.
      return week.days[0].dayKey();
    default:
      return {};
  }
}

QHash<int, QByteArray> HeatmapWeekModel::roleNames() const {
  return {{MonthLabelRole, "monthLabel"}, {DaysRole, "days"}, {WeekKeyRole, "weekKey"}};
}

void HeatmapWeekModel::setWeeks(std::vector<insights::HeatmapWeek> weeks, QString intlLocale) {
  // Equal weeks and an equal locale cause no reset and no signal.
  if (weeks == weeks_ && intlLocale == intlLocale_) return;
  const bool countChanges = weeks.size() != weeks_.size();
  beginResetModel();
  weeks_ = std::move(weeks);
  intlLocale_ = std::move(intlLocale);
  endResetModel();
  if (countChanges) emit countChanged();
}

void HeatmapWeekModel::setSelectedDayKey(int key) {
  // Setting the same key again emits nothing.
  if (key == selectedDayKey_) return;
  selectedDayKey_ = key;
  emit selectedDayKeyChanged();
}

// A linear scan over every shown day. The returned pointer points into weeks_ and stays valid only
// until the next setWeeks.
const insights::HeatmapDay* HeatmapWeekModel::dayFor(int dayKey) const {
  for (const insights::HeatmapWeek& week : weeks_)
    for (const insights::HeatmapDay& day : week.days)
      if (day.dayKey() == dayKey) return &day;
  return nullptr;
}

}  // namespace velmor::app
