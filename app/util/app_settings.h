// The user's four switches and the preference keys of the whole app.
#pragma once

#include <optional>
#include <ostream>

namespace velmor::app {

// Every key the app keeps in its preference store.
namespace prefkeys {
inline constexpr char kGuide[] = "guide";                          // bool, absent: true
inline constexpr char kOpenCreateRecord[] = "open_create_record";  // bool, absent: true
inline constexpr char kAutoPaste[] = "auto_paste";                 // bool, absent: false
inline constexpr char kPastToday[] = "past_today";                 // bool, absent: true
inline constexpr char kDraft[] = "draft";                          // string, absent: ""
inline constexpr char kTempPaste[] = "temp_paste";                 // string, absent: ""
inline constexpr char kPasteboardChange[] = "pasteboard_change";   // integer, absent: none
inline constexpr char kBackupDate[] = "backup_date";               // epoch ms, absent or < 1: never
}  // namespace prefkeys

// The fields a copy changes; absent ones keep their value.
struct AppSettingsChanges {
  std::optional<bool> autoPaste{};
  std::optional<bool> openCreateOnLaunch{};
  std::optional<bool> showFormerMe{};
  std::optional<bool> showOnboarding{};
};

// Immutable value; the defaults are those of a fresh install.
struct AppSettings {
  bool showOnboarding = true;      // "guide"
  bool openCreateOnLaunch = true;  // "open_create_record"
  bool autoPaste = false;          // "auto_paste"
  bool showFormerMe = true;        // "past_today"

  AppSettings copyWith(const AppSettingsChanges& changes) const {
    AppSettings copy = *this;
    if (changes.autoPaste) copy.autoPaste = *changes.autoPaste;
    if (changes.openCreateOnLaunch) copy.openCreateOnLaunch = *changes.openCreateOnLaunch;
    if (changes.showFormerMe) copy.showFormerMe = *changes.showFormerMe;
    if (changes.showOnboarding) copy.showOnboarding = *changes.showOnboarding;
    return copy;
  }

  friend bool operator==(const AppSettings&, const AppSettings&) = default;
  friend std::ostream& operator<<(std::ostream& out, const AppSettings& s) {
    return out << "AppSettings(showOnboarding: " << s.showOnboarding << ", openCreateOnLaunch: " << s.openCreateOnLaunch
               << ", autoPaste: " << s.autoPaste << ", showFormerMe: " << s.showFormerMe << ")";
  }
};

}  // namespace velmor::app
