#pragma once

#include <unicode/regex.h>

namespace velmor {

// A link in a dot's text: a scheme and "://", or "www.", running to the next
// white space (the ECMAScript class, spelled out: ICU's \S is another). Tags
// inside a link are not tags. Compiled once for the process; a compiled
// pattern is shared read-only (each thread makes its own matcher).
const icu::RegexPattern& urlPattern();

// A link a reader can open: "http://", "https://" or "www." in any letter
// case, running to the next white space (the same class), "<", ">" or '"'.
// Compiled once for the process, like urlPattern().
const icu::RegexPattern& linkPattern();

}  // namespace velmor
