#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmor {

// One entry of an extension's string table.
struct KeyedText {
  std::string_view key;
  std::string_view text;
};

// One language of an extension's string table.
struct LanguageTexts {
  std::string_view localeName;  // as the app's catalogue names it: "de", "pt_BR", "zh_Hant"
  std::span<const KeyedText> entries;
};

// The catalogue's locale names, in the order of its supported locales
// (AppLocalizationDelegate::kSupportedLocales).
inline constexpr std::array<std::string_view, 14> kCatalogueLocaleNames = {
    "en", "de", "es", "fr", "it", "ja", "ko", "nl", "pl", "pt_BR", "ru", "tr", "zh", "zh_Hant"};

// A string table's languages, given in the order of kCatalogueLocaleNames,
// each named.
template <std::size_t N>
constexpr std::array<LanguageTexts, 14> inCatalogueOrder(
    const std::array<const std::array<KeyedText, N>*, 14>& tables) {
  std::array<LanguageTexts, 14> named{};
  for (std::size_t i = 0; i < named.size(); ++i) named[i] = {kCatalogueLocaleNames[i], *tables[i]};
  return named;
}

// The catalogue's locale name ("de", "zh_Hant", "en") that the app would run
// in for a locale or tag ("de_DE.UTF-8", "zh-TW", "pt_PT", "zh_Hant").
std::string catalogueLocaleName(std::string_view locale);

// The table of the language that the app's rules choose for `locale` (any
// form catalogueLocaleName takes), else the first (English) one. `tables`
// must not be empty.
const LanguageTexts& languageFor(std::span<const LanguageTexts> tables, std::string_view locale);

// The text of `key` in the language that the app's rules choose for
// `locale` (any form catalogueLocaleName takes): that language's table, else
// the first (English) one; a key without an entry gives the key itself.
std::string extensionText(std::span<const LanguageTexts> tables, std::string_view key, std::string_view locale);

// What is wrong with a set of tables measured against the first (English):
// each must hold the same keys in the same order with no empty text, and a
// text may be the English one only for a key of `sameAsEnglish` (in any
// language) or of "<locale>:<key>" (in that one). Empty when nothing is.
std::vector<std::string> extensionTableProblems(std::span<const LanguageTexts> tables,
                                                std::span<const std::string_view> sameAsEnglish);

}  // namespace velmor
