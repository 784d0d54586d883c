#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmor::edit {

// The UTF-16 text of an editor, in one block with a gap at the place of the
// last edit. An edit moves the gap to its place (a copy of the text between
// the two places) and then costs what it inserts: typing anywhere in a
// 16 MiB text moves nothing after the first key, where a string would move
// everything behind the caret at every key.
class TextBuffer {
 public:
  TextBuffer() = default;
  explicit TextBuffer(std::u16string_view text);

  std::size_t size() const { return data_.size() - gapLength(); }
  bool empty() const { return size() == 0; }
  char16_t at(std::size_t index) const;

  // The units from `from` on, at most `length` of them (both clamped to the
  // text).
  std::u16string text(std::size_t from, std::size_t length) const;
  std::u16string text() const { return text(0, size()); }

  // Replaces `length` units from `from` (both clamped to the text) with
  // `with`, and returns the units it took out.
  std::u16string replace(std::size_t from, std::size_t length, std::u16string_view with);

  // The memory the buffer holds, in UTF-16 units (the text and its gap).
  std::size_t capacity() const { return data_.size(); }

 private:
  std::size_t gapLength() const { return gapEnd_ - gapStart_; }
  void moveGapTo(std::size_t position);
  void growGapTo(std::size_t length);

  std::vector<char16_t> data_;
  std::size_t gapStart_ = 0;
  std::size_t gapEnd_ = 0;
};

}  // namespace velmor::edit
