/*
 * Turns touch, key and menu input on the past-dot carousel into property changes and animation
 * requests. press, dragBy and release or cancel run a gesture state whose first non-zero move
 * picks paging, which moves position, or revealing, which moves reveal. The view animates on
 * request and calls pageSettled when a page move ends, which advances the model one page and puts
 * position back at 0.
 */
#include "ui/home/carousel_pager.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

#include "ds/ds_haptics.h"
#include "ds/tokens.h"
#include "log/log.h"
#include "ui/views/dot_actions.h"

namespace velmor::app {

// Any release faster than kMinFlingVelocity onwards reaches the next page, even from 0.2; slower
// ones snap, so 0.6 goes to 1 and 0.4 to 0.
int CarouselMath::settlePage(double position, double velocity) {
  if (velocity > kMinFlingVelocity) return 1;
  return nearestPage(position);
}

// Time scales with the distance left, capped at a page: 0.6 to 1 takes lround(300 × 0.4) = 120 ms,
// and a settle where it already is takes 0.
int CarouselMath::settleMs(double from, double to) {
  return static_cast<int>(std::lround(kSettleMs * std::min(1.0, std::abs(to - from))));
}

void CarouselPager::setModel(PastIdeaQueueModel* model) {
  if (model_ == model) return;
  model_ = model;
  emit modelChanged();
}

void CarouselPager::setAnnotate(bool annotate) {
  if (annotate_ == annotate) return;
  annotate_ = annotate;
  // annotate_ is already set, so reveal is cut to the new width: turning annotation off at 260
  // leaves 240.
  setReveal(std::min(reveal_, revealWidth()));
  emit annotateChanged();
}

void CarouselPager::setPageWidth(double width) {
  if (pageWidth_ == width) return;
  pageWidth_ = width;
  emit pageWidthChanged();
}

void CarouselPager::setPosition(double position) {
  const double next = std::clamp(position, 0.0, 1.0);
  if (next == position_) return;
  position_ = next;
  if (model_) model_->setNextInView(position_ > 0);
  emit positionChanged();
}

void CarouselPager::setReveal(double reveal) {
  // Allows kOverDrag px past the buttons, so 0..312 with annotation on.
  const double next = std::clamp(reveal, 0.0, revealWidth() + CarouselMath::kOverDrag);
  if (next == reveal_) return;
  reveal_ = next;
  emit revealChanged();
}

double CarouselPager::frontOpacity() const { return std::clamp(1 - position_, 0.0, 1.0); }

void CarouselPager::setItemOpen(bool open) {
  if (model_) model_->setItemOpen(open);
}

void CarouselPager::press() {
  emit hold();
  gesture_ = Gesture::Undecided;
}

void CarouselPager::dragBy(double dx) {
  // A move with no press first starts the gesture itself.
  if (gesture_ == Gesture::None) press();
  if (gesture_ == Gesture::Undecided) {
    if (dx == 0) return;
    const bool open = model_ ? model_->itemOpen() : reveal_ > 0;
    // A right move with actions open is a reveal, so it slides them shut.
    gesture_ = (dx > 0 && !open) ? Gesture::Paging : Gesture::Revealing;
  }
  switch (gesture_) {
    case Gesture::Paging:
      if (dx < 0) {
        // Turned left: no paging for the rest of this gesture.
        gesture_ = Gesture::Cancelled;
        settleTo(CarouselMath::nearestPage(position_), 0);
        return;
      }
      // With pageWidth 300, a 30 px move adds 0.1; until a width is known, moves do nothing.
      if (pageWidth_ > 0) setPosition(position_ + dx / pageWidth_);
      return;
    case Gesture::Revealing:
      setReveal(reveal_ - dx);
      return;
    default:
      return;
  }
}

void CarouselPager::release(double velocity) {
  const Gesture was = gesture_;
  // Cleared first, so pageOn and showMenu accept input as soon as the settle starts.
  gesture_ = Gesture::None;
  switch (was) {
    case Gesture::Paging:
      settleTo(CarouselMath::settlePage(position_, velocity), velocity);
      return;
    case Gesture::Revealing: {
      // Opens past half the buttons: with width 272, 150 opens to 272 and 120 closes to 0.
      const bool open = reveal_ > revealWidth() / 2;
      emit animateReveal(open ? revealWidth() : 0, CarouselMath::kRevealMs);
      setItemOpen(open);
      return;
    }
    case Gesture::Cancelled:
      return;  // already settling
    default:
      // A hold let go: carry on to the nearest page.
      if (position_ != 0 && position_ != 1) settleTo(CarouselMath::nearestPage(position_), 0);
      return;
  }
}

void CarouselPager::cancel() {
  const Gesture was = gesture_;
  if (was == Gesture::None) return;  // the gesture already ended
  gesture_ = Gesture::None;
  if (was == Gesture::Revealing) {
    // Goes back to what the model records; without a model it closes.
    emit animateReveal(model_ && model_->itemOpen() ? revealWidth() : 0, CarouselMath::kRevealMs);
  } else if (position_ != 0 && position_ != 1) {
    settleTo(CarouselMath::nearestPage(position_), 0);
  }
}

void CarouselPager::settleTo(int page, double) {
  emit animatePosition(page, CarouselMath::settleMs(position_, page), false);
  // Already on the page, so its end is handled here at once.
  if (position_ == page) pageSettled();
}

void CarouselPager::pageSettled() {
  // Only a rest on the next page counts: the model moves one page on and position returns to 0.
  if (position_ < 1) return;
  if (model_) model_->pageChanged(model_->currentPage() + 1);
  setPosition(0);
}

void CarouselPager::tapCard(const QString& memoId) {
  if ((model_ && model_->itemOpen()) || reveal_ > 0) {
    closeActions();
    return;
  }
  emit openRequested(memoId);
}

void CarouselPager::pageOn() {
  if (gesture_ != Gesture::None) return;  // a finger holds the strip
  if ((model_ && model_->itemOpen()) || reveal_ > 0) {
    closeActions();
    return;
  }
  settleTo(1, 0);
}

void CarouselPager::showMenu(QQuickItem* context, bool pinned, const QString& memoId) {
  if (gesture_ != Gesture::None || memoId.isEmpty()) return;
  // The QPointer drops a choice made after the pager is gone.
  QPointer<CarouselPager> self = this;
  showDotActionMenu(context, DotActionPlace::Carousel, {.pinned = pinned, .canAnnotate = annotate_},
                    [self, memoId](DotAction action) {
                      if (self) self->trigger(static_cast<int>(action), memoId);
                    });
}

void CarouselPager::closeActions() {
  emit animateReveal(0, CarouselMath::kRevealMs);
  setItemOpen(false);
}

QVariantList CarouselPager::actions(bool pinned, const QVariant& palette) const {
  // Anything not a DSColors falls back to the current context colours.
  const DSColors colours = palette.canConvert<DSColors>() ? palette.value<DSColors>() : DSContext::current();
  return swipeButtons(DotActionPlace::Carousel, {.pinned = pinned, .canAnnotate = annotate_}, colours);
}

QColor CarouselPager::dateColour(const QVariant& palette) const {
  const DSColors colours = palette.canConvert<DSColors>() ? palette.value<DSColors>() : DSContext::current();
  return colours.isDark() ? colours.inkSecondary : QColor(0x72, 0x78, 0x80);
}

void CarouselPager::trigger(int action, const QString& memoId) {
  switch (static_cast<DotAction>(action)) {
    case DotAction::Delete:
      // The move to the next card plays no page haptic.
      if (model_) model_->beginDelete();
      closeActions();
      DSHaptics::light();
      emit deleteRequested(memoId);
      emit animatePosition(1, CarouselMath::kDeleteMoveMs, true);
      return;
    case DotAction::Share:
      emit shareRequested(memoId);
      closeActions();
      return;
    case DotAction::TogglePin:
      emit pinRequested(memoId);
      closeActions();
      return;
    case DotAction::Annotate:
      closeActions();
      emit annotateRequested(memoId);
      return;
    default:
      qCDebug(velmor::log::category("Carousel"), "unknown action %d", action);
  }
}

}  // namespace velmor::app
