#pragma once

#include <string>
#include <string_view>

#include "base/unicode_text.h"

// UTF-16 helpers shared by the connection code. Every offset the screens see
// is a UTF-16 code unit, so tag code works on std::u16string and converts
// once at the boundary with the UTF-8 store.
namespace velmor::connect {

using velmor::toUtf16;  // base/unicode_text.h
using velmor::toUtf8;

// Lower case with the root locale (never the UI language).
std::u16string lowerRoot(std::u16string_view text);

using velmor::isEcmaSpace;  // the one white-space class, base/unicode_text.h

// Removes Unicode white space (the shared trim rule) at both ends.
std::u16string trim16(std::u16string_view text);

// Starts of both hash signs that open a tag.
inline constexpr char16_t kHash = u'#';
inline constexpr char16_t kFullwidthHash = u'\uFF03';

}  // namespace velmor::connect
