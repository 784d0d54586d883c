// Which of the catalogue's locales to run in, from the system's preferred
// languages. Qt-free, so that the programs beside the app choose as it does.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "l10n/l10n.h"

namespace velmor {

// One of AppLocalizationDelegate::kSupportedLocales for the preferred
// locales, tried in order: Chinese goes to Traditional for the script Hant
// or the regions TW, HK and MO (whatever the script: zh-Hans-HK is
// Traditional), and to Simplified otherwise; any Portuguese goes to pt_BR;
// any other language to the supported locale of that language. Withdrawn
// codes count in their current form. Nothing matched, an empty list or
// none → en.
Locale resolveLocale(const std::optional<std::vector<Locale>>& preferred);

// The locale of a BCP 47 tag ("zh-Hans-HK") or a POSIX name ("pt_BR.UTF-8").
// Parts that are absent stay absent; an unparsable tag gives an empty
// language, which matches nothing.
Locale localeFromTag(std::string_view tag);

}  // namespace velmor
