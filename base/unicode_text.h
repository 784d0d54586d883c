#pragma once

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

// Length in UTF-16 code units of UTF-8 text (the unit of every text offset
// the screens see). Invalid sequences count one unit per byte.
std::size_t utf16Length(std::string_view utf8);

// ASCII lower-casing for fixed technical texts (error texts, file suffixes);
// user text is lower-cased with ICU's root locale elsewhere.
std::string asciiLower(std::string_view text);

}  // namespace velmor
