#include "text_fit.h"

namespace velmor::testing {

// ===== Known cuts, mended on another branch at this moment =====
// Each entry keeps one known fault out of the fit tests' findings until that
// branch lands; empty this table then. Screen names are those the fit tests
// give (TextFitRules::screen).
const std::vector<KnownCut> kKnownCutsMendedElsewhere = {
    {"backup", "de", "Wiederherstellen"},          // the restore button over the backup's date
    {"backup", "ru", "Восстановить"},              // the same in Russian
    {"share-year", "ru", "Самый активный месяц"},  // the year card's label, elided
    // the rectangular widget's header beside the date ("Fro…")
    {"widget-rectangular", "en", "From your past"},
    {"widget-rectangular", "fr", "De votre passé"},
    {"widget-rectangular", "it", "Dal tuo passato"},
    {"widget-rectangular", "nl", "Uit je verleden"},
    {"widget-rectangular", "pt_BR", "Do seu passado"},
    {"widget-small", "en", "May 01, 2024 08:30"},  // the small widget's date, shrunk
};

}  // namespace velmor::testing
