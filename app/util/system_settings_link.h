#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace velmor::platform {
class UrlOpener;
}

namespace velmor::app {

// Opens this app's page in the system settings: the URL "app-settings:"
// through the URL opener. Whether anything opened is not reported; an error
// of the opener reaches the caller. Without an opener, the app's own desktop
// opener is used.
void openAppSystemSettings(platform::UrlOpener* opener = nullptr);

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

  // False (and a printed line) when the opener failed.
  Q_INVOKABLE bool open();
};

}  // namespace velmor::app
