// Small catalogues for tests: a few keys of German, French and Russian, enough
// to see a locale's own texts, its plural forms and the fallback to English for
// every key they leave out.
#pragma once

#include <string_view>

#include "l10n/intl/message_lookup.h"

namespace velmor::testing {

const intl::MessageLookup& germanFixture();
const intl::MessageLookup& frenchFixture();
const intl::MessageLookup& russianFixture();

// Stands in for the registry's finder: the fixtures above under "de", "fr" and
// "ru", the real English catalogue under "en", nothing for any other name.
const intl::MessageLookup* fixtureFinder(std::string_view localeName);

}  // namespace velmor::testing
