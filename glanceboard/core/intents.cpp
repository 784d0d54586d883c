/*
 * Carries out the Add Dot intent in two steps: readAtMost gathers standard input under a byte
 * bound, and performAddDot turns a text into an IntentOutcome by writing it through DotInboxWriter
 * and then calling the caller's reload callback.
 */
#include "glanceboard/core/intents.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <system_error>

#include "base/unicode_text.h"
#include "extension_shared/dot_inbox_writer.h"

namespace velmor::glanceboard {

std::optional<std::string> readAtMost(int fd, std::size_t limit) {
  std::string bytes;
  char buffer[65536];
  // The loop stops once more than `limit` bytes are held. Each read asks only for what reaches
  // `limit` + 1, so with a limit of 10 and 4 bytes held it asks for 7, and the total never passes
  // 11.
  while (bytes.size() <= limit) {
    const std::size_t want = std::min(sizeof buffer, limit + 1 - bytes.size());
    const ssize_t n = ::read(fd, buffer, want);
    // A read interrupted by a signal is retried without counting as an error.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw std::system_error(errno, std::generic_category(), "read standard input");
    // The end of input within the bound returns the bytes, which may be empty.
    if (n == 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  // The loop can only end here after `limit` + 1 bytes are held, which means there is more than
  // the limit allows.
  return std::nullopt;
}

IntentOutcome performAddDot(std::string_view text, const std::optional<std::string>& container, std::int64_t now,
                            const std::function<void()>& reloadAllTimelines) {
  IntentOutcome outcome;
  // The blank check comes before any write, so a blank text leaves exitCode at 0 and creates no
  // file.
  if (isBlank(text)) {
    outcome.out = std::string(kNothingDialog) + "\n";
    return outcome;
  }
  try {
    // The writer trims; given the text as typed, its errors name bytes by
    // their place in it.
    DotInboxWriter::write(text, "shortcut", now, container);
  } catch (const std::exception& e) {
    // A failed write gives exit 1 and an empty `out`, and the reload is never tried.
    outcome.exitCode = 1;
    outcome.err = std::string(e.what()) + "\n";
    return outcome;
  }
  try {
    // An empty std::function is skipped, so a caller can pass none.
    if (reloadAllTimelines) reloadAllTimelines();
  } catch (const std::exception& e) {
    outcome.err = std::string("[Glanceboard] reloadAllTimelines failed: ") + e.what() + "\n";
  }
  // This is also reached after a reload failure, with `err` already set.
  outcome.out = std::string(kSavedDialog) + "\n";
  return outcome;
}

}  // namespace velmor::glanceboard
