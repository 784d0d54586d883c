// The registry of message catalogues and the process-wide message lookup.
//
// The message locale is the app's own process-wide variable. It is never
// handed to ICU, to the C library or to Qt as their default locale: case
// mapping and every other locale-dependent operation elsewhere in the app must
// not change with the UI language (in Turkish, "INBOX" still lower-cases to
// "inbox").
//
// The state is process-wide and built at its first use; it is guarded by a
// mutex so that a text read off the UI thread is safe, although the app reads
// and loads texts on the UI thread only.
#pragma once

#include <array>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "l10n/intl/message_lookup.h"

namespace velmor::intl {

// The 14 locale names that have a catalogue, in the order in which the
// registry compares them.
inline constexpr std::array<std::string_view, 14> kLocaleNames = {"de", "en", "es",    "fr", "it", "ja", "ko",
                                                                  "nl", "pl", "pt_BR", "ru", "tr", "zh", "zh_Hant"};

// Registers the catalogue of `localeName` (or of the first of its fallback
// forms that is one of the 14 names) with the process-wide lookup, installing
// the lookup on the first successful call. False when no form of the name is
// one of the 14; then nothing is installed or registered.
bool initializeMessages(std::string_view localeName);

// The process-wide message locale. Reading it when it was never set stores and
// gives "en_US".
std::string defaultLocale();
void setDefaultLocale(std::string_view localeName);

// The text of a message in the current locale's catalogue, given the English
// catalogue's entry for the key. When the locale has no catalogue, or its
// catalogue no entry for the key, the English entry gives the text; an English
// plural then picks its form by the English rule (1 is the one form, every
// other count the other form), since the English one form writes "1" itself.
// A plain text is returned as a view of read-only data.
std::string_view lookupPlain(const Message& english);
std::string lookup(const Message& english, std::span<const MessageArg> args);
inline std::string lookup(const Message& english, std::initializer_list<MessageArg> args) {
  return lookup(english, std::span<const MessageArg>(args.begin(), args.size()));
}

// Finds the catalogue of an exact locale name, or nothing.
using CatalogueFinder = const MessageLookup* (*)(std::string_view localeName);

// The lookup that holds catalogues by locale name and remembers the last
// locale it resolved. The process has one, installed by initializeMessages.
class CompositeMessageLookup {
 public:
  bool localeExists(std::string_view localeName) const;

  // Registers `localeName`: unless it is held already, `find` is asked for the
  // catalogue of its canonical form, and a catalogue found is held under the
  // name and under its canonical form.
  void addLocale(std::string_view localeName, CatalogueFinder find);

  // The catalogue for `localeName`, verified against the held names; nothing
  // when no form of it is held. Resolving the same name again is one compare.
  const MessageLookup* catalogueFor(std::string_view localeName);

 private:
  std::map<std::string, const MessageLookup*, std::less<>> available_;
  std::optional<std::string> lastLocale_;
  const MessageLookup* lastLookup_ = nullptr;
};

namespace detail {

// The catalogue of exactly `localeName`, comparing it with the 14 names in
// their order; nothing for any other name or a catalogue not yet written.
const MessageLookup* findExact(std::string_view localeName);

// Whether findExact finds a catalogue; an error while finding counts as no.
bool messagesExistFor(std::string_view localeName);

// findExact of the name verified against messagesExistFor, or nothing.
const MessageLookup* findGeneratedMessagesFor(std::string_view localeName);

// Every catalogue the registry holds, in the order of kLocaleNames.
std::vector<const MessageLookup*> availableCatalogues();

// The catalogue that reads of the current locale use, or nothing.
const MessageLookup* currentCatalogue();

// For tests only: forgets the message locale and the installed lookup, and
// lets `finder` stand in for findExact (nullptr restores it). The catalogue
// core is Qt-free and below the app's root container, so its tests reset it
// here rather than through ProviderScope.
void resetForTesting(CatalogueFinder finder = nullptr);

}  // namespace detail
}  // namespace velmor::intl
