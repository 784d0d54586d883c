#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmor {

// White space in the Unicode sense (the White_Space property, plus U+FEFF),
// so U+3000, U+00A0 and U+2028 count as blanks wherever text is trimmed.
bool isUnicodeSpace(char32_t c);

// Removes Unicode white space at both ends of UTF-8 text. Invalid UTF-8 is
// never trimmed into: trimming stops at the first byte that does not decode.
std::string trimUnicode(std::string_view utf8);

// True when the text is empty or holds only Unicode white space.
bool isBlank(std::string_view utf8);

// True when the bytes are well-formed UTF-8 (no overlongs, no surrogates).
bool isValidUtf8(std::string_view bytes);

// The offset of the first byte that does not start a well-formed UTF-8
// sequence, none when the bytes are well-formed.
std::optional<std::size_t> firstInvalidUtf8(std::string_view bytes);

// "The text is not valid UTF-8: byte 0xE9 at index 3." for that offset.
std::string invalidUtf8Message(std::string_view bytes, std::size_t offset);

// Length in UTF-16 code units of UTF-8 text (the unit of every text offset
// the screens see). Invalid sequences count one unit per byte.
std::size_t utf16Length(std::string_view utf8);

// ASCII lower-casing for fixed technical texts (error texts, file suffixes);
// user text is lower-cased with ICU's root locale elsewhere.
std::string asciiLower(std::string_view text);

// UTF-8 <-> UTF-16 (every offset the screens see is a UTF-16 code unit).
std::u16string toUtf16(std::string_view utf8);  // ill-formed bytes become U+FFFD
std::string toUtf8(std::u16string_view utf16);

// White space as the ECMAScript class "\s" defines it, the one white-space
// class of the text grammar (tags, links). ICU's "\s" is a different set, so
// regular expressions use kEcmaSpaceSet, the same class as the body of an ICU
// set: u"[^" + kEcmaSpaceSet + u"]" is "\S".
bool isEcmaSpace(char16_t unit);
inline constexpr std::u16string_view kEcmaSpaceSet =
    u"\\u0009\\u000A\\u000B\\u000C\\u000D\\u0020\\u00A0\\u1680\\u2000-\\u200A"
    u"\\u2028\\u2029\\u202F\\u205F\\u3000\\uFEFF";

}  // namespace velmor
