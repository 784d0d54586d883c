#pragma once

#include <cstdint>

namespace velmor {

// The largest text of a new dot that the extensions save (as the user hands
// it in: add-dot's words or standard input, the share window's text) and
// that the app's intake takes from "<AppGroup>/inbox", in UTF-8 bytes.
inline constexpr std::int64_t kMaxDotTextBytes = 16LL * 1024 * 1024;
// What the extensions say when a text is larger.
inline constexpr const char* kTextTooLargeMessage = "The text is too large to save (at most 16 MiB).";

// The largest hand-off file the intake reads: a text of kMaxDotTextBytes
// at its longest in JSON (a control character is written "\u0001", six
// bytes for one) and the record's other fields. The intake never refuses a
// file its writer wrote.
inline constexpr std::int64_t kMaxJsonEscapeBytes = 6;
inline constexpr std::int64_t kMaxInboxFileBytes = kMaxJsonEscapeBytes * kMaxDotTextBytes + 64 * 1024;

}  // namespace velmor
