// The insights' own tag scanner, stricter than the app's tag grammar: a tag
// is "#" or "＃" and a run of tag characters (no "." or "-" joiners), not
// after a tag character and not inside a link.
#pragma once

#include <unicode/utf16.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmor::insights {

// One tag of a dot: its key (lower case) and its written body, both UTF-8.
struct ScannedTag {
  std::string key;
  std::string display;
  friend bool operator==(const ScannedTag&, const ScannedTag&) = default;
};

// Letters, numbers, combining marks and "_", never a variation selector
// (U+FE00 to U+FE0F) nor the combining enclosing keycap (U+20E3).
bool isTagChar(char32_t c);
// Unique tags of one text in order of first appearance.
std::vector<ScannedTag> extractUniqueTags(std::string_view content);

// A link of a text, in UTF-16 units.
struct UrlRange {
  int32_t start;
  int32_t end;
};
std::vector<UrlRange> urlRanges(std::u16string_view text);
// Lower case with the root locale into `out` (ASCII without ICU).
void lowerInto(std::u16string_view body, std::u16string& out);
// UTF-8 to UTF-16 into a reused buffer (ill-formed bytes become U+FFFD).
void utf16Into(std::string_view utf8, std::u16string& out);

// Calls `each` with the body of every tag of the text, in order (repeats
// included).
template <class F>
void scanTagBodies(std::u16string_view text, F&& each) {
  if (text.size() < 2) return;
  if (text.find_first_of(u"#\uFF03") == std::u16string_view::npos) return;
  std::vector<UrlRange> urls;
  if (text.find(u"://") != std::u16string_view::npos || text.find(u"www.") != std::u16string_view::npos) {
    urls = urlRanges(text);
  }
  const auto inUrl = [&](std::size_t at) {
    for (const UrlRange& r : urls)
      if (static_cast<int32_t>(at) >= r.start && static_cast<int32_t>(at) < r.end) return true;
    return false;
  };
  const auto length = text.size();
  // The code point ending just before `at`.
  const auto before = [&](std::size_t at) -> char32_t {
    const char16_t last = text[at - 1];
    if (U16_IS_TRAIL(last) && at >= 2 && U16_IS_LEAD(text[at - 2])) return U16_GET_SUPPLEMENTARY(text[at - 2], last);
    return last;
  };
  std::size_t i = 0;
  while (i < length) {
    const char16_t c = text[i];
    if (c != u'#' && c != u'\uFF03') {
      ++i;
      continue;
    }
    if ((i > 0 && isTagChar(before(i))) || inUrl(i)) {
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < length) {
      char32_t cp = text[end];
      std::size_t width = 1;
      if (U16_IS_LEAD(text[end]) && end + 1 < length && U16_IS_TRAIL(text[end + 1])) {
        cp = U16_GET_SUPPLEMENTARY(text[end], text[end + 1]);
        width = 2;
      }
      if (!isTagChar(cp)) break;
      end += width;
    }
    if (end == i + 1) {
      ++i;
      continue;
    }
    each(text.substr(i + 1, end - i - 1));
    i = end;
  }
}

}  // namespace velmor::insights
