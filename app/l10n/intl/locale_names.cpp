#include "l10n/intl/locale_names.h"

#include <unicode/locid.h>

#include <cctype>

namespace velmor::intl {
namespace {

char asciiUpper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
char asciiLower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

std::string canonicalizedLocale(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c == '-') c = '_';
  // Every subtag after the language: two or three characters are a country.
  std::size_t start = out.find('_');
  while (start != std::string::npos) {
    const std::size_t end = out.find('_', start + 1);
    const std::size_t length = (end == std::string::npos ? out.size() : end) - start - 1;
    if (length == 2 || length == 3)
      for (std::size_t i = start + 1; i <= start + length; ++i) out[i] = asciiUpper(out[i]);
    start = end;
  }
  return out;
}

std::string shortLocale(std::string_view name) {
  std::string language(name.substr(0, name.find_first_of("_-")));
  for (char& c : language) c = asciiLower(c);
  return language;
}

// ICU's canonical form applies CLDR's aliases of withdrawn codes. Only the
// one code is taken from it; the rest of the name keeps our own form.
std::string currentLanguageCode(std::string_view language) {
  if (language.empty()) return {};
  const icu::Locale canonical = icu::Locale::createCanonical(std::string(language).c_str());
  const std::string_view current = canonical.getLanguage();
  return current.empty() || canonical.isBogus() ? std::string(language) : std::string(current);
}

std::string currentCountryCode(std::string_view country) {
  if (country.empty()) return {};
  const icu::Locale canonical = icu::Locale::createCanonical(("und_" + std::string(country)).c_str());
  const std::string_view current = canonical.getCountry();
  return current.empty() || canonical.isBogus() ? std::string(country) : std::string(current);
}

}  // namespace velmor::intl
