#include "base/url_pattern.h"

#include <stdexcept>
#include <string>

#include "base/unicode_text.h"

namespace velmor {

const icu::RegexPattern& urlPattern() {
  static const icu::RegexPattern* pattern = [] {
    const std::u16string source = u"(?:[a-zA-Z][a-zA-Z0-9+.\\-]*://|www\\.)[^" + std::u16string(kEcmaSpaceSet) + u"]+";
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    icu::RegexPattern* compiled = icu::RegexPattern::compile(
        icu::UnicodeString(source.data(), static_cast<int32_t>(source.size())), parseError, status);
    if (U_FAILURE(status)) throw std::logic_error(std::string("url pattern: ") + u_errorName(status));
    return compiled;  // kept for the process
  }();
  return *pattern;
}

}  // namespace velmor
