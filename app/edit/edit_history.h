#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "edit/text_buffer.h"

namespace velmor::edit {

// How an edit was made, which decides whether it joins the edit before it in
// one step of undo: keys typed one after another are one step, as are
// Backspace or Delete held down; a paste, a cut, a drop or a text put in
// whole is a step of its own.
enum class EditKind { Typing, Erasing, Whole };

// Where an undo or a redo leaves the text: the range the step put in (empty
// where it only took text out), for the editor to place its caret behind or
// to select.
struct EditRange {
  std::size_t start = 0;
  std::size_t end = 0;
  bool operator==(const EditRange&) const = default;
};

// The undo and redo steps of one editor's text. Each step keeps only the
// text that is not in the buffer now (what the edit took out while it is
// done, what it put in while it is undone), so a 16 MiB paste costs its
// text once, in the buffer, until it is undone.
class EditHistory {
 public:
  // `maxKeptUnits`: the text the steps may keep in all, in UTF-16 units; the
  // oldest steps go beyond it, never the newest.
  explicit EditHistory(std::size_t maxKeptUnits = kDefaultMaxKeptUnits) : maxKeptUnits_(maxKeptUnits) {}

  // 48 Mi units: three texts of the largest a dot holds, as pastes and cuts.
  static constexpr std::size_t kDefaultMaxKeptUnits = std::size_t{48} << 20;

  // Replaces `length` units from `from` in `buffer` with `with` and keeps the
  // step (the redo steps go).
  void replace(TextBuffer& buffer, std::size_t from, std::size_t length, std::u16string_view with, EditKind kind);

  // The next edit starts a step of its own (the caret was moved, the editor
  // lost focus, a word ended).
  void seal() { joinable_ = false; }

  bool canUndo() const { return done_ > 0; }
  bool canRedo() const { return done_ < steps_.size(); }
  std::optional<EditRange> undo(TextBuffer& buffer);
  std::optional<EditRange> redo(TextBuffer& buffer);

  // Forgets every step (a text put in as a new start, not as an edit).
  void clear();

  std::size_t keptUnits() const { return keptUnits_; }

 private:
  struct Step {
    std::size_t position = 0;
    std::size_t insertedLength = 0;
    std::size_t removedLength = 0;
    // The text not in the buffer: the removed text while the step is done,
    // the inserted text while it is undone.
    std::u16string away;
    EditKind kind = EditKind::Whole;
  };

  bool joins(const Step& last, std::size_t from, std::size_t length, std::size_t insertLength, EditKind kind) const;
  void dropRedo();
  void trim();

  std::deque<Step> steps_;
  std::size_t done_ = 0;
  std::size_t keptUnits_ = 0;
  std::size_t maxKeptUnits_;
  bool joinable_ = false;
};

}  // namespace velmor::edit
