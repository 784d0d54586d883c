#include "util/system_settings_link.h"

#include <QDebug>

#include <exception>

#include "kit/guard.h"
#include "kit/provider_scope.h"
#include "system_settings/system_settings.h"
#include "url_opener/url_opener.h"

namespace velmor::app {

platform::UrlOpener& appUrlOpener() {
  if (auto* opener = ProviderScope::current().provided<platform::UrlOpener>()) return *opener;
  static platform::DesktopSystemSettings settings;
  static platform::DesktopUrlOpener opener(settings);
  return opener;
}

void openAppSystemSettings(platform::UrlOpener* opener) {
  (opener ? *opener : appUrlOpener()).open(QStringLiteral("app-settings:"));
}

bool AppSystemSettings::open() {
  return kit::guarded("AppSystemSettings", "openAppSystemSettings", [] { openAppSystemSettings(); });
}

}  // namespace velmor::app
