#pragma once

#include <string>
#include <string_view>

// UTF-16 helpers shared by the connection code. Every offset the screens see
// is a UTF-16 code unit, so tag code works on std::u16string and converts
// once at the boundary with the UTF-8 store.
namespace velmor::connect {

std::u16string toUtf16(std::string_view utf8);  // ill-formed bytes become U+FFFD
std::string toUtf8(std::u16string_view utf16);

// Lower case with the root locale (never the UI language).
std::u16string lowerRoot(std::u16string_view text);

// White space as the ECMAScript class "\s" defines it. ICU's "\s" is a
// different set, so the connection patterns spell this one out.
bool isEcmaSpace(char16_t unit);

// Removes Unicode white space (the shared trim rule) at both ends.
std::u16string trim16(std::u16string_view text);

// Starts of both hash signs that open a tag.
inline constexpr char16_t kHash = u'#';
inline constexpr char16_t kFullwidthHash = u'\uFF03';

}  // namespace velmor::connect
