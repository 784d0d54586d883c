/*
 * Builds two link patterns from one ICU regex shape, a prefix followed by one or more characters
 * outside the ECMAScript white-space class and any extra stop characters, each compiled once on
 * first use and then held for the process.
 */
#include "base/url_pattern.h"

#include <stdexcept>
#include <string>

#include "base/unicode_text.h"

namespace velmor {

namespace {

// `prefix` and then a run up to white space or one of `stops`.
icu::RegexPattern* compileRun(const std::u16string& prefix, const std::u16string& stops, uint32_t flags) {
  // For linkPattern the source reads the prefix, then [^ followed by the spaces and <>" then ]+.
  const std::u16string source = prefix + u"[^" + std::u16string(kEcmaSpaceSet) + stops + u"]+";
  UErrorCode status = U_ZERO_ERROR;
  UParseError parseError;
  icu::RegexPattern* compiled = icu::RegexPattern::compile(
      icu::UnicodeString(source.data(), static_cast<int32_t>(source.size())), flags, parseError, status);
  // A pattern that fails to compile is a fault in the fixed source text, hence logic_error.
  if (U_FAILURE(status)) throw std::logic_error(std::string("url pattern: ") + u_errorName(status));
  return compiled;  // kept for the process
}

}  // namespace

const icu::RegexPattern& urlPattern() {
  static const icu::RegexPattern* pattern = compileRun(u"(?:[a-zA-Z][a-zA-Z0-9+.\\-]*://|www\\.)", u"", 0);
  return *pattern;
}

const icu::RegexPattern& linkPattern() {
  static const icu::RegexPattern* pattern = compileRun(u"(?:https?://|www\\.)", u"<>\"", UREGEX_CASE_INSENSITIVE);
  return *pattern;
}

}  // namespace velmor
