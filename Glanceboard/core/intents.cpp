/*
 * Adds a dot from a shortcut. Blank text gets the nothing dialog and nothing is written. A failing
 * write returns exit code 1 with the writer's message on err. A successful write asks for a reload
 * of all timelines, then returns the saved dialog.
 */
#include "core/intents.h"

#include <exception>

#include "base/unicode_text.h"
#include "extension_shared/dot_inbox_writer.h"

namespace velmor::glanceboard {

IntentOutcome performAddDot(std::string_view text, const std::optional<std::string>& container, std::int64_t now,
                            const std::function<void()>& reloadAllTimelines) {
  IntentOutcome outcome;
  if (isBlank(text)) {
    outcome.out = std::string(kNothingDialog) + "\n";
    return outcome;
  }
  try {
    // The writer trims; given the text as typed, its errors name bytes by
    // their place in it.
    DotInboxWriter::write(text, "shortcut", now, container);
  } catch (const std::exception& e) {
    outcome.exitCode = 1;
    outcome.err = std::string(e.what()) + "\n";
    return outcome;
  }
  try {
    // An empty function is skipped; a reload that throws is only reported on err, because the dot
    // is already written and the outcome still carries the saved dialog.
    if (reloadAllTimelines) reloadAllTimelines();
  } catch (const std::exception& e) {
    outcome.err = std::string("[Glanceboard] reloadAllTimelines failed: ") + e.what() + "\n";
  }
  outcome.out = std::string(kSavedDialog) + "\n";
  return outcome;
}

}  // namespace velmor::glanceboard
