#pragma once

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <cstddef>
#include <memory>
#include <string_view>

namespace velmor::dropquill {

// ICU's break iterator of user-perceived characters (extended grapheme
// clusters) over UTF-8 text, read in place; one iterator for any number of
// texts in turn.
class CharacterBreaks {
 public:
  // Reads `utf8` from now on (it must stay as it is while it is read);
  // false when ICU fails.
  bool reset(std::string_view utf8);
  // The iterator over the text last reset to.
  icu::BreakIterator& iterator() { return *it_; }
  // The characters of that text.
  std::size_t count();

 private:
  std::unique_ptr<UText, decltype(&utext_close)> text_{nullptr, &utext_close};
  std::unique_ptr<icu::BreakIterator> it_;
};

}  // namespace velmor::dropquill
