/*
 * Maps a locale or tag to the catalogue language the app's rules pick, looks up extension texts in
 * per-language tables with fallback to the first (English) table and then to the key, and checks a
 * set of tables against the English one.
 */
#include "extension_shared/extension_texts.h"

#include <algorithm>

#include "l10n/l10n.h"
#include "l10n/locale_choice.h"

namespace velmor {

std::string catalogueLocaleName(std::string_view locale) {
  // The locale is resolved as a one-item preference list, so the choice follows the same rules the
  // app applies to the user's locales.
  return S::localeNameFor(resolveLocale(std::vector<Locale>{localeFromTag(locale)}));
}

const LanguageTexts& languageFor(std::span<const LanguageTexts> tables, std::string_view locale) {
  const std::string name = catalogueLocaleName(locale);
  const auto table =
      std::find_if(tables.begin(), tables.end(), [&](const LanguageTexts& t) { return t.localeName == name; });
  // A language without a table, as "ru" when only English and German are given, gets the first
  // table.
  return table == tables.end() ? tables.front() : *table;
}

std::string extensionText(std::span<const LanguageTexts> tables, std::string_view key, std::string_view locale) {
  // Checked here because languageFor would take front() of an empty span.
  if (tables.empty()) return std::string(key);
  for (const KeyedText& entry : languageFor(tables, locale).entries)
    if (entry.key == key) return std::string(entry.text);
  return std::string(key);
}

std::vector<std::string> extensionTableProblems(std::span<const LanguageTexts> tables,
                                                std::span<const std::string_view> sameAsEnglish) {
  std::vector<std::string> problems;
  if (tables.empty()) return {"no tables"};
  const LanguageTexts& english = tables.front();
  const auto allowed = [&](std::string_view locale, std::string_view key) {
    return std::any_of(sameAsEnglish.begin(), sameAsEnglish.end(), [&](std::string_view entry) {
      return entry == key || entry == std::string(locale) + ":" + std::string(key);
    });
  };
  for (const LanguageTexts& table : tables) {
    const std::string where(table.localeName);
    if (table.entries.size() != english.entries.size()) {
      problems.push_back(where + ": " + std::to_string(table.entries.size()) + " entries, English has " +
                         std::to_string(english.entries.size()));
      // A table of the wrong length is reported once and its entries skipped, since comparing by
      // position would report every later entry too.
      continue;
    }
    for (std::size_t i = 0; i < table.entries.size(); ++i) {
      const KeyedText& entry = table.entries[i];
      const KeyedText& reference = english.entries[i];
      if (entry.key != reference.key) {
        problems.push_back(where + ": entry " + std::to_string(i) + " is \"" + std::string(entry.key) + "\", not \"" +
                           std::string(reference.key) + "\"");
      } else if (entry.text.empty()) {
        problems.push_back(where + ": \"" + std::string(entry.key) + "\" is empty");
      } else if (&table != &english && entry.text == reference.text && !allowed(table.localeName, entry.key)) {
        problems.push_back(where + ": \"" + std::string(entry.key) + "\" reads as English");
      }
    }
  }
  // Runs after the per-table checks, so missing languages come last, in catalogue order.
  for (const std::string_view name : kCatalogueLocaleNames) {
    if (std::none_of(tables.begin(), tables.end(), [&](const LanguageTexts& t) { return t.localeName == name; }))
      problems.push_back(std::string(name) + ": no table");
  }
  return problems;
}

}  // namespace velmor
