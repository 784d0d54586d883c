/*
 * Implements the two UTF-16 helpers: lower case through an ICU UnicodeString with the root locale,
 * and trimming that steps by code point, so surrogate pairs are read whole when testing for white
 * space.
 */
#include "connect/text16.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include "base/unicode_text.h"

namespace velmor::connect {

std::u16string lowerRoot(std::u16string_view text) {
  icu::UnicodeString s(text.data(), static_cast<std::int32_t>(text.size()));
  // The root locale keeps results independent of the UI language; for example U+0130 becomes "i"
  // plus a combining dot.
  s.toLower(icu::Locale::getRoot());
  return std::u16string(s.getBuffer(), static_cast<std::size_t>(s.length()));
}

std::u16string trim16(std::u16string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end) {
    std::size_t next = begin;
    UChar32 c;
    // U16_NEXT reads one code point and moves next past it; begin advances only over white space.
    U16_NEXT(text.data(), next, end, c);
    if (!isUnicodeSpace(static_cast<char32_t>(c))) break;
    begin = next;
  }
  while (end > begin) {
    std::size_t prev = end;
    UChar32 c;
    // U16_PREV steps back one code point without crossing begin; a text of all spaces ends with
    // begin equal to end and gives an empty string.
    U16_PREV(text.data(), begin, prev, c);
    if (!isUnicodeSpace(static_cast<char32_t>(c))) break;
    end = prev;
  }
  return std::u16string(text.substr(begin, end - begin));
}

}  // namespace velmor::connect
