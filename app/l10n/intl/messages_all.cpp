/*
 * Holds the program's compiled catalogues and the process-wide locale that message lookups read.
 * kCatalogues maps each locale name to its accessor. One State, guarded by a single mutex, keeps
 * the default locale, the CompositeMessageLookup that initializeMessages fills, and an optional
 * test finder that replaces the table search. lookup and lookupPlain go through
 * detail::currentCatalogue, which resolves the default locale through the composite, and they fall
 * back to English entries when nothing is found. Functions ending in Unlocked expect the mutex to
 * be held.
 */
#include "l10n/intl/messages_all.h"

#include <mutex>

#include "l10n/intl/locale_names.h"
#include "l10n/intl/messages_en.h"

namespace velmor::intl {

// Each catalogue source (messages_<locale name>.cpp) defines the accessor of
// its catalogue, a constant table in read-only data.
namespace messages_de {
const MessageLookup& messages();
}
namespace messages_es {
const MessageLookup& messages();
}
namespace messages_fr {
const MessageLookup& messages();
}
namespace messages_it {
const MessageLookup& messages();
}
namespace messages_ja {
const MessageLookup& messages();
}
namespace messages_ko {
const MessageLookup& messages();
}
namespace messages_nl {
const MessageLookup& messages();
}
namespace messages_pl {
const MessageLookup& messages();
}
namespace messages_pt_BR {
const MessageLookup& messages();
}
namespace messages_ru {
const MessageLookup& messages();
}
namespace messages_tr {
const MessageLookup& messages();
}
namespace messages_zh {
const MessageLookup& messages();
}
namespace messages_zh_Hant {
const MessageLookup& messages();
}

namespace {

struct Catalogue {
  std::string_view localeName;
  const MessageLookup& (*messages)();
};

// The registered catalogues, one per locale name in the order of kLocaleNames.
// A catalogue is registered by naming its accessor here (and adding its source
// to the build); a locale without one would read English.
// The completeness tests check every catalogue registered here.
constexpr std::array<Catalogue, kLocaleNames.size()> kCatalogues = {{
    {"de", &messages_de::messages},
    {"en", &messages_en::messages},
    {"es", &messages_es::messages},
    {"fr", &messages_fr::messages},
    {"it", &messages_it::messages},
    {"ja", &messages_ja::messages},
    {"ko", &messages_ko::messages},
    {"nl", &messages_nl::messages},
    {"pl", &messages_pl::messages},
    {"pt_BR", &messages_pt_BR::messages},
    {"ru", &messages_ru::messages},
    {"tr", &messages_tr::messages},
    {"zh", &messages_zh::messages},
    {"zh_Hant", &messages_zh_Hant::messages},
}};

constexpr bool catalogueNamesMatch() {
  for (std::size_t i = 0; i < kCatalogues.size(); ++i)
    if (kCatalogues[i].localeName != kLocaleNames[i]) return false;
  return true;
}
// The array's size already equals that of kLocaleNames; this also checks that slot i carries name
// i, so a reordered or misnamed row fails the build.
static_assert(catalogueNamesMatch(), "one catalogue slot per locale name, in their order");

bool isLocaleName(std::string_view name) {
  for (std::string_view known : kLocaleNames)
    if (known == name) return true;
  return false;
}

// Every field is read and written under `mutex`. defaultLocale stays empty until first read.
struct State {
  std::mutex mutex;
  std::optional<std::string> defaultLocale;
  std::optional<CompositeMessageLookup> lookup;  // installed once, by initializeMessages
  CatalogueFinder finderForTesting = nullptr;
};

State& state() {
  static State instance;
  return instance;
}

const MessageLookup* findExactUnlocked(std::string_view localeName, CatalogueFinder override) {
  // A test finder replaces the table entirely; the two are not combined.
  if (override) return override(localeName);
  for (const Catalogue& catalogue : kCatalogues)
    if (catalogue.localeName == localeName) return catalogue.messages ? &catalogue.messages() : nullptr;
  return nullptr;
}

// The finder handed to the lookup; it runs while the state's mutex is held.
const MessageLookup* findGeneratedMessagesUnlocked(std::string_view localeName) {
  // This must not lock: initializeMessages already holds the non-recursive mutex when addLocale
  // calls this finder.
  const CatalogueFinder override = state().finderForTesting;
  const auto exists = [override](std::string_view name) {
    // A finder that throws counts as lacking that name, so verification moves on to the next
    // candidate.
    try {
      return findExactUnlocked(name, override) != nullptr;
    } catch (...) {
      return false;
    }
  };
  // For "iw-IL" the candidates run "iw-IL", "iw_IL", "iw", then "he_IL" and "he".
  const std::optional<std::string> verified = verifiedLocale(localeName, exists);
  return verified ? findExactUnlocked(*verified, override) : nullptr;
}

const std::string& currentLocaleUnlocked(State& s) {
  // Without setDefaultLocale the locale is en_US, which catalogueFor resolves to an added "en"
  // through its language.
  if (!s.defaultLocale) s.defaultLocale = "en_US";
  return *s.defaultLocale;
}

const MessageLookup* currentCatalogueUnlocked(State& s) {
  const std::string& current = currentLocaleUnlocked(s);
  // Before initializeMessages there is no composite, so lookups read the English entries.
  return s.lookup ? s.lookup->catalogueFor(current) : nullptr;
}

}  // namespace

bool CompositeMessageLookup::localeExists(std::string_view localeName) const {
  return available_.find(localeName) != available_.end();
}

void CompositeMessageLookup::addLocale(std::string_view localeName, CatalogueFinder find) {
  // A name added before is kept, and its finder is not asked again.
  if (localeExists(localeName)) return;
  const std::string canonical = canonicalizedLocale(localeName);
  const MessageLookup* catalogue = find(canonical);
  if (!catalogue) return;
  // Both spellings map to the catalogue, so "pt-br" and "pt_BR" are each found directly.
  available_.emplace(std::string(localeName), catalogue);
  available_.emplace(canonical, catalogue);
  // A name resolved before its catalogue arrived must be resolved again.
  if (lastLocale_ && (*lastLocale_ == localeName || *lastLocale_ == canonical)) lastLocale_.reset();
}

const MessageLookup* CompositeMessageLookup::catalogueFor(std::string_view localeName) {
  // A one-entry cache keyed by the exact name asked for. A miss is cached too, as nullptr.
  if (lastLocale_ && *lastLocale_ == localeName) return lastLookup_;
  const auto held = [this](std::string_view name) { return localeExists(name); };
  const std::optional<std::string> verified = verifiedLocale(localeName, held);
  const auto it = verified ? available_.find(*verified) : available_.end();
  lastLocale_ = std::string(localeName);
  lastLookup_ = it == available_.end() ? nullptr : it->second;
  return lastLookup_;
}

bool initializeMessages(std::string_view localeName) {
  State& s = state();
  const std::lock_guard lock(s.mutex);
  // Only names that have catalogues pass: "pt-br" becomes "pt_BR" and "fr_CA" becomes "fr".
  // Anything else returns false and installs nothing. The default locale is left unchanged.
  const std::optional<std::string> verified = verifiedLocale(localeName, isLocaleName);
  if (!verified) return false;
  // Every catalogue is part of the program: there is nothing to load first.
  if (!s.lookup) s.lookup.emplace();
  s.lookup->addLocale(*verified, &findGeneratedMessagesUnlocked);
  return true;
}

std::string defaultLocale() {
  State& s = state();
  const std::lock_guard lock(s.mutex);
  return currentLocaleUnlocked(s);
}

void setDefaultLocale(std::string_view localeName) {
  State& s = state();
  const std::lock_guard lock(s.mutex);
  // Stored as given, without verification; it is resolved against the added catalogues at each
  // lookup.
  s.defaultLocale = std::string(localeName);
}

std::string_view lookupPlain(const Message& english) {
  const MessageLookup* catalogue = detail::currentCatalogue();
  if (catalogue) {
    if (const Message* entry = catalogue->find(english.key)) {
      // A key that is a function in this catalogue cannot give a plain text.
      if (entry->function)
        throw std::invalid_argument(std::string(english.key) + " is not a plain text in " +
                                    std::string(catalogue->localeName()));
      return entry->plainText;
    }
  }
  // A key missing from the current catalogue reads the English entry passed in, which must itself
  // be plain.
  if (english.function) throw std::invalid_argument(std::string(english.key) + " is not a plain text");
  return english.plainText;
}

std::string lookup(const Message& english, std::span<const MessageArg> args) {
  const MessageLookup* catalogue = detail::currentCatalogue();
  // The current catalogue formats its own entry under its own plural rule. A missing key formats
  // the English entry under the English catalogue's rule.
  if (catalogue)
    if (const Message* entry = catalogue->find(english.key)) return catalogue->format(*entry, args);
  return messages_en::messages().format(english, args);
}

namespace detail {

const MessageLookup* findExact(std::string_view localeName) {
  State& s = state();
  const std::lock_guard lock(s.mutex);
  return findExactUnlocked(localeName, s.finderForTesting);
}

bool messagesExistFor(std::string_view localeName) {
  try {
    // Exceptions from a test finder become false here.
    return findExact(localeName) != nullptr;
  } catch (...) {
    return false;
  }
}

const MessageLookup* findGeneratedMessagesFor(std::string_view localeName) {
  State& s = state();
  const std::lock_guard lock(s.mutex);
  return findGeneratedMessagesUnlocked(localeName);
}

std::vector<const MessageLookup*> availableCatalogues() {
  std::vector<const MessageLookup*> result;
  // Each name takes the lock separately. Names without a catalogue, possible under a test finder,
  // are left out.
  for (std::string_view name : kLocaleNames)
    if (const MessageLookup* catalogue = findExact(name)) result.push_back(catalogue);
  return result;
}

const MessageLookup* currentCatalogue() {
  State& s = state();
  const std::lock_guard lock(s.mutex);
  return currentCatalogueUnlocked(s);
}

void resetForTesting(CatalogueFinder finder) {
  State& s = state();
  const std::lock_guard lock(s.mutex);
  // Clears the locale and the composite, so the next lookup starts as before initializeMessages. A
  // null finder restores the table search.
  s.defaultLocale.reset();
  s.lookup.reset();
  s.finderForTesting = finder;
}

}  // namespace detail
}  // namespace velmor::intl
