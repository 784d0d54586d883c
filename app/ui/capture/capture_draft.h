#pragma once

#include <QString>

#include "kit/timer_service.h"

namespace velmor::app {

// Draft keeping of the capture sheet. Only a new dot without opener text
// touches the stored draft: it is restored on opening, stored 250 ms after
// the last change, cleared once the dot is stored, and kept or dropped by the
// answer to "Keep Draft" on closing.
class CaptureDraft {
 public:
  static constexpr int kDraftDelayMs = 250;

  CaptureDraft(bool touchesDraft, TimerService& timers) : touches_(touchesDraft), timer_(timers) {}

  bool touches() const { return touches_; }
  // The stored draft (empty when none); read failures are printed.
  QString read() const;
  // The text changed: stored after the delay unless it changes again.
  void textChanged(const QString& text);
  // A change not yet stored is not stored.
  void cancelPending() { timer_.cancel(); }
  // The dot is stored, or the text is empty: the draft goes.
  void clear();
  // The answer to "Keep Draft" for `text`. An opener's text is kept only
  // where it replaces no draft.
  void resolve(bool keep, const QString& text);

 private:
  bool touches_;
  OneShotTimer timer_;
};

}  // namespace velmor::app
