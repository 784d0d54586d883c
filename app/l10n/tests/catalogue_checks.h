// Checks of a translated catalogue that need no knowledge of its language, and
// the fixture and tables the per-locale tests read their texts through.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "l10n/intl/message_lookup.h"
#include "l10n/intl/messages_all.h"
#include "l10n/intl/messages_en.h"
#include "l10n/l10n.h"

namespace velmor::testing {

// S loaded for one locale; every test leaves the catalogue registry as it
// found it.
class LocaleTexts : public ::testing::Test {
 protected:
  void TearDown() override { intl::detail::resetForTesting(); }
  static void load(const Locale& locale) {
    intl::detail::resetForTesting();
    S::load(locale);
  }
  S s;
};

// A text as the app writes it and the text it must be; `what` names the case
// in a failure.
struct NamedText {
  const char* what;
  std::string actual;
  std::string expected;
};

struct Text {
  std::string actual;
  std::string expected;
};

inline void expectAll(const std::vector<NamedText>& cases) {
  for (const NamedText& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

inline void expectAll(const std::vector<Text>& cases) {
  for (const Text& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// A key that nothing in the app asks for, straight from the catalogue.
inline std::string formatUnasked(const intl::MessageLookup& catalogue, std::string_view key,
                                 std::initializer_list<intl::MessageArg> args) {
  return catalogue.format(*catalogue.find(key), std::span<const intl::MessageArg>(args.begin(), args.size()));
}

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
