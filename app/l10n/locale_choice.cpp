/*
 * Maps the system's preferred locales onto the delegate's supported table, and parses tags or
 * POSIX names into Locale values with ICU. Before matching, each candidate is normalised to a
 * lower-case language, an upper-case region and current codes. Every result is built from a table
 * entry, so a caller always gets a supported locale, and en when nothing fits.
 */
#include "l10n/locale_choice.h"

#include <unicode/locid.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "l10n/intl/locale_names.h"

namespace velmor {
namespace {

std::string asciiLower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string asciiUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// An empty table field becomes an absent part: {"pt", "", "BR"} gives pt with no script and the
// country BR.
Locale fromSupported(const AppLocalizationDelegate::SupportedLocale& s) {
  Locale locale{std::string(s.languageCode)};
  if (!s.scriptCode.empty()) locale.scriptCode = std::string(s.scriptCode);
  if (!s.countryCode.empty()) locale.countryCode = std::string(s.countryCode);
  return locale;
}

// All three parts must match, so supported("zh") picks plain zh and never zh Hant.
Locale supported(std::string_view language, std::string_view script = {}, std::string_view country = {}) {
  for (const auto& s : AppLocalizationDelegate::kSupportedLocales)
    if (s.languageCode == language && s.scriptCode == script && s.countryCode == country) return fromSupported(s);
  return Locale{"en"};
}

bool isTraditionalRegion(const std::string& region) { return region == "TW" || region == "HK" || region == "MO"; }

}  // namespace

Locale resolveLocale(const std::optional<std::vector<Locale>>& preferred) {
  if (!preferred) return supported("en");
  for (const Locale& locale : *preferred) {
    const std::string language = intl::currentLanguageCode(asciiLower(locale.languageCode));
    if (language.empty()) continue;
    if (language == "zh") {
      const bool hant = locale.scriptCode && asciiLower(*locale.scriptCode) == "hant";
      const std::string region =
          locale.countryCode ? intl::currentCountryCode(asciiUpper(*locale.countryCode)) : std::string();
      // For zh-Hans-HK, hant is false but HK is a Traditional region, so the result is zh Hant.
      return hant || isTraditionalRegion(region) ? supported("zh", "Hant") : supported("zh");
    }
    if (language == "pt") return supported("pt", "", "BR");
    for (const auto& s : AppLocalizationDelegate::kSupportedLocales)
      if (s.languageCode == language) return fromSupported(s);
  }
  return supported("en");
}

Locale localeFromTag(std::string_view tag) {
  // POSIX names carry a code set and a modifier that are no part of a tag.
  std::string name(tag.substr(0, tag.find_first_of(".@")));
  // "pt_BR.UTF-8" becomes "pt-BR", the form that forLanguageTag parses.
  std::replace(name.begin(), name.end(), '_', '-');
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale parsed = icu::Locale::forLanguageTag(name, status);
  Locale locale;
  if (U_FAILURE(status) || parsed.isBogus()) return locale;
  locale.languageCode = parsed.getLanguage();
  // ICU gives empty strings for absent parts, and these stay absent optionals.
  if (*parsed.getScript()) locale.scriptCode = std::string(parsed.getScript());
  if (*parsed.getCountry()) locale.countryCode = std::string(parsed.getCountry());
  return locale;
}

}  // namespace velmor
