/*
 * Checks ShareMemoContent::fromRaw against a table of raw texts. It also covers ShareOptions'
 * defaults and how copyWith replaces only the fields it is given, and pins the card sizes, the
 * names and several derived template colours.
 */
#include <gtest/gtest.h>

#include "base/unicode_text.h"
#include "share/share_options.h"

namespace velmor::share {
namespace {

// Converts to UTF-8 so that the expected values can be written as plain narrow literals and
// compared as std::string.
std::string u8(const std::u16string& s) { return toUtf8(s); }

std::vector<std::string> u8(const std::vector<std::u16string>& list) {
  std::vector<std::string> out;
  for (const auto& s : list) out.push_back(toUtf8(s));
  return out;
}

// One row: a label shown when the row fails, the raw input, whether tags are stripped, and the
// expected body and tag list in UTF-8.
struct ContentCase {
  const char* name;
  const char16_t* raw;
  bool strip;
  const char* body;
  std::vector<std::string> tags;
};

TEST(ShareMemoContentTest, FromRawTable) {
  // In "the paragraph case" the three newlines become one blank line, "a   b" becomes "a b", and
  // "#work" repeats the key of "#Work", so only "Work" is listed.
  const ContentCase cases[] = {
      {"no tags, stripped", u"  plain text \n", true, "plain text", {}},
      {"no tags, kept", u"a   b", false, "a   b", {}},
      {"the paragraph case", u"Idea #Work\n\n\n#work a   b", true, "Idea\n\na b", {"Work"}},
      {"tags kept in text without stripping",
       u"Idea #Work\n\n\n#work a   b",
       false,
       "Idea #Work\n\n\n#work a   b",
       {"Work"}},
      {"only tags stays as written", u"#a #b", true, "#a #b", {"a", "b"}},
      {"hash in a link is text", u"see https://x.org/p#frag #tag", true, "see https://x.org/p#frag", {"tag"}},
      {"leading and trailing blank lines go",
       u"#t\n\n\nfirst\n\n\n\nsecond\n\n#u",
       true,
       "first\n\nsecond",
       {"t", "u"}},
      {"one tab stays, two tabs or spaces become one space", u"a\tb\t\tc  d #x", true, "a\tb c d", {"x"}},
      {"runs stay without stripping", u"a\t\tb #x", false, "a\t\tb #x", {"x"}},
      {"first spelling of a tag wins", u"#Foo text #foo #FOO #bar", true, "text", {"Foo", "bar"}},
  };
  // Each row is checked on its own; streaming c.name into the expectation tells which row failed.
  for (const auto& c : cases) {
    const auto content = ShareMemoContent::fromRaw(c.raw, c.strip);
    EXPECT_EQ(u8(content.body), c.body) << c.name;
    EXPECT_EQ(u8(content.tags), c.tags) << c.name;
  }
}

TEST(ShareOptionsTest, DefaultsAndCopyWith) {
  const ShareOptions defaults;
  EXPECT_EQ(defaults.templ, ShareTemplate::white);
  EXPECT_EQ(defaults.ratio, ShareAspectRatio::r4x5);
  EXPECT_TRUE(defaults.showDate && defaults.showTags && defaults.showWatermark);
  EXPECT_FALSE(defaults.darkDataCard || defaults.showAnnotations);

  // With no changes copyWith yields an equal copy.
  EXPECT_EQ(defaults.copyWith(), defaults);
  const ShareOptions changed = defaults.copyWith({.templ = ShareTemplate::brand, .showTags = false});
  EXPECT_EQ(changed.templ, ShareTemplate::brand);
  EXPECT_FALSE(changed.showTags);
  // Setting the changed fields back restores the defaults, which shows that copyWith touched no
  // other field.
  EXPECT_EQ(changed.copyWith({.templ = ShareTemplate::white, .showTags = true}), defaults);
  EXPECT_EQ(changed.copyWith(), changed);
  // The aggregate follows field order (templ, ratio, showDate, showTags, showWatermark,
  // darkDataCard, showAnnotations); two chained calls together give the union of their changes.
  EXPECT_EQ(defaults.copyWith({.ratio = ShareAspectRatio::r1x1, .darkDataCard = true, .showAnnotations = true})
                .copyWith({.showDate = false, .showWatermark = false}),
            (ShareOptions{ShareTemplate::white, ShareAspectRatio::r1x1, false, true, false, true, true}));
}

TEST(ShareOptionsTest, SizesNamesAndColours) {
  EXPECT_EQ(logicalSize(ShareAspectRatio::r9x16), (LogicalSize{360, 640}));
  EXPECT_EQ(logicalSize(ShareAspectRatio::r4x5), (LogicalSize{360, 450}));
  EXPECT_EQ(logicalSize(ShareAspectRatio::r1x1), (LogicalSize{360, 360}));
  EXPECT_EQ(labelOf(ShareAspectRatio::r9x16), "9:16");
  EXPECT_EQ(toString(ShareTemplate::brand), "ShareTemplate.brand");
  EXPECT_EQ(toString(ShareAspectRatio::r4x5), "ShareAspectRatio.r4x5");
  EXPECT_EQ(toString(ShareCardKind::yearReview), "ShareCardKind.yearReview");
  EXPECT_EQ(labelKeyOf(ShareTemplate::blue), "share_template_blue");

  EXPECT_EQ(withOpacity(kShareInk, 0.55), 0x8C161618u);
  EXPECT_EQ(metaColor(ShareTemplate::dark), 0xFF6A727Du);
  // The brand footer is ink at 0.4: 0.4 × 255 = 102 = 0x66.
  EXPECT_EQ(footerColor(ShareTemplate::brand), 0x66161618u);
  // White at 0.72: 183.6 rounds to 184 = 0xB8.
  EXPECT_EQ(colorsOf(ShareTemplate::blue).pillFill, 0xB8FFFFFFu);
  EXPECT_EQ(colorsOf(ShareTemplate::grey).frame, 0xFFFFFFFFu);
  // The annotation bar is at 0.75: 191.25 rounds to 191 = 0xBF, for the blue and for the ink
  // alike.
  EXPECT_EQ(colorsOf(ShareTemplate::white).annotationBar, 0xBF15BAF0u);
  EXPECT_EQ(colorsOf(ShareTemplate::brand).annotationBar, 0xBF161618u);
  EXPECT_EQ(colorsOf(ShareTemplate::dark).text, 0xFFE6ECF5u);
}

}  // namespace
}  // namespace velmor::share
