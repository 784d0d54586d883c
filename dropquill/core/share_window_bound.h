#pragma once

#include <cstdint>

namespace velmor::dropquill {

// The longest text the share window takes in, in UTF-8 bytes: what its
// editor shows in about the time of a short text. Qt Quick's TextEdit lays
// out and draws the whole text on the window thread whenever it is set:
// one block and one layout per line for the document's height, and every
// line of a paragraph as it builds the paragraph's nodes (a search over the
// paragraph's lines per line). A megabyte holds the window for seconds (a
// paragraph of that length longer than lines of that length), sixteen for
// minutes. Shared input beyond this is refused in the window's language;
// add-dot saves a text up to kMaxDotTextBytes.
inline constexpr std::int64_t kMaxShareWindowTextBytes = 256 * 1024;

}  // namespace velmor::dropquill
