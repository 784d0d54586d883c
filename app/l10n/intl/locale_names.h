// Locale names as the message registry handles them: their canonical form and
// their verification against the names that exist.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmor::intl {

// The canonical form of a locale name: "-" separators become "_", and a
// country code (two or three characters) is upper-cased, so "pt-br" becomes
// "pt_BR" while "zh_Hant" and "en" stay as they are.
std::string canonicalizedLocale(std::string_view name);

// The language alone: the part before the first separator, lower-cased.
std::string shortLocale(std::string_view name);

// The current form of a language code ("he" for the withdrawn "iw"), from ICU.
std::string currentLanguageCode(std::string_view language);

// The current form of a country code ("DE" for the withdrawn "DD"), from ICU.
std::string currentCountryCode(std::string_view country);

// The name itself when it exists; otherwise the first that exists of its
// canonical form, its language alone and the current forms of these (a name
// with a withdrawn language code). Nothing when none exists.
template <typename Exists>
std::optional<std::string> verifiedLocale(std::string_view name, Exists&& exists) {
  if (exists(name)) return std::string(name);
  const std::string canonical = canonicalizedLocale(name);
  const std::string language = shortLocale(name);
  for (const std::string& candidate : {canonical, language})
    if (exists(std::string_view(candidate))) return candidate;
  // Withdrawn language codes: the same names with the code's current form.
  const std::string current = currentLanguageCode(language);
  if (current != language) {
    const std::string rest = canonical.size() > language.size() ? canonical.substr(language.size()) : "";
    for (const std::string& candidate : {current + rest, current})
      if (exists(std::string_view(candidate))) return candidate;
  }
  return std::nullopt;
}

}  // namespace velmor::intl
