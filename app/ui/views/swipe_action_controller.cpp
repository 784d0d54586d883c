/*
 * Slide arithmetic for a swipe row, and the per-card slide state it drives. Drags and animation
 * steps move the offset through setOffset, which clamps it to [0, maxExtent]. open() and close()
 * only emit animateTo, and the QML animation then writes the offset back step by step. Each
 * accepted change emits changed.
 */
#include "ui/views/swipe_action_controller.h"

#include <algorithm>
#include <cmath>

#include "ds/ds_haptics.h"

namespace velmor::app {

double SwipeMath::dragged(double offset, double dx, double maxExtent) {
  // The offset grows as the finger moves left, so dx is subtracted: offset 50 with dx -20 gives
  // 70.
  return std::clamp(offset - dx, 0.0, maxExtent);
}

bool SwipeMath::opensOnRelease(double offset, double velocity, double maxExtent) {
  // A fling faster than 300 px/s to the left opens even from offset 0.
  if (velocity < kFlingVelocity) return true;
  return offset > kOpenFraction * maxExtent;
}

double SwipeMath::revealOpacity(double offset, double maxExtent) {
  if (maxExtent <= 0) return 0;
  return std::clamp(offset / maxExtent, 0.0, 1.0);
}

int SwipeMath::durationMs(double from, double to, double maxExtent) {
  if (maxExtent <= 0) return 0;
  // With two actions maxExtent is 136, so going from 68 to 136 takes round(220 × 0.5) = 110 ms.
  return static_cast<int>(std::lround(kDurationMs * std::min(1.0, std::abs(to - from) / maxExtent)));
}

void SwipeActionController::setActionCount(int count) {
  if (count == actions_) return;
  actions_ = std::max(0, count);
  // The offset is clamped again so that a row that loses actions does not stay open past its new
  // extent.
  offset_ = std::clamp(offset_, 0.0, maxExtent());
  emit changed();
}

void SwipeActionController::setOffset(double offset) {
  const double next = std::clamp(offset, 0.0, maxExtent());
  if (next == offset_) return;
  offset_ = next;
  emit changed();
}

void SwipeActionController::dragBy(double dx) { setOffset(SwipeMath::dragged(offset_, dx, maxExtent())); }

void SwipeActionController::release(double velocity) {
  if (SwipeMath::opensOnRelease(offset_, velocity, maxExtent())) {
    open();
  } else {
    close();
  }
}

void SwipeActionController::open() {
  DSHaptics::light();
  emit animateTo(maxExtent(), SwipeMath::durationMs(offset_, maxExtent(), maxExtent()));
}

void SwipeActionController::close() { emit animateTo(0, SwipeMath::durationMs(offset_, 0, maxExtent())); }

bool SwipeActionController::tapCard() {
  if (!cardBlocked()) return false;
  close();
  return true;
}

}  // namespace velmor::app
