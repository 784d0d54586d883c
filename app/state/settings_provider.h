#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <optional>

#include "kit/provider_scope.h"
#include "state/provider.h"
#include "util/app_settings.h"

namespace velmor::app {

// The user's preferences: the four switches as its state (AppSettings), and
// beside the state the capture sheet's draft and clipboard memory, read and
// written straight through the preference store (AppGlobal::prefs()).
//
// A switch's write goes to the store first and the state changes only after
// it succeeded; a failed write (platform::PreferenceWriteError) leaves the
// state as it was and is thrown to the caller. The draft and the clipboard
// memory are kept (PreferenceStore::keepString): read back at once, written
// out behind the caller, in order, so that a long draft stored as it is
// typed never holds the window. Without a preference store, reads give the
// defaults, writes are skipped and the state changes at once.
//
// QML reads the switches as properties and writes them through the try…
// functions, which report a failure as false instead of throwing.
class SettingsNotifier : public Provider {
  Q_OBJECT
  QML_NAMED_ELEMENT(SettingsNotifier)
  QML_SINGLETON
  Q_PROPERTY(bool showOnboarding READ showOnboarding NOTIFY changed)
  Q_PROPERTY(bool openCreateOnLaunch READ openCreateOnLaunch NOTIFY changed)
  Q_PROPERTY(bool autoPaste READ autoPaste NOTIFY changed)
  Q_PROPERTY(bool showFormerMe READ showFormerMe NOTIFY changed)

 public:
  // Reads the initial state from the preference store.
  explicit SettingsNotifier(ProviderToken, QObject* parent = nullptr);
  static SettingsNotifier* create(QQmlEngine*, QJSEngine*) { return ProviderScope::qmlInstance<SettingsNotifier>(); }

  const AppSettings& settings() const { return state_; }
  bool showOnboarding() const { return state_.showOnboarding; }
  bool openCreateOnLaunch() const { return state_.openCreateOnLaunch; }
  bool autoPaste() const { return state_.autoPaste; }
  bool showFormerMe() const { return state_.showFormerMe; }

  // Each writes its key, then sets the state to a copy with that field changed.
  void setShowFormerMe(bool value);
  void setAutoPaste(bool value);
  void setOpenCreateOnLaunch(bool value);
  void completeOnboarding();  // "guide" = false

  // Never touch the state.
  QString readDraft() const;
  void saveDraft(const QString& text);
  void clearDraft();  // writes the empty text
  QString readLastAutoPasted() const;
  void saveLastAutoPasted(const QString& text);
  std::optional<qint64> readLastPasteboardChange() const;
  void saveLastPasteboardChange(qint64 changeCount);
  // Returns once what was kept is written out: for a step that must come
  // after it on disk (a shared text's request ends once its draft is kept).
  void waitForKept();

  // For QML: the same writes; a failure is printed and gives false.
  Q_INVOKABLE bool trySetShowFormerMe(bool value);
  Q_INVOKABLE bool trySetAutoPaste(bool value);
  Q_INVOKABLE bool trySetOpenCreateOnLaunch(bool value);
  Q_INVOKABLE bool tryCompleteOnboarding();

  // The four switches from the preference store, each with its default.
  static AppSettings readInitial();

 private:
  void writeSwitch(const char* key, bool value, const AppSettingsChanges& changes);
  void setState(const AppSettings& next);

  AppSettings state_;
};

// The process's one SettingsNotifier, made on first read.
inline SettingsNotifier& settingsProvider() { return ProviderScope::current().get<SettingsNotifier>(); }

}  // namespace velmor::app
