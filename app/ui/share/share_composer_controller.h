#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "insights/insights_engine.h"
#include "share/share_options.h"
#include "velmor_data/memo.h"

namespace velmor::app {

class EffectiveAnnotationsOfProvider;

// The sheet that shows the photo-access guide (routes::sheet).
inline const QString kSharePermissionSheet = QStringLiteral("SharePermissionSheet");

// The state of the share composer: the card's kind, dot and year, the
// options the user sets, what the card shows (texts, colours, sizes) and the
// Share and Save flows.
class ShareComposerController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // Inputs from the route.
  Q_PROPERTY(QString memoId READ memoId WRITE setMemoId NOTIFY inputChanged)
  // The route names the kind ("memo", "heatmap", "yearReview"); the view reads cardKind.
  Q_PROPERTY(QString kind READ kindName WRITE setKindName NOTIFY inputChanged)
  Q_PROPERTY(CardKind cardKind READ cardKind NOTIFY inputChanged)
  Q_PROPERTY(int year READ year WRITE setYear NOTIFY inputChanged)
  Q_PROPERTY(QQuickItem* contextItem MEMBER contextItem_ NOTIFY inputChanged)
  // Options.
  Q_PROPERTY(int templateIndex READ templateIndex NOTIFY changed)
  Q_PROPERTY(int ratioIndex READ ratioIndex NOTIFY changed)
  Q_PROPERTY(bool showDate READ showDate NOTIFY changed)
  Q_PROPERTY(bool showTags READ showTags NOTIFY changed)
  Q_PROPERTY(bool showWatermark READ showWatermark NOTIFY changed)
  Q_PROPERTY(bool darkDataCard READ darkDataCard NOTIFY changed)
  Q_PROPERTY(bool showAnnotations READ showAnnotations NOTIFY changed)
  Q_PROPERTY(bool annotationsAvailable READ annotationsAvailable NOTIFY changed)
  Q_PROPERTY(bool isMemoCard READ isMemoCard NOTIFY changed)
  Q_PROPERTY(QVariantList templates READ templates NOTIFY changed)
  Q_PROPERTY(QStringList ratioLabels READ ratioLabels CONSTANT)
  Q_PROPERTY(QVariantList years READ years NOTIFY changed)
  Q_PROPERTY(int selectedYear READ selectedYear NOTIFY changed)
  // The page.
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString filePrefix READ filePrefix NOTIFY changed)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
  // The card.
  Q_PROPERTY(double cardWidth READ cardWidth NOTIFY changed)
  Q_PROPERTY(double cardHeight READ cardHeight NOTIFY changed)
  Q_PROPERTY(QVariantMap memoCard READ memoCard NOTIFY changed)
  Q_PROPERTY(QVariantMap dataCard READ dataCard NOTIFY changed)

 public:
  enum class CardKind { Memo, Heatmap, YearReview };
  Q_ENUM(CardKind)

  explicit ShareComposerController(QObject* parent = nullptr);
  ~ShareComposerController() override;

  const QString& memoId() const { return memoId_; }
  void setMemoId(const QString& id);
  QString kindName() const;
  void setKindName(const QString& kind);
  CardKind cardKind() const;
  int year() const { return year_; }
  void setYear(int year);

  const share::ShareOptions& options() const { return options_; }
  int templateIndex() const { return static_cast<int>(options_.templ); }
  int ratioIndex() const { return static_cast<int>(options_.ratio); }
  bool showDate() const { return options_.showDate; }
  bool showTags() const { return options_.showTags; }
  bool showWatermark() const { return options_.showWatermark; }
  bool darkDataCard() const { return options_.darkDataCard; }
  bool showAnnotations() const { return options_.showAnnotations; }
  bool annotationsAvailable() const { return !annotations_.empty(); }
  bool isMemoCard() const { return kind_ == share::ShareCardKind::memo; }
  QVariantList templates() const;
  QStringList ratioLabels() const;
  QVariantList years() const;
  int selectedYear() const { return selectedYear_; }
  QString title() const;
  QString filePrefix() const;
  bool busy() const { return busy_; }
  double cardWidth() const { return share::logicalSize(options_.ratio).width; }
  double cardHeight() const { return share::logicalSize(options_.ratio).height; }
  const QVariantMap& memoCard() const { return memoCard_; }
  const QVariantMap& dataCard() const { return dataCard_; }

  // Controls (each rebuilds the card at once).
  Q_INVOKABLE void selectTemplate(int index);
  Q_INVOKABLE void selectRatio(int index);
  Q_INVOKABLE void toggleDate();
  Q_INVOKABLE void toggleTags();
  Q_INVOKABLE void toggleAnnotations();
  Q_INVOKABLE void toggleWatermark();
  Q_INVOKABLE void selectYear(int year);
  Q_INVOKABLE void setDarkDataCard(bool dark);

  // Share: capture `card`, open the share sheet anchored at `shareButton`.
  Q_INVOKABLE void share(QQuickItem* card, QQuickItem* shareButton);
  // Save: capture `card`, save it to the photo library.
  Q_INVOKABLE void save(QQuickItem* card);
  // The flows themselves (tests await them).
  QCoro::Task<void> handleSystemShare(QPointer<QQuickItem> card, QPointer<QQuickItem> shareButton);
  QCoro::Task<void> handleSaveToGallery(QPointer<QQuickItem> card);

 signals:
  void inputChanged();
  void changed();
  void busyChanged();

 private:
  void changeOptions(const share::ShareOptions::Changes& changes, bool selection);
  void rebuild();
  void buildMemoCard();
  void buildDataCard();
  std::int64_t nowMicros() const;
  void setBusy(bool busy);
  void watchThread(const std::string& rootId);
  std::optional<Memo> pageMemo() const;

  QString memoId_;
  share::ShareCardKind kind_ = share::ShareCardKind::memo;
  int year_ = 0;
  QPointer<QQuickItem> contextItem_;
  share::ShareOptions options_;
  int selectedYear_ = 0;
  bool busy_ = false;
  std::vector<Memo> annotations_;  // available annotations of the thread
  std::shared_ptr<EffectiveAnnotationsOfProvider> thread_;
  std::string threadId_;
  QVariantMap memoCard_;
  QVariantMap dataCard_;
  std::vector<int> years_;
  // The statistics, kept per list generation, date and year: an option
  // change rebuilds the card without going over all dots again.
  int generation_ = 0;
  struct StatsCache {
    int generation = -1;
    bool overDots = false;  // false: built over no dots (a memo card's)
    int dayKey = 0;
    int year = 0;
    std::optional<insights::InsightsSnapshot> snapshot;
    std::optional<insights::YearReviewSummary> review;
    std::vector<insights::HeatmapWeek> weeks;
  } cache_;
};

}  // namespace velmor::app
