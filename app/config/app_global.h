#pragma once

#include <QString>

#include <memory>

#include "preferences/preference_store.h"

namespace velmor::app {

// Process-wide values loaded at start-up: the preference store, the app's
// version and build number. Filled by init() and never cleared.
class AppGlobal {
 public:
  // The preference store, or nullptr before init(): readers then use their
  // defaults and writers skip their writes. One provided to the root
  // container (ProviderScope::provide<platform::PreferenceStore>, tests; null
  // for none) comes first.
  static platform::PreferenceStore* prefs();
  static const QString& appVersion();
  static const QString& buildNumber();

  // Loads the preference store (unless the container provides one) and the
  // version information. A second call keeps the same instance and values.
  static void init();
};

}  // namespace velmor::app
