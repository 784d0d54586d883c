#include "connect/text16.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include "base/unicode_text.h"

namespace velmor::connect {

std::u16string toUtf16(std::string_view utf8) {
  const icu::UnicodeString s = icu::UnicodeString::fromUTF8(
      icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
  return std::u16string(s.getBuffer(), static_cast<std::size_t>(s.length()));
}

std::string toUtf8(std::u16string_view utf16) {
  std::string out;
  icu::UnicodeString(false, utf16.data(), static_cast<std::int32_t>(utf16.size()))
      .toUTF8String(out);
  return out;
}

std::u16string lowerRoot(std::u16string_view text) {
  icu::UnicodeString s(text.data(), static_cast<std::int32_t>(text.size()));
  s.toLower(icu::Locale::getRoot());
  return std::u16string(s.getBuffer(), static_cast<std::size_t>(s.length()));
}

bool isEcmaSpace(char16_t u) {
  switch (u) {
    case u'\t': case u'\n': case u'\v': case u'\f': case u'\r': case u' ':
    case u'\u00A0': case u'\u1680': case u'\u2028': case u'\u2029': case u'\u202F':
    case u'\u205F': case u'\u3000': case u'\uFEFF':
      return true;
    default:
      return u >= u'\u2000' && u <= u'\u200A';
  }
}

std::u16string trim16(std::u16string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end) {
    std::size_t next = begin;
    UChar32 c;
    U16_NEXT(text.data(), next, end, c);
    if (!isUnicodeSpace(static_cast<char32_t>(c))) break;
    begin = next;
  }
  while (end > begin) {
    std::size_t prev = end;
    UChar32 c;
    U16_PREV(text.data(), begin, prev, c);
    if (!isUnicodeSpace(static_cast<char32_t>(c))) break;
    end = prev;
  }
  return std::u16string(text.substr(begin, end - begin));
}

}  // namespace velmor::connect
