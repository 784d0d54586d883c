#include <gtest/gtest.h>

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
  for (const char* bad : {"\xc0\x80",            // overlong NUL
                          "\xe0\x80\xaf",        // overlong slash
                          "\xed\xa0\x80",        // surrogate D800
                          "\xf4\x90\x80\x80",    // beyond U+10FFFF
                          "\xe2\x82",            // cut short
                          "\x80",                // lone continuation
                          "ok\xff"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(isValidUtf8(bad));
  }
}

TEST(UnicodeTextTest, Utf16LengthCountsCodeUnits) {
  EXPECT_EQ(utf16Length(""), 0u);
  EXPECT_EQ(utf16Length("abc"), 3u);
  EXPECT_EQ(utf16Length("\u00e9\u20ac"), 2u);
  EXPECT_EQ(utf16Length("\U0001F600"), 2u);                 // astral: a surrogate pair
  EXPECT_EQ(utf16Length("a\U0001F469\u200d\U0001F4BB"), 6u);  // joined emoji
  EXPECT_EQ(utf16Length(std::string("a\0b", 3)), 3u);
  EXPECT_EQ(utf16Length("\xff\xfe"), 2u);                   // one unit per bad byte
  EXPECT_EQ(utf16Length("\xe2\x82x"), 3u);
}

TEST(UnicodeTextTest, AsciiLowerLeavesOtherBytes) {
  EXPECT_EQ(asciiLower("ABC.Json \u00c9"), "abc.json \u00c9");
}

}  // namespace
}  // namespace velmor
