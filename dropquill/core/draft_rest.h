#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A shared draft longer than the share window's editor lays out at once is
// split in two: the editor holds its start, and the rest follows it as it
// was shared, shown by its size and saved after whatever the editor then
// holds. Texts are UTF-8.
namespace velmor::dropquill {

// The longest draft the editor holds whole, in UTF-8 bytes. Qt Quick's
// TextEdit lays out and draws its whole text on the window thread whenever
// the text is set, and lays a paragraph out again at every key typed into
// it, in a time that grows with the paragraph (about 10 ms a key for this
// much in one paragraph or in Chinese without spaces, 25 ms for twice as
// much, 50 ms for four times).
inline constexpr std::size_t kEditorWholeBytes = 32 * 1024;
// About how much of a longer draft the editor holds: a key in it takes
// about 5 ms, and it fills many screens.
inline constexpr std::size_t kEditorStartBytes = 16 * 1024;

// Where the editor's part of `draft` ends: at the draft's end when it is at
// most `whole` bytes long; else before the last line break within the first
// `start` bytes, else before the last space or tab there (either only in
// the second half of that stretch), else at the last boundary between two
// user-perceived characters at or before `start`.
std::size_t editorCut(std::string_view draft, std::size_t whole = kEditorWholeBytes,
                      std::size_t start = kEditorStartBytes);

// The rest of a split draft. Its characters are counted once, when it is
// made: from a point near its start on (the first place after which no
// character depends on what comes before it, whatever the editor's text
// ends in), so that counting the whole draft looks at the editor's text and
// the few characters before that point only. A rest without such a point
// (one long joined character, marks or indicators only) is counted again
// only for a new kind of last character of the editor's text.
class DraftRest {
 public:
  DraftRest() = default;
  explicit DraftRest(std::string bytes);

  const std::string& bytes() const { return bytes_; }
  bool empty() const { return bytes_.empty(); }

  // The user-perceived characters of the rest, white space at its end aside.
  std::size_t characterCount() const { return ownCount_; }
  // The user-perceived characters of `start` followed by the rest, trimmed
  // of white space at both ends: characterCount(start + rest).
  std::size_t characterCountAfter(std::string_view start) const;
  // Whether `start` followed by the rest is blank.
  bool blankAfter(std::string_view start) const;

 private:
  static constexpr std::size_t kAfterLastKinds = 16;

  std::size_t countWithoutPoint(std::string_view start) const;

  std::string bytes_;
  std::size_t independent_ = 0;  // bytes_[independent_..) counts alike after any start
  std::size_t counted_ = 0;      // its characters, trimmed at its end
  std::size_t ownCount_ = 0;
  bool blank_ = true;  // all of it is white space
  // Without a point: the characters of a last character of the editor's
  // text and the rest trimmed at its end, by kind of that character; and
  // of the rest alone, trimmed.
  mutable std::vector<std::pair<std::string, std::size_t>> afterLast_;
  mutable std::optional<std::size_t> alone_;
};

}  // namespace velmor::dropquill
