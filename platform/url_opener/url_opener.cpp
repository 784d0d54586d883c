/*
 * Sends "app-settings:" URLs to the system settings and every other URL with a scheme to
 * QDesktopServices; invalid or scheme-less strings open nothing and return false.
 */
#include "url_opener/url_opener.h"

#include <QDesktopServices>
#include <QUrl>

#include "system_settings/system_settings.h"

namespace velmor::platform {

bool DesktopUrlOpener::open(const QString& url) {
  const QUrl parsed(url);
  if (!parsed.isValid() || parsed.scheme().isEmpty()) return false;
  if (parsed.scheme().compare(QLatin1String("app-settings"), Qt::CaseInsensitive) == 0) {
    return settings_.open();
  }
  return QDesktopServices::openUrl(parsed);
}

}  // namespace velmor::platform
