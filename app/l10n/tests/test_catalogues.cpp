/*
 * Defines three small constant catalogues, German, French and Russian, each an array of entries
 * that map a key to plain text or to a message function, and wraps each array in a MessageLookup
 * under its locale name. The lookups are handed out by reference and through fixtureFinder, which
 * also maps "en" to the real English catalogue. Tests pass fixtureFinder to resetForTesting so
 * that the registry finds these catalogues for those names.
 */
#include "test_catalogues.h"

#include "l10n/intl/messages_en.h"

namespace velmor::testing {
namespace {

using namespace velmor::intl;

namespace de {
// The one form is fixed text without {days}, so it serves only counts that German puts into one; 0
// and -1 take other.
constexpr MessageFunction m0 = plural(0, intArg("days"), {.one = "1 Tag später", .other = "{days} Tage später"});
constexpr MessageFunction m9 = withArgs(9, {textArg("provider")}, "{provider}-Backup");
constexpr MessageFunction m36 = withArgs(36, {intArg("count")}, "{count} Notizen");
// Keys left out here, such as home_pin, are read from English in the tests.
constexpr Message kMessages[] = {
    {"annotation_delta_days", m0},
    {"backup_cloud_title", m9},
    {"home_empty_title", "Tippe auf +, um deinen ersten Punkt zu setzen"},
    {"settings_title", "Einstellungen"},
    {"snapshots_rows", m36},
};
}  // namespace de

namespace fr {
constexpr MessageFunction m0 =
    plural(0, intArg("days"), {.one = "1 jour plus tard", .other = "{days} jours plus tard"});
constexpr Message kMessages[] = {
    {"annotation_delta_days", m0},
};
}  // namespace fr

namespace ru {
// many and other share one text; other is reached by negative counts such as -21.
constexpr MessageFunction m0 = plural(0, intArg("days"),
                                      {.one = "Спустя {days} день",
                                       .few = "Спустя {days} дня",
                                       .many = "Спустя {days} дней",
                                       .other = "Спустя {days} дней"});
// exactlyOne serves a count of 1 alone, so 21, which Russian also puts into one, takes the one
// form with its number.
constexpr MessageFunction m22 = plural(22, intArg("years"),
                                       {.exactlyOne = "Ровно год назад",
                                        .one = "{years} год назад",
                                        .few = "{years} года назад",
                                        .many = "{years} лет назад",
                                        .other = "{years} лет назад"});
constexpr Message kMessages[] = {
    {"annotation_delta_days", m0},
    {"home_former_me_years", m22},
};
}  // namespace ru

// These constexpr lookups have static storage, so the references and pointers returned below stay
// valid for the whole program.
constexpr MessageLookup kGerman("de", de::kMessages);
constexpr MessageLookup kFrench("fr", fr::kMessages);
constexpr MessageLookup kRussian("ru", ru::kMessages);

}  // namespace

const MessageLookup& germanFixture() { return kGerman; }
const MessageLookup& frenchFixture() { return kFrench; }
const MessageLookup& russianFixture() { return kRussian; }

// Names are compared exactly: "de_AT" or "DE" get nullptr here, so any reduction of a name to its
// language has to happen before this is called.
const MessageLookup* fixtureFinder(std::string_view localeName) {
  if (localeName == "de") return &kGerman;
  if (localeName == "fr") return &kFrench;
  if (localeName == "ru") return &kRussian;
  if (localeName == "en") return &messages_en::messages();
  return nullptr;
}

}  // namespace velmor::testing
