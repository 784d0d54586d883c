#include "util/system_settings_link.h"

#include <QDebug>

#include <exception>

#include "system_settings/system_settings.h"
#include "url_opener/url_opener.h"

namespace velmor::app {
namespace {

platform::UrlOpener*& testOpener() {
  static platform::UrlOpener* opener = nullptr;
  return opener;
}

}  // namespace

platform::UrlOpener& appUrlOpener() {
  if (platform::UrlOpener* opener = testOpener()) return *opener;
  static platform::DesktopSystemSettings settings;
  static platform::DesktopUrlOpener opener(settings);
  return opener;
}

void setAppUrlOpenerForTesting(platform::UrlOpener* opener) { testOpener() = opener; }

void openAppSystemSettings(platform::UrlOpener* opener) {
  (opener ? *opener : appUrlOpener()).open(QStringLiteral("app-settings:"));
}

bool AppSystemSettings::open() {
  try {
    openAppSystemSettings();
    return true;
  } catch (const std::exception& e) {
    qDebug().noquote() << "[AppSystemSettings] openAppSystemSettings failed:" << e.what();
  }
  return false;
}

}  // namespace velmor::app
