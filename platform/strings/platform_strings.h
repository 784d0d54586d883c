#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace velmor::platform {

// The texts the platform layers show themselves.
enum class PlatformText : std::size_t {
  shareSaveCopy,  // the share sheet's rows
  shareOpenWith,
  shareCopy,
  shareCopied,     // the line after Copy
  shareNoProgram,  // the lines of an action that failed
  shareSaveFailed,
  shareCopyFailed,
  settingsNotOpened,  // the system settings did not open
  velmorNotOpened,    // a widget could not start the app
  filterPngImage,     // the file dialog's filter "PNG image (*.png)"
};
inline constexpr std::size_t kPlatformTextCount = 10;

// One language's texts, in the order of PlatformText.
struct PlatformTextTable {
  std::string_view localeName;  // as the app's catalogue names it: "de", "pt_BR", "zh_Hant"
  std::array<std::string_view, kPlatformTextCount> texts;
};

// Every language of the table, English first.
const std::array<PlatformTextTable, 14>& platformTextTables();

// The text in the language of `localeName`, a locale name as the catalogue
// chooses it ("de", "zh_Hant"): that table, else the one of its language
// alone, else English.
std::string_view platformText(PlatformText key, std::string_view localeName);

// The text in the current language (English until set).
std::string_view platformText(PlatformText key);

// The current language: whoever resolves the UI language with the catalogue's
// rules (the app, a widget) sets it.
void setPlatformLocale(std::string_view localeName);
std::string platformLocale();

}  // namespace velmor::platform
