/*
 * Keeps the process-wide preference store and the version strings in a function-local static
 * Globals that init fills. prefs() prefers a store provided to the current ProviderScope over the
 * one init loaded.
 */
#include "config/app_global.h"

#include "app_info/app_info.h"
#include "kit/provider_scope.h"
#include "preferences/json_preference_store.h"
#include "standard_dirs/standard_dirs.h"

namespace velmor::app {

namespace {

struct Globals {
  // owned keeps alive the store that init creates. prefs points at that store, and stays null when
  // init was never called or found a provided store.
  std::unique_ptr<platform::PreferenceStore> owned;
  platform::PreferenceStore* prefs = nullptr;
  QString appVersion;
  QString buildNumber;
};

Globals& globals() {
  static Globals g;
  return g;
}

}  // namespace

platform::PreferenceStore* AppGlobal::prefs() {
  const ProviderScope& scope = ProviderScope::current();
  if (scope.isProvided<platform::PreferenceStore>()) return scope.provided<platform::PreferenceStore>();
  return globals().prefs;
}
const QString& AppGlobal::appVersion() { return globals().appVersion; }
const QString& AppGlobal::buildNumber() { return globals().buildNumber; }

void AppGlobal::init() {
  auto& g = globals();
  // A JSON store is created only when none exists yet, so a repeat call keeps the same instance;
  // its file lives in the application support directory.
  if (!g.prefs && !ProviderScope::current().isProvided<platform::PreferenceStore>()) {
    g.owned = std::make_unique<platform::JsonPreferenceStore>(
        platform::JsonPreferenceStore::filePathIn(platform::LinuxStandardDirs().applicationSupportDirectory()));
    g.prefs = g.owned.get();
  }
  const auto info = platform::AppInfo::current();
  g.appVersion = info.version;
  g.buildNumber = info.buildNumber;
}

}  // namespace velmor::app
