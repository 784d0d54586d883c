// The completeness check of a catalogue against the English one.
#pragma once

#include <string>
#include <vector>

#include "l10n/intl/message_lookup.h"

namespace velmor::intl {

// What is wrong with `catalogue` measured against `reference` (the English
// catalogue); empty when nothing is. A catalogue must hold exactly the
// reference's keys, in code-unit order, each of the same kind; a function
// entry must carry the same function number and the same parameters (names,
// order and types); no text may be empty; a plural function needs its other
// form; a text may name in braces only its own parameters; every argument has
// its place in the text, and a plural form that leaves out its count (writing
// "1" itself) is reached by the count 1 alone, save the few counts that the
// check's list of allowed omissions names.
std::vector<std::string> catalogueProblems(const MessageLookup& catalogue, const MessageLookup& reference);

}  // namespace velmor::intl
