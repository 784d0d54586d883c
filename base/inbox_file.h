#pragma once

#include <cstdint>

namespace velmor {

// The largest hand-off file of a new dot in "<AppGroup>/inbox": the
// extensions refuse to write a bigger one and the app's intake moves a bigger
// one to "failed" unread (shared text is far smaller).
inline constexpr std::int64_t kMaxInboxFileBytes = 16LL * 1024 * 1024;
// What the extensions say when a text would not fit.
inline constexpr const char* kInboxTooLargeMessage = "The text is too large to save (at most 16 MiB).";

}  // namespace velmor
