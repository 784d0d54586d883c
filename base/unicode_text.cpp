#include "base/unicode_text.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

namespace velmor {

namespace {

// ICU's macros take a signed length and index.
using Index = std::int32_t;

// Decodes the code point starting at `i`; advances `i`. A negative result
// marks an ill-formed sequence.
UChar32 nextCodePoint(const char* s, Index& i, Index length) {
  UChar32 c;
  U8_NEXT(s, i, length, c);
  return c;
}

}  // namespace

bool isUnicodeSpace(char32_t c) {
  // U+FEFF is not White_Space, but a stray byte order mark must trim like one.
  return c == 0xFEFF || u_isUWhiteSpace(static_cast<UChar32>(c));
}

std::string trimUnicode(std::string_view utf8) {
  // Texts beyond ICU's 32-bit index are not trimmed rather than misread.
  if (utf8.size() > static_cast<std::size_t>(INT32_MAX)) return std::string(utf8);
  const char* s = utf8.data();
  const auto length = static_cast<Index>(utf8.size());

  Index begin = 0;
  while (begin < length) {
    Index next = begin;
    const UChar32 c = nextCodePoint(s, next, length);
    if (c < 0 || !isUnicodeSpace(static_cast<char32_t>(c))) break;
    begin = next;
  }

  Index end = length;
  while (end > begin) {
    Index prev = end;
    UChar32 c;
    U8_PREV(s, begin, prev, c);
    if (c < 0 || !isUnicodeSpace(static_cast<char32_t>(c))) break;
    end = prev;
  }
  return std::string(utf8.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
}

bool isBlank(std::string_view utf8) { return trimUnicode(utf8).empty(); }

bool isValidUtf8(std::string_view bytes) { return !firstInvalidUtf8(bytes); }

std::optional<std::size_t> firstInvalidUtf8(std::string_view bytes) {
  // ICU indexes with int32: walk in windows, each sequence decoded whole
  // (it may run up to 3 bytes past its window's end).
  constexpr std::size_t kWindow = std::size_t{1} << 30;
  std::size_t offset = 0;
  while (offset < bytes.size()) {
    const std::size_t rest = bytes.size() - offset;
    const auto starts = static_cast<Index>(std::min(rest, kWindow));
    const auto length = static_cast<Index>(std::min(rest, kWindow + 3));
    const char* s = bytes.data() + offset;
    Index i = 0;
    while (i < starts) {
      const Index start = i;
      if (nextCodePoint(s, i, length) < 0) return offset + static_cast<std::size_t>(start);
    }
    offset += static_cast<std::size_t>(i);
  }
  return std::nullopt;
}

std::string invalidUtf8Message(std::string_view bytes, std::size_t offset) {
  char text[96];
  std::snprintf(text, sizeof text, "The text is not valid UTF-8: byte 0x%02X at index %zu.",
                static_cast<unsigned>(static_cast<unsigned char>(bytes[offset])), offset);
  return text;
}

std::size_t utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  const char* s = utf8.data();
  std::size_t offset = 0;
  // ICU indexes with int32; walk in windows so any size is counted.
  while (offset < utf8.size()) {
    std::size_t window = std::min<std::size_t>(utf8.size() - offset, 1u << 30);
    // Never cut a sequence at the window's end.
    for (int back = 0;
         back < 3 && offset + window < utf8.size() && (static_cast<unsigned char>(s[offset + window]) & 0xC0) == 0x80;
         ++back) {
      --window;
    }
    const auto length = static_cast<Index>(window);
    Index i = 0;
    while (i < length) {
      const Index start = i;
      const UChar32 c = nextCodePoint(s + offset, i, length);
      if (c < 0) {
        units += static_cast<std::size_t>(i - start);  // one unit per bad byte
      } else {
        units += U16_LENGTH(c);
      }
    }
    offset += static_cast<std::size_t>(i);
  }
  return units;
}

std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& ch : out) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return out;
}

std::u16string toUtf16(std::string_view utf8) {
  const icu::UnicodeString s =
      icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
  return std::u16string(s.getBuffer(), static_cast<std::size_t>(s.length()));
}

std::string toUtf8(std::u16string_view utf16) {
  std::string out;
  icu::UnicodeString(false, utf16.data(), static_cast<std::int32_t>(utf16.size())).toUTF8String(out);
  return out;
}

bool isEcmaSpace(char16_t u) {
  switch (u) {
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case u' ':
    case u'\u00A0':
    case u'\u1680':
    case u'\u2028':
    case u'\u2029':
    case u'\u202F':
    case u'\u205F':
    case u'\u3000':
    case u'\uFEFF':
      return true;
    default:
      return u >= u'\u2000' && u <= u'\u200A';
  }
}

}  // namespace velmor
