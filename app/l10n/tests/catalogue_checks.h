// Checks of a translated catalogue that need no knowledge of its language.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "l10n/intl/message_lookup.h"
#include "l10n/intl/messages_en.h"

namespace velmor::testing {

struct KeyedText {
  const char* key;
  std::vector<intl::MessageArg> args;
  const char* expected;
};

// The plain keys whose text is byte for byte the English one, in key order.
inline std::vector<std::string> keysReadingAsEnglish(const intl::MessageLookup& catalogue) {
  std::vector<std::string> keys;
  for (const intl::Message& entry : catalogue.messages()) {
    const intl::Message* english = intl::messages_en::messages().find(entry.key);
    if (english && !entry.function && !english->function && entry.plainText == english->plainText)
      keys.emplace_back(entry.key);
  }
  return keys;
}

// Every "key count" for which a plural function picks a form that does not
// write its count although the count is not 1: such a form ("a year ago")
// would tell 21 years as one. Counts run from 1, the least that callers pass.
inline std::vector<std::string> countlessFormsBeyondOne(const intl::MessageLookup& catalogue) {
  std::vector<std::int64_t> counts;
  for (std::int64_t n = 1; n <= 2000; ++n) counts.push_back(n);
  for (std::int64_t n : {10001, 1000000, 1000001, 2000000, 1000000000}) counts.push_back(n);
  std::vector<std::string> faults;
  for (const intl::Message& entry : catalogue.messages()) {
    if (entry.kind() != intl::MessageKind::plural) continue;
    const std::string placeholder = "{" + std::string(entry.function->parameters()[0].name) + "}";
    for (std::int64_t n : counts) {
      const std::string_view form = intl::pluralForm(*entry.function, n, catalogue.pluralRule());
      if (n != 1 && form.find(placeholder) == std::string_view::npos)
        faults.push_back(std::string(entry.key) + " " + std::to_string(n));
    }
  }
  return faults;
}

}  // namespace velmor::testing
