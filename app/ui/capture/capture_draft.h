#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <string>

#include "kit/timer_service.h"
#include "ui/capture/capture_text_keeper.h"

namespace velmor::app {

// Keeping of the capture sheet's text. Only a new dot without opener text
// touches the stored draft: it is restored on opening, stored 250 ms after
// the last change, cleared once the dot is stored, and kept or dropped by the
// answer to "Keep Draft" on closing. A sheet given a keeper (a shared text
// kept with its request) has its text kept there instead, at the same
// moments, and the keeper is told before the text is stored as a dot or
// kept as the draft. A change not yet stored is stored when the app quits,
// and when the sheet asks whether to keep the draft.
//
// "Keep Draft" on a sheet that did not start from the draft (an opener's
// text) never replaces a draft kept earlier: the draft then holds both, the
// earlier first, a blank line between, and a text it already ends with is
// not added again.
class CaptureDraft {
 public:
  static constexpr int kDraftDelayMs = 250;

  CaptureDraft(bool touchesDraft, std::shared_ptr<CaptureTextKeeper> keeper, TimerService& timers)
      : touches_(touchesDraft), keeper_(std::move(keeper)), timer_(timers) {}

  bool touches() const { return touches_; }
  // The stored draft (empty when none); read failures are printed.
  QString read() const;
  // The text changed: stored after the delay unless it changes again.
  void textChanged(const QString& text);
  // A change not yet stored is not stored.
  void cancelPending();
  // A change not yet stored is stored now (the app quits).
  void storePending();
  // The text is about to be stored as the new dot `id`.
  void saving(const QString& text, const std::string& id);
  // The dot is stored, or the text is empty: the draft goes.
  void clear();
  // The answer to "Keep Draft" for `text`.
  void resolve(bool keep, const QString& text);

  // Keeps an opener's text in the draft, beside what the draft holds, and
  // returns once it is written out (the opener's request ends after it).
  static void keepOpenerText(const QString& text);

 private:
  void store(const QString& text);

  bool touches_;
  std::shared_ptr<CaptureTextKeeper> keeper_;
  OneShotTimer timer_;
  std::optional<QString> pending_;
};

}  // namespace velmor::app
