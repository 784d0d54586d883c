#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velmor::glanceboard {

inline constexpr std::string_view kAddDotRequest = "What would you like to capture?";
inline constexpr std::string_view kSavedDialog = "Saved to velmor.";
inline constexpr std::string_view kNothingDialog = "Nothing to save.";

// What "Add Dot" answers: the dialog text for standard output (exit 0) or an
// error's description for standard error (exit 1).
struct IntentOutcome {
  int exitCode = 0;
  std::string out;
  std::string err;
};

// "Add Dot": a blank text answers "Nothing to save." and writes nothing;
// otherwise the inbox writer saves it with the source "shortcut", then all
// timelines are reloaded. The save is done once the file exists: a failed
// reload is reported on standard error and the answer is still "Saved to
// velmor." (a retry would hand the same dot in twice).
// The bytes of a descriptor up to its end, when there are at most `limit`;
// none as soon as there are more (it reads `limit` + 1 bytes at most, so an
// endless stream ends the read too).
std::optional<std::string> readAtMost(int fd, std::size_t limit);

IntentOutcome performAddDot(std::string_view text, const std::optional<std::string>& container, std::int64_t now,
                            const std::function<void()>& reloadAllTimelines);

}  // namespace velmor::glanceboard
