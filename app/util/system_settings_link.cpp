/*
 * Opens the app's page in the system settings through a URL opener. The opener is the caller's, or
 * else the one the current provider scope offers, or else desktop defaults built once on first
 * use. The user-facing path runs the open through a guard and shows a toast when nothing opened.
 */
#include "util/system_settings_link.h"

#include <QDebug>

#include <exception>

#include "ds/components/ds_toast.h"
#include "kit/guard.h"
#include "kit/provider_scope.h"
#include "strings/platform_strings.h"
#include "system_settings/system_settings.h"
#include "url_opener/url_opener.h"

namespace velmor::app {

platform::UrlOpener& appUrlOpener() {
  // A provided opener is used on each call. The statics are built only on the first call that
  // finds none, and then last for the process. The settings object is declared first, so it exists
  // before the opener that is built from it.
  if (auto* opener = ProviderScope::current().provided<platform::UrlOpener>()) return *opener;
  static platform::DesktopSystemSettings settings;
  static platform::DesktopUrlOpener opener(settings);
  return opener;
}

bool openAppSystemSettings(platform::UrlOpener* opener) {
  return (opener ? *opener : appUrlOpener()).open(QStringLiteral("app-settings:"));
}

bool showAppSystemSettings() {
  bool opened = false;
  // opened starts false and is set only when the call returns, so a call that does not complete
  // leaves it false for the check below.
  kit::guarded("AppSystemSettings", "openAppSystemSettings", [&] { opened = openAppSystemSettings(); });
  if (!opened) DSToast::show(QString::fromUtf8(platform::platformText(platform::PlatformText::settingsNotOpened)));
  return opened;
}

bool AppSystemSettings::open() { return showAppSystemSettings(); }

}  // namespace velmor::app
