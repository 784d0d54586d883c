#include <gtest/gtest.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <memory>
#include <optional>
#include <string>

#include "base/unicode_text.h"

namespace velmor {
namespace {

TEST(UnicodeTextTest, TrimsEveryKindOfBlank) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"  plain \t\n", "plain"},
      {"\u3000ideographic\u3000", "ideographic"},
      {"\u00a0nbsp\u00a0", "nbsp"},
      {"\u2028line\u2029", "line"},
      {"\ufeffbom\ufeff", "bom"},
      {"\u2003\u0085\u000b mixed \u202f\u205f", "mixed"},
      {"inner \u3000 blanks stay", "inner \u3000 blanks stay"},
      {"\u200bzero width\u200b", "\u200bzero width\u200b"},  // not white space
      {"", ""},
      {" \u3000\ufeff ", ""},
      // Trimming stops at bytes that do not decode and never cuts into them.
      {" \xff ", "\xff"},
      {"\xe3\x80 x", "\xe3\x80 x"},
      {" x\xe3\x80", "x\xe3\x80"},
      {std::string(" a\0b ", 5), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(trimUnicode(c.in), c.out);
  }
  EXPECT_TRUE(isBlank(""));
  EXPECT_TRUE(isBlank("\u3000\u00a0\u2028\ufeff\t"));
  EXPECT_FALSE(isBlank(" . "));
  EXPECT_FALSE(isBlank("\xff"));
  EXPECT_TRUE(isUnicodeSpace(0xFEFF));
  EXPECT_FALSE(isUnicodeSpace(U'x'));
}

TEST(UnicodeTextTest, ValidatesUtf8Strictly) {
  EXPECT_TRUE(isValidUtf8(""));
  EXPECT_TRUE(isValidUtf8("ascii \u00e9 \u20ac \U0001F600"));
  EXPECT_TRUE(isValidUtf8(std::string("nul\0inside", 10)));
  for (const char* bad : {"\xc0\x80",          // overlong NUL
                          "\xe0\x80\xaf",      // overlong slash
                          "\xed\xa0\x80",      // surrogate D800
                          "\xf4\x90\x80\x80",  // beyond U+10FFFF
                          "\xe2\x82",          // cut short
                          "\x80",              // lone continuation
                          "ok\xff"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(isValidUtf8(bad));
  }
}

TEST(UnicodeTextTest, NamesTheFirstByteThatIsNotUtf8) {
  const struct {
    std::string bytes;
    std::optional<std::size_t> offset;
    const char* message;
  } cases[] = {
      {"caf\xc3\xa9", std::nullopt, ""},
      {"\xff", 0, "The text is not valid UTF-8: byte 0xFF at index 0."},
      {"caf\xe9", 3, "The text is not valid UTF-8: byte 0xE9 at index 3."},  // Latin-1, cut short at the end
      {"caf\xe9 ok", 3, "The text is not valid UTF-8: byte 0xE9 at index 3."},
      {"\u20ac\x80", 3, "The text is not valid UTF-8: byte 0x80 at index 3."},      // lone continuation
      {"ab\xed\xa0\x80", 2, "The text is not valid UTF-8: byte 0xED at index 2."},  // surrogate
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(firstInvalidUtf8(c.bytes), c.offset);
    if (c.offset) {
      EXPECT_EQ(invalidUtf8Message(c.bytes, *c.offset), c.message);
    }
  }
}

TEST(UnicodeTextTest, Utf16LengthCountsCodeUnits) {
  EXPECT_EQ(utf16Length(""), 0u);
  EXPECT_EQ(utf16Length("abc"), 3u);
  EXPECT_EQ(utf16Length("\u00e9\u20ac"), 2u);
  EXPECT_EQ(utf16Length("\U0001F600"), 2u);                   // astral: a surrogate pair
  EXPECT_EQ(utf16Length("a\U0001F469\u200d\U0001F4BB"), 6u);  // joined emoji
  EXPECT_EQ(utf16Length(std::string("a\0b", 3)), 3u);
  EXPECT_EQ(utf16Length("\xff\xfe"), 2u);  // one unit per bad byte
  EXPECT_EQ(utf16Length("\xe2\x82x"), 3u);
}

TEST(UnicodeTextTest, AsciiLowerLeavesOtherBytes) { EXPECT_EQ(asciiLower("ABC.Json \u00c9"), "abc.json \u00c9"); }

// The white-space class exists twice by necessity, as a function and as the
// body of an ICU set for the link and tag patterns; both must be one class.
TEST(UnicodeTextTest, EcmaSpaceFunctionAndRegexSetAgree) {
  UErrorCode status = U_ZERO_ERROR;
  UParseError parseError;
  const std::u16string set = u"[" + std::u16string(kEcmaSpaceSet) + u"]";
  std::unique_ptr<icu::RegexPattern> pattern(
      icu::RegexPattern::compile(icu::UnicodeString(set.c_str()), parseError, status));
  ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  int spaces = 0;
  for (char32_t c = 0; c <= 0xFFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const auto unit = static_cast<char16_t>(c);
    const icu::UnicodeString one(static_cast<UChar>(unit));
    std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(one, status));
    const bool inSet = matcher->matches(status);
    ASSERT_EQ(isEcmaSpace(unit), inSet) << "U+" << std::hex << static_cast<unsigned>(c);
    spaces += inSet ? 1 : 0;
  }
  EXPECT_EQ(spaces, 25);  // \t \n \v \f \r, space, NBSP, U+1680, U+2000..200A, 2028, 2029, 202F, 205F, 3000, FEFF
}

TEST(UnicodeTextTest, Utf8AndUtf16RoundTrip) {
  EXPECT_EQ(toUtf16("a\u00e9\U0001F600"), u"a\u00e9\U0001F600");
  EXPECT_EQ(toUtf8(u"a\u00e9\U0001F600"), "a\u00e9\U0001F600");
  EXPECT_EQ(toUtf16("\xff"), u"\uFFFD");
}

}  // namespace
}  // namespace velmor
