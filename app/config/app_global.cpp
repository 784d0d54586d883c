#include "config/app_global.h"

#include "app_info/app_info.h"
#include "preferences/json_preference_store.h"
#include "standard_dirs/standard_dirs.h"

namespace velmor::app {

namespace {

struct Globals {
  std::unique_ptr<platform::PreferenceStore> owned;
  platform::PreferenceStore* prefs = nullptr;
  bool testing = false;
  QString appVersion;
  QString buildNumber;
};

Globals& globals() {
  static Globals g;
  return g;
}

}  // namespace

platform::PreferenceStore* AppGlobal::prefs() { return globals().prefs; }
const QString& AppGlobal::appVersion() { return globals().appVersion; }
const QString& AppGlobal::buildNumber() { return globals().buildNumber; }

void AppGlobal::init() {
  auto& g = globals();
  if (!g.prefs && !g.testing) {
    g.owned = std::make_unique<platform::JsonPreferenceStore>(
        platform::JsonPreferenceStore::filePathIn(
            platform::LinuxStandardDirs().applicationSupportDirectory()));
    g.prefs = g.owned.get();
  }
  const auto info = platform::AppInfo::current();
  g.appVersion = info.version;
  g.buildNumber = info.buildNumber;
}

void AppGlobal::setPrefsForTesting(platform::PreferenceStore* store) {
  auto& g = globals();
  g.owned.reset();
  g.prefs = store;
  g.testing = true;
}

}  // namespace velmor::app
