/*
 * Records each replacement of an editor's text as a Step in a deque, with done_ splitting the done
 * steps (before it) from the undone ones. replace clamps the range, drops the redo steps, then
 * either extends the last step for a run of typing or erasing or adds a new one. undo and redo
 * swap a step's away text with the text the buffer holds at its place. keptUnits_ is the sum of
 * every away text, and trim drops the oldest steps once it passes the bound.
 */
#include "edit/edit_history.h"

namespace velmor::edit {

namespace {

// A typed line break ends the word it follows: the next key starts a new step.
bool endsStep(std::u16string_view typed) { return typed.find(u'\n') != std::u16string_view::npos; }

}  // namespace

// Typing joins when it lands where the last insert ended: a key at 5 after a step at 4 that put in
// 1 unit. Erasing joins for Backspace (from 2, length 1 against a step at 3) or for Delete at the
// same position.
bool EditHistory::joins(const Step& last, std::size_t from, std::size_t length, std::size_t insertLength,
                        EditKind kind) const {
  if (!joinable_ || kind != last.kind) return false;
  if (kind == EditKind::Typing) {
    // A key typed right behind the keys before it, replacing nothing.
    return length == 0 && from == last.position + last.insertedLength;
  }
  if (kind == EditKind::Erasing) {
    // Backspace right before what was erased, or Delete at the same place.
    return insertLength == 0 && last.insertedLength == 0 && (from + length == last.position || from == last.position);
  }
  return false;
}

void EditHistory::replace(TextBuffer& buffer, std::size_t from, std::size_t length, std::u16string_view with,
                          EditKind kind) {
  // The range is clamped as the buffer clamps it, so the step records the range that was actually
  // replaced.
  from = std::min(from, buffer.size());
  length = std::min(length, buffer.size() - from);
  // An edit that changes nothing keeps the redo steps and the joining state as they were.
  if (length == 0 && with.empty()) return;
  dropRedo();
  // After dropRedo every step is done, so steps_.back() is the last done step.
  const bool join = done_ > 0 && joins(steps_.back(), from, length, with.size(), kind);
  std::u16string removed = buffer.replace(from, length, with);
  keptUnits_ += removed.size();
  if (join) {
    Step& last = steps_.back();
    if (kind == EditKind::Typing) {
      last.insertedLength += with.size();
    } else if (from == last.position) {
      last.away += removed;
      last.removedLength += removed.size();
    } else {
      last.away.insert(0, removed);
      last.removedLength += removed.size();
      last.position = from;
    }
  } else {
    steps_.push_back(Step{from, with.size(), removed.size(), std::move(removed), kind});
    ++done_;
  }
  // A Whole edit, or one that typed a line break, makes the next edit a step of its own.
  joinable_ = kind != EditKind::Whole && !endsStep(with);
  trim();
}

std::optional<EditRange> EditHistory::undo(TextBuffer& buffer) {
  if (!canUndo()) return std::nullopt;
  joinable_ = false;
  Step& step = steps_[--done_];
  // The step's inserted text is swapped for its removed text, and what the buffer gives back
  // becomes the new away text.
  std::u16string inserted = buffer.replace(step.position, step.insertedLength, step.away);
  keptUnits_ += inserted.size();
  keptUnits_ -= step.away.size();
  step.away = std::move(inserted);
  // The range covers the restored removed text, empty when the step only inserted.
  return EditRange{step.position, step.position + step.removedLength};
}

std::optional<EditRange> EditHistory::redo(TextBuffer& buffer) {
  if (!canRedo()) return std::nullopt;
  joinable_ = false;
  Step& step = steps_[done_++];
  std::u16string removed = buffer.replace(step.position, step.removedLength, step.away);
  keptUnits_ += removed.size();
  keptUnits_ -= step.away.size();
  step.away = std::move(removed);
  return EditRange{step.position, step.position + step.insertedLength};
}

void EditHistory::clear() {
  steps_.clear();
  done_ = 0;
  keptUnits_ = 0;
  joinable_ = false;
}

void EditHistory::dropRedo() {
  while (steps_.size() > done_) {
    keptUnits_ -= steps_.back().away.size();
    steps_.pop_back();
  }
}

void EditHistory::trim() {
  // done_ > 1 keeps the newest step even above the bound, so the last edit can always be undone.
  while (keptUnits_ > maxKeptUnits_ && done_ > 1) {
    keptUnits_ -= steps_.front().away.size();
    steps_.pop_front();
    --done_;
  }
}

}  // namespace velmor::edit
