#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <memory>
#include <optional>
#include <string>

#include "insights/insights_engine.h"
#include "ui/insights/insights_models.h"
#include "velmor_data/memo.h"

namespace velmor::app {

class DSSheetRequest;

// The state of the insights screen: the shown snapshot of
// InsightsSnapshotProvider (tiles, heatmap, top tags, on-this-day dots, the
// year card), the selected heatmap day with its toast or day sheet, and the
// random revisit with "Shuffle another". It computes nothing itself but the
// random pick; it follows the snapshot and the active dots.
class InsightsController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* contextItem MEMBER contextItem_ NOTIFY contextItemChanged)
  Q_PROPERTY(velmor::app::HeatmapWeekModel* heatmap READ heatmap CONSTANT)
  Q_PROPERTY(velmor::app::InsightsRowModel* topTags READ topTags CONSTANT)
  Q_PROPERTY(velmor::app::InsightsRowModel* onThisDay READ onThisDay CONSTANT)
  Q_PROPERTY(velmor::app::InsightsRowModel* dayMemos READ dayMemos CONSTANT)
  Q_PROPERTY(QString totalDotsText READ totalDotsText NOTIFY snapshotChanged)
  Q_PROPERTY(QString activeDaysText READ activeDaysText NOTIFY snapshotChanged)
  Q_PROPERTY(int longestStreak READ longestStreak NOTIFY snapshotChanged)
  Q_PROPERTY(QString thisMonthText READ thisMonthText NOTIFY snapshotChanged)
  Q_PROPERTY(int reviewYear READ reviewYear NOTIFY snapshotChanged)
  Q_PROPERTY(QString reviewCountText READ reviewCountText NOTIFY snapshotChanged)
  Q_PROPERTY(bool reviewHasDots READ reviewHasDots NOTIFY snapshotChanged)
  Q_PROPERTY(int selectedDayKey READ selectedDayKey NOTIFY selectedDayKeyChanged)
  Q_PROPERTY(QString dayTitle READ dayTitle NOTIFY dayChanged)
  Q_PROPERTY(bool hasRandom READ hasRandom NOTIFY randomChanged)
  Q_PROPERTY(QString randomId READ randomId NOTIFY randomChanged)
  Q_PROPERTY(QString randomContent READ randomContent NOTIFY randomChanged)
  Q_PROPERTY(QString randomDate READ randomDate NOTIFY randomChanged)
  Q_PROPERTY(QString randomKey READ randomKey NOTIFY randomChanged)
  Q_PROPERTY(int shuffleCount READ shuffleCount NOTIFY randomChanged)

 public:
  explicit InsightsController(QObject* parent = nullptr);
  ~InsightsController() override;

  HeatmapWeekModel* heatmap() { return &heatmap_; }
  InsightsRowModel* topTags() { return &topTags_; }
  InsightsRowModel* onThisDay() { return &onThisDay_; }
  InsightsRowModel* dayMemos() { return &dayMemos_; }
  QString totalDotsText() const;
  QString activeDaysText() const;
  int longestStreak() const { return snapshot_->longestStreak; }
  QString thisMonthText() const;
  int reviewYear() const { return snapshot_->yearReview.year; }
  QString reviewCountText() const;
  bool reviewHasDots() const { return snapshot_->yearReview.totalDots > 0; }
  int selectedDayKey() const { return heatmap_.selectedDayKey(); }
  QString dayTitle() const { return dayTitle_; }
  bool hasRandom() const { return random_.has_value(); }
  QString randomId() const;
  QString randomContent() const;
  QString randomDate() const;
  QString randomKey() const;
  int shuffleCount() const { return shuffleCount_; }
  const insights::InsightsSnapshot& snapshot() const { return *snapshot_; }
  const std::optional<Memo>& randomMemo() const { return random_; }

  // A tapped heatmap day (never a future one): outlines it, then shows the
  // toast of an empty day or opens the day sheet.
  Q_INVOKABLE void selectDay(int dayKey);
  Q_INVOKABLE void shuffle();
  // The tag row at `row` opens the search for "#" and its written form.
  Q_INVOKABLE void openTag(int row);
  Q_INVOKABLE void openMemo(const QString& memoId);
  // The share composer with a data card of the snapshot's year.
  Q_INVOKABLE void openHeatmapCard();
  Q_INVOKABLE void openYearReviewCard();

  // The dot's creation year's distance from the snapshot's year, 1 to 99
  // (1 when the creation time cannot be read).
  static int yearsAgo(const Memo& memo, int currentYear);

 signals:
  void contextItemChanged();
  void snapshotChanged();
  void selectedDayKeyChanged();
  void dayChanged();
  void randomChanged();

 private:
  void refresh();
  void resolveRandom();
  void openDataCard(const QString& kind);
  QString grouped(std::int64_t value) const;
  std::string intlLocale() const;

  QPointer<QQuickItem> contextItem_;
  HeatmapWeekModel heatmap_;
  InsightsRowModel topTags_;
  InsightsRowModel onThisDay_;
  InsightsRowModel dayMemos_;
  std::shared_ptr<const insights::InsightsSnapshot> snapshot_;
  QString dayTitle_;
  std::optional<Memo> shuffledMemo_;
  std::optional<Memo> random_;
  int shuffleCount_ = 0;
  QPointer<DSSheetRequest> daySheet_;
};

}  // namespace velmor::app
