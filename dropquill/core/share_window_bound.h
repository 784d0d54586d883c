#pragma once

#include <cstdint>

namespace velmor::dropquill {

// The longest text the share window takes in, in UTF-8 bytes: what its
// editor shows in about the time of a short text, whatever the text's shape.
// Qt Quick's TextEdit lays out and draws the whole text on the window thread
// whenever it is set: a block and a layout per line for the document's
// height, and every line of a paragraph as it builds the paragraph's nodes
// (a search over the paragraph's lines per line). The time grows with the
// text: a fraction of a second for this much in one paragraph, in short
// lines or in Japanese, seconds for a megabyte, minutes for sixteen. Shared
// input beyond this is refused in the window's language; add-dot saves a
// text up to kMaxDotTextBytes.
inline constexpr std::int64_t kMaxShareWindowTextBytes = 128 * 1024;

}  // namespace velmor::dropquill
