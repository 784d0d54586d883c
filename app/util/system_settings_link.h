#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace velmor::platform {
class UrlOpener;
}

namespace velmor::app {

// Opens this app's page in the system settings: the URL "app-settings:"
// through the URL opener; false when nothing opened. An error of the opener
// reaches the caller. Without an opener, the app's own desktop opener is used.
bool openAppSystemSettings(platform::UrlOpener* opener = nullptr);

// openAppSystemSettings for a control the user touched: when nothing opened
// (the opener failed, or the desktop has no settings to start), a toast says
// so. Returns whether the settings opened.
bool showAppSystemSettings();

// The app's own opener for "app-settings:" and web links (desktop handlers),
// unless the root container provides one (ProviderScope::provide<platform::UrlOpener>).
platform::UrlOpener& appUrlOpener();

// openAppSystemSettings for QML; holds nothing, so each engine makes its own.
class AppSystemSettings : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit AppSystemSettings(QObject* parent = nullptr) : QObject(parent) {}

  // showAppSystemSettings().
  Q_INVOKABLE bool open();
};

}  // namespace velmor::app
