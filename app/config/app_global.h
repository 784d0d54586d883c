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
  // defaults and writers skip their writes.
  static platform::PreferenceStore* prefs();
  static const QString& appVersion();
  static const QString& buildNumber();

  // Loads the preference store and the version information. A second call
  // keeps the same instance and values.
  static void init();

  // Tests: use this store (or none) in place of the real one.
  static void setPrefsForTesting(platform::PreferenceStore* store);
};

}  // namespace velmor::app
