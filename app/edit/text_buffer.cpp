/*
 * Holds an editor's UTF-16 text in one vector: the text before the gap at [0, gapStart_), the gap,
 * and the rest at [gapEnd_, end). replace moves the gap to the edit, takes the removed units into
 * the gap by advancing gapEnd_, grows the vector when the insert does not fit, then writes the
 * insert at gapStart_. Reads map each logical index past the gap by adding the gap's length.
 */
#include "edit/text_buffer.h"

#include <algorithm>
#include <cstring>

namespace velmor::edit {

namespace {

// What a gap grows by beyond what an edit needs: room for the keys that
// follow, and for a text that grows by pastes, an eighth of what it holds.
std::size_t spareFor(std::size_t textLength) { return std::max<std::size_t>(4096, textLength / 8); }

}  // namespace

TextBuffer::TextBuffer(std::u16string_view text) : data_(text.begin(), text.end()) {
  // The gap starts empty at the end, so the first insert grows the vector.
  gapStart_ = gapEnd_ = data_.size();
}

char16_t TextBuffer::at(std::size_t index) const {
  // Indexes from the gap start on lie gapLength() units further along in the vector.
  return index < gapStart_ ? data_[index] : data_[index + gapLength()];
}

std::u16string TextBuffer::text(std::size_t from, std::size_t length) const {
  from = std::min(from, size());
  length = std::min(length, size() - from);
  std::u16string out;
  out.reserve(length);
  const std::size_t end = from + length;
  // The part before the gap, cut off at gapStart_ where the range runs past it.
  if (from < gapStart_) out.append(data_.data() + from, std::min(end, gapStart_) - from);
  if (end > gapStart_) {
    const std::size_t start = std::max(from, gapStart_);
    out.append(data_.data() + start + gapLength(), end - start);
  }
  return out;
}

std::u16string TextBuffer::replace(std::size_t from, std::size_t length, std::u16string_view with) {
  from = std::min(from, size());
  length = std::min(length, size() - from);
  moveGapTo(from);
  // After the move, the units to remove are the first `length` ones behind the gap; advancing
  // gapEnd_ joins them to the gap.
  std::u16string removed(data_.data() + gapEnd_, length);
  gapEnd_ += length;
  if (with.size() > gapLength()) growGapTo(with.size());
  std::copy(with.begin(), with.end(), data_.begin() + static_cast<std::ptrdiff_t>(gapStart_));
  gapStart_ += with.size();
  return removed;
}

void TextBuffer::moveGapTo(std::size_t position) {
  char16_t* base = data_.data();
  if (position < gapStart_) {
    const std::size_t count = gapStart_ - position;
    // Moving left, the units between `position` and the gap shift to the gap's far end; the two
    // ranges can overlap, hence memmove.
    std::memmove(base + gapEnd_ - count, base + position, count * sizeof(char16_t));
    gapStart_ -= count;
    gapEnd_ -= count;
  } else if (position > gapStart_) {
    const std::size_t count = position - gapStart_;
    std::memmove(base + gapStart_, base + gapEnd_, count * sizeof(char16_t));
    gapStart_ += count;
    gapEnd_ += count;
  }
}

void TextBuffer::growGapTo(std::size_t length) {
  const std::size_t tail = data_.size() - gapEnd_;
  // Putting 10000 units into a 10-unit text gives a gap of 10000 + max(4096, 10010 / 8) = 14096.
  const std::size_t newGap = length + spareFor(size() + length);
  std::vector<char16_t> grown(size() + newGap);
  std::copy(data_.begin(), data_.begin() + static_cast<std::ptrdiff_t>(gapStart_), grown.begin());
  // The text behind the gap goes to the end of the new block, and the text before it keeps its
  // place, so gapStart_ is unchanged.
  std::copy(data_.end() - static_cast<std::ptrdiff_t>(tail), data_.end(),
            grown.end() - static_cast<std::ptrdiff_t>(tail));
  data_ = std::move(grown);
  gapEnd_ = gapStart_ + newGap;
}

}  // namespace velmor::edit
