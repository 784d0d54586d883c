/*
 * Provides the UI locale name derived from the system UI locale, and the app group's container
 * path as a std::string, or nothing when there is none.
 */
#include "glanceboard/ui/program_context.h"

#include "app_group/app_group.h"
#include "l10n/l10n.h"
#include "l10n/qt_translations.h"

namespace velmor::glanceboard {

std::string uiLocaleName() { return S::localeNameFor(systemUiLocale()); }

std::optional<std::string> appGroupContainer() {
  const auto path = platform::LinuxAppGroup().containerPath(platform::kVelmorAppGroupId);
  if (!path) return std::nullopt;
  return path->toStdString();
}

}  // namespace velmor::glanceboard
