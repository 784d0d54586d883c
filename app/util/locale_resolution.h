// Which of the app's locales to run in, from the system's preferred languages
// (the rules themselves are the catalogue's, l10n/locale_choice.h).
#pragma once

#include <vector>

#include "l10n/locale_choice.h"

namespace velmor::app {

using velmor::localeFromTag;
using velmor::resolveLocale;

// The system's preferred languages, most preferred first (on Linux from
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG, as Qt reads them).
std::vector<Locale> systemPreferredLocales();

}  // namespace velmor::app
