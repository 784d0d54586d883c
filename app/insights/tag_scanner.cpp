/*
 * Supplies the pieces scanTagBodies needs (link ranges and the tag-character test), plus
 * lower-casing and UTF-8 to UTF-16 conversion into reused buffers. extractUniqueTags runs the
 * scanner over one text and keeps the first written form of each lower-cased key.
 */
#include "insights/tag_scanner.h"

#include <unicode/locid.h>
#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "base/unicode_text.h"
#include "base/url_pattern.h"

namespace velmor::insights {

namespace {

struct Tag16 {
  std::u16string key;
  std::u16string display;
};

// Linear search for repeats, keeping the form first seen for each key.
std::vector<Tag16> scanTags(std::u16string_view text) {
  std::vector<Tag16> out;
  std::u16string key;
  scanTagBodies(text, [&](std::u16string_view body) {
    lowerInto(body, key);
    const bool seen = std::any_of(out.begin(), out.end(), [&](const Tag16& t) { return t.key == key; });
    if (!seen) out.push_back({key, std::u16string(body)});
  });
  return out;
}

}  // namespace

std::vector<UrlRange> urlRanges(std::u16string_view text16) {
  const icu::UnicodeString text(text16.data(), static_cast<int32_t>(text16.size()));
  // A matcher is not shareable between threads; one per thread, reset per text.
  thread_local std::unique_ptr<icu::RegexMatcher> matcher;
  UErrorCode status = U_ZERO_ERROR;
  // Built on first use in each thread; a failed build is discarded and throws.
  if (!matcher) {
    matcher.reset(urlPattern().matcher(status));
    if (U_FAILURE(status)) {
      matcher.reset();
      throw std::logic_error(std::string("url matcher: ") + u_errorName(status));
    }
  }
  std::vector<UrlRange> ranges;
  matcher->reset(text);
  // Stops at the end of the text or at the first error.
  while (matcher->find(status) && U_SUCCESS(status)) {
    ranges.push_back({matcher->start(status), matcher->end(status)});
  }
  static const icu::UnicodeString empty;
  // Resetting to a static empty text leaves the per-thread matcher holding no reference to `text`,
  // which dies on return.
  matcher->reset(empty);
  return ranges;
}

void lowerInto(std::u16string_view body, std::u16string& out) {
  out.assign(body);
  bool ascii = true;
  // Lowers ASCII in place until the first non-ASCII unit, then redoes the whole body with ICU.
  for (char16_t& c : out) {
    if (c >= 0x80) {
      ascii = false;
      break;
    }
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  }
  if (ascii) return;
  icu::UnicodeString s(body.data(), static_cast<int32_t>(body.size()));
  s.toLower(icu::Locale::getRoot());
  out.assign(s.getBuffer(), static_cast<std::size_t>(s.length()));
}

void utf16Into(std::string_view utf8, std::u16string& out) {
  // UTF-16 never needs more units than UTF-8 has bytes; the extra slot leaves room for the
  // terminator.
  out.resize(utf8.size() + 1);
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &length, utf8.data(),
                       static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &status);
  // On failure falls back to toUtf16.
  if (U_FAILURE(status)) {
    out = toUtf16(utf8);
    return;
  }
  out.resize(static_cast<std::size_t>(length));
}

bool isTagChar(char32_t c) {
  // The order matters: the excluded selectors go first, then ASCII allows only letters, digits and
  // "_". The listed CJK ranges are accepted, the punctuation and full-width blocks are rejected
  // (so the full-width hash sign ends a tag), and the general category decides the rest.
  if ((c >= 0xFE00 && c <= 0xFE0F) || c == 0x20E3) return false;
  if (c < 0x80) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  }
  if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3040 && c <= 0x30FF) || (c >= 0xAC00 && c <= 0xD7AF) ||
      (c >= 0x3400 && c <= 0x4DBF))
    return true;
  if ((c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF)) return false;
  // Letters, numbers and marks: ICU's general category, a read-only table
  // lookup that any thread may make.
  const auto mask = U_GET_GC_MASK(static_cast<UChar32>(c));
  return (mask & (U_GC_L_MASK | U_GC_N_MASK | U_GC_M_MASK)) != 0;
}

std::vector<ScannedTag> extractUniqueTags(std::string_view content) {
  std::vector<ScannedTag> out;
  for (const Tag16& t : scanTags(toUtf16(content))) out.push_back({toUtf8(t.key), toUtf8(t.display)});
  return out;
}

}  // namespace velmor::insights
