/*
 * Backs SettingsNotifier with the preference store from AppGlobal::prefs(). The constructor loads
 * the four switches once through readInitial. Each setter writes its key and only then swaps in a
 * copy of the state with that field changed. The draft and clipboard helpers go straight to the
 * store and never touch the state. Without a store, reads return their fallback and writes are
 * skipped.
 */
#include "state/settings_provider.h"

#include <QDebug>

#include <exception>

#include "config/app_global.h"
#include "kit/guard.h"

namespace velmor::app {
namespace {

using platform::PreferenceStore;

PreferenceStore* prefs() { return AppGlobal::prefs(); }

// A missing store and a missing key both give the fallback.
bool readBool(const char* key, bool fallback) {
  PreferenceStore* store = prefs();
  if (!store) return fallback;
  return store->getBool(QString::fromLatin1(key)).value_or(fallback);
}

// A missing store or key yields the empty string, so after clearDraft a read looks the same as one
// where nothing was ever saved.
QString readString(const char* key) {
  PreferenceStore* store = prefs();
  if (!store) return {};
  return store->getString(QString::fromLatin1(key)).value_or(QString());
}

// Read back at once; written out behind, off the calling thread.
void keepString(const char* key, const QString& value) {
  if (PreferenceStore* store = prefs()) store->keepString(QString::fromLatin1(key), value);
}

// Runs a write for QML, where no exception may escape.
template <class F>
bool reported(const char* operation, F&& write) {
  return kit::guarded("Settings", operation, std::forward<F>(write));
}

}  // namespace

// The state is filled before the body runs, so setValueState publishes the stored switches and the
// provider leaves Loading at once.
SettingsNotifier::SettingsNotifier(ProviderToken, QObject* parent) : Provider(parent), state_(readInitial()) {
  setValueState();
}

// A key absent from the store keeps that field's default from a default-constructed AppSettings.
AppSettings SettingsNotifier::readInitial() {
  const AppSettings defaults;
  AppSettings s;
  s.showOnboarding = readBool(prefkeys::kGuide, defaults.showOnboarding);
  s.openCreateOnLaunch = readBool(prefkeys::kOpenCreateRecord, defaults.openCreateOnLaunch);
  s.autoPaste = readBool(prefkeys::kAutoPaste, defaults.autoPaste);
  s.showFormerMe = readBool(prefkeys::kPastToday, defaults.showFormerMe);
  return s;
}

void SettingsNotifier::writeSwitch(const char* key, bool value, const AppSettingsChanges& changes) {
  // A throwing write leaves the state as it was.
  if (PreferenceStore* store = prefs()) store->setBool(QString::fromLatin1(key), value);
  setState(state_.copyWith(changes));
}

void SettingsNotifier::setState(const AppSettings& next) {
  state_ = next;
  setValueState();
}

void SettingsNotifier::setShowFormerMe(bool value) {
  writeSwitch(prefkeys::kPastToday, value, {.showFormerMe = value});
}

void SettingsNotifier::setAutoPaste(bool value) { writeSwitch(prefkeys::kAutoPaste, value, {.autoPaste = value}); }

void SettingsNotifier::setOpenCreateOnLaunch(bool value) {
  writeSwitch(prefkeys::kOpenCreateRecord, value, {.openCreateOnLaunch = value});
}

// Onboarding is only switched off here: the guide key is always written as false.
void SettingsNotifier::completeOnboarding() { writeSwitch(prefkeys::kGuide, false, {.showOnboarding = false}); }

QString SettingsNotifier::readDraft() const { return readString(prefkeys::kDraft); }
void SettingsNotifier::saveDraft(const QString& text) { keepString(prefkeys::kDraft, text); }
void SettingsNotifier::clearDraft() { keepString(prefkeys::kDraft, QString()); }

QString SettingsNotifier::readLastAutoPasted() const { return readString(prefkeys::kTempPaste); }
void SettingsNotifier::saveLastAutoPasted(const QString& text) { keepString(prefkeys::kTempPaste, text); }

// Unlike the string reads, a missing store or key gives nullopt, so a caller can tell "never
// recorded" from a count of zero.
std::optional<qint64> SettingsNotifier::readLastPasteboardChange() const {
  PreferenceStore* store = prefs();
  if (!store) return std::nullopt;
  return store->getInt(QString::fromLatin1(prefkeys::kPasteboardChange));
}

void SettingsNotifier::saveLastPasteboardChange(qint64 changeCount) {
  if (PreferenceStore* store = prefs()) store->keepInt(QString::fromLatin1(prefkeys::kPasteboardChange), changeCount);
}

// Without a store nothing was kept, so this returns at once.
void SettingsNotifier::waitForKept() {
  if (PreferenceStore* store = prefs()) store->flush();
}

// The operation name passed to guarded labels the printed failure.
bool SettingsNotifier::trySetShowFormerMe(bool value) {
  return reported("setShowFormerMe", [&] { setShowFormerMe(value); });
}
bool SettingsNotifier::trySetAutoPaste(bool value) {
  return reported("setAutoPaste", [&] { setAutoPaste(value); });
}
bool SettingsNotifier::trySetOpenCreateOnLaunch(bool value) {
  return reported("setOpenCreateOnLaunch", [&] { setOpenCreateOnLaunch(value); });
}
bool SettingsNotifier::tryCompleteOnboarding() {
  return reported("completeOnboarding", [&] { completeOnboarding(); });
}

}  // namespace velmor::app
