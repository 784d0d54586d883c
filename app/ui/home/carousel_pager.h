#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>

#include "ui/home/past_idea_queue_model.h"

namespace velmor::app {

// The arithmetic of the carousel's drag.
struct CarouselMath {
  // Below this release speed (px/s, onwards) a drag is a hold, not a fling.
  static constexpr double kMinFlingVelocity = 50;
  static constexpr double kOverDrag = 50 * 0.8;  // past the buttons, damped
  static constexpr int kSettleMs = 300;          // a whole page
  static constexpr int kDeleteMoveMs = 400;
  static constexpr int kRevealMs = 200;

  static double buttonWidth(bool annotate) { return annotate ? 68 : 80; }
  static double revealWidth(bool annotate) { return buttonWidth(annotate) * (annotate ? 4 : 3); }
  // The page nearest to `position` (0 the page on screen, 1 the next one).
  static int nearestPage(double position) { return position >= 0.5 ? 1 : 0; }
  // Where a page drag released at `position` with `velocity` (px/s, positive
  // onwards) comes to rest: a fling carries it to the next page, otherwise it
  // snaps to the nearest.
  static int settlePage(double position, double velocity);
  static int settleMs(double from, double to);
};

// The drag of the past-dot carousel. A drag whose first move goes right pages
// on (unless a card's actions are open); one whose first move goes left
// slides the front card to reveal its actions. A paging drag that turns left
// is cancelled: the strip settles on its nearest page and the rest of the
// gesture pages nothing. The view animates `position` and `reveal` on
// request and reports the end of a page animation with pageSettled().
class CarouselPager : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(velmor::app::PastIdeaQueueModel* model READ model WRITE setModel NOTIFY modelChanged)
  Q_PROPERTY(bool annotate READ annotate WRITE setAnnotate NOTIFY annotateChanged)
  Q_PROPERTY(double pageWidth READ pageWidth WRITE setPageWidth NOTIFY pageWidthChanged)
  // 0 the page on screen, 1 the next one; fractional while moving.
  Q_PROPERTY(double position READ position WRITE setPosition NOTIFY positionChanged)
  // How far the front card is slid left, in px.
  Q_PROPERTY(double reveal READ reveal WRITE setReveal NOTIFY revealChanged)
  Q_PROPERTY(double buttonWidth READ buttonWidth NOTIFY annotateChanged)
  Q_PROPERTY(double revealWidth READ revealWidth NOTIFY annotateChanged)
  Q_PROPERTY(bool actionsShown READ actionsShown NOTIFY revealChanged)
  // The front card fades out while it is dragged away.
  Q_PROPERTY(double frontOpacity READ frontOpacity NOTIFY positionChanged)

 public:
  enum class Gesture { None, Undecided, Paging, Cancelled, Revealing };
  explicit CarouselPager(QObject* parent = nullptr) : QObject(parent) {}

  PastIdeaQueueModel* model() const { return model_; }
  void setModel(PastIdeaQueueModel* model);
  bool annotate() const { return annotate_; }
  void setAnnotate(bool annotate);
  double pageWidth() const { return pageWidth_; }
  void setPageWidth(double width);
  double position() const { return position_; }
  void setPosition(double position);
  double reveal() const { return reveal_; }
  void setReveal(double reveal);
  double buttonWidth() const { return CarouselMath::buttonWidth(annotate_); }
  double revealWidth() const { return CarouselMath::revealWidth(annotate_); }
  bool actionsShown() const { return reveal_ > 0; }
  double frontOpacity() const;
  Gesture gesture() const { return gesture_; }

  // Touch down: holds the strip and the card where they are.
  Q_INVOKABLE void press();
  // A move of the finger by dx px (positive to the right).
  Q_INVOKABLE void dragBy(double dx);
  // The finger lifted with this horizontal velocity (px/s).
  Q_INVOKABLE void release(double velocity);
  Q_INVOKABLE void cancel();
  // The page animation came to rest.
  Q_INVOKABLE void pageSettled();
  // A tap on the front card: closes open actions, or opens the dot.
  Q_INVOKABLE void tapCard(const QString& memoId);
  Q_INVOKABLE void closeActions();

  // The buttons for a dot, left to right (DotActionPlace::Carousel), as maps
  // {action, name, svg, label, circleColor, iconColor, iconOffsetY},
  // coloured from `palette` (a DSColors).
  Q_INVOKABLE QVariantList actions(bool pinned, const QVariant& palette) const;
  // The date line's colour: inkSecondary in the dark palette, a fixed grey
  // in the light one.
  Q_INVOKABLE QColor dateColour(const QVariant& palette) const;
  // A button was tapped on the card of `memoId`; `action` is a DotAction.
  Q_INVOKABLE void trigger(int action, const QString& memoId);
  // A right-click on the front card: the context menu with its buttons.
  Q_INVOKABLE void showMenu(QQuickItem* context, bool pinned, const QString& memoId);
  // The Right key: pages on to the next dot, as a drag to the right does
  // (open actions close instead).
  Q_INVOKABLE void pageOn();

 signals:
  void modelChanged();
  void annotateChanged();
  void pageWidthChanged();
  void positionChanged();
  void revealChanged();
  // Animate `position` to `target` (ease-in when `easeIn`, else ease-out).
  void animatePosition(double target, int durationMs, bool easeIn);
  void animateReveal(double target, int durationMs);
  // Stop both animations: the finger holds the strip.
  void hold();

  void openRequested(const QString& memoId);
  void shareRequested(const QString& memoId);
  void deleteRequested(const QString& memoId);
  void pinRequested(const QString& memoId);
  void annotateRequested(const QString& memoId);

 private:
  void settleTo(int page, double velocity);
  void setItemOpen(bool open);

  QPointer<PastIdeaQueueModel> model_;
  bool annotate_ = true;
  double pageWidth_ = 0;
  double position_ = 0;
  double reveal_ = 0;
  Gesture gesture_ = Gesture::None;
};

}  // namespace velmor::app
