#pragma once

#include <QString>

namespace velmor::platform {

// The app's version information, as the settings screen shows it.
struct AppInfo {
  QString version;      // "0.1.0"
  QString buildNumber;  // "1"

  // The values this build was made with.
  static AppInfo current();
};

}  // namespace velmor::platform
