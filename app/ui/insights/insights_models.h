#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <vector>

#include "insights/insights_engine.h"

namespace velmor::app {

// A short list for a screen: one map per row, read by role name. Used for
// the ranked tags, the on-this-day dots and the dots of a day.
class InsightsRowModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by InsightsController")
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  InsightsRowModel(QList<QByteArray> roles, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  int count() const { return static_cast<int>(rows_.size()); }
  Q_INVOKABLE QVariantMap get(int row) const;
  void setRows(QList<QVariantMap> rows);

 signals:
  void countChanged();

 private:
  QList<QByteArray> roles_;
  QList<QVariantMap> rows_;
};

// The sizes of the heatmap for the width offered to it.
struct HeatmapGeometry {
  double cellSize = 0;
  double dotSize = 0;
  double height = 0;
  // The width left for the week columns.
  double columnsWidth = 0;

  static HeatmapGeometry forWidth(double width, int weekCount);
};

// The heatmap's weeks, newest first (row 0 is the week of today, drawn at the
// right edge). A week's seven cells are built when its column is asked for,
// so a long history costs no more than the visible columns.
class HeatmapWeekModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by InsightsController")
  Q_PROPERTY(int count READ count NOTIFY countChanged)
  Q_PROPERTY(int selectedDayKey READ selectedDayKey NOTIFY selectedDayKeyChanged)

 public:
  enum Role { MonthLabelRole = Qt::UserRole + 1, DaysRole, WeekKeyRole };
  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  int count() const { return static_cast<int>(weeks_.size()); }
  int selectedDayKey() const { return selectedDayKey_; }

  void setWeeks(std::vector<insights::HeatmapWeek> weeks, QString intlLocale);
  void setSelectedDayKey(int key);

  // The month label of the week at `index` (oldest first): the week's month
  // when it is the oldest week or its month differs from the week before.
  static bool showsMonthLabel(const std::vector<insights::HeatmapWeek>& weeks, std::size_t index);
  // The cell's accessibility text, "2025-03-05: 4".
  static QString dayLabel(const insights::HeatmapDay& day);

  // A day of the shown weeks by its key; none when absent.
  const insights::HeatmapDay* dayFor(int dayKey) const;

 signals:
  void countChanged();
  void selectedDayKeyChanged();

 private:
  std::vector<insights::HeatmapWeek> weeks_;  // oldest first, as the engine builds them
  QString intlLocale_;
  int selectedDayKey_ = 0;
};

// The heatmap's sizing rules for QML.
class HeatmapLayout : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;
  Q_INVOKABLE double cellSize(double width, int weekCount) const {
    return HeatmapGeometry::forWidth(width, weekCount).cellSize;
  }
  Q_INVOKABLE double dotSize(double width, int weekCount) const {
    return HeatmapGeometry::forWidth(width, weekCount).dotSize;
  }
  Q_INVOKABLE double height(double width, int weekCount) const {
    return HeatmapGeometry::forWidth(width, weekCount).height;
  }
};

}  // namespace velmor::app
