#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>

#include "ds/typography.h"
#include "l10n/intl/messages_all.h"
#include "quick_window/emoji_font.h"

namespace velmor::app {
namespace {

TEST(DSFontTest, BodyLineHeightThreshold) {
  const QColor c(Qt::black);
  EXPECT_DOUBLE_EQ(DSFont::bodyStyle(c, 14.9).height, 1.4);
  EXPECT_DOUBLE_EQ(DSFont::bodyStyle(c, 15).height, 1.5);
  EXPECT_DOUBLE_EQ(DSFont::bodyStyle(c, 14.9, 1.2).height, 1.2);
  EXPECT_DOUBLE_EQ(DSFont::bodyStyle(c, 15, 1.2).height, 1.2);
  EXPECT_EQ(DSFont::bodyStyle(c, 14).weight, 400);
  EXPECT_EQ(DSFont::bodyStyle(c, 14, {}, 600).weight, 600);
}

TEST(DSFontTest, TitleAndNumberWeights) {
  const QColor c(Qt::black);
  EXPECT_EQ(DSFont::titleStyle(c, 23.9).weight, 600);
  EXPECT_EQ(DSFont::titleStyle(c, 24).weight, 700);
  EXPECT_DOUBLE_EQ(DSFont::titleStyle(c, 16).height, 1.3);

  const std::pair<int, int> numberCases[] = {{100, 400}, {449, 400}, {450, 500}, {549, 500},
                                             {550, 600}, {649, 600}, {650, 700}, {900, 700}};
  for (auto [in, out] : numberCases) {
    EXPECT_EQ(DSFont::numberStyle(c, 12, in).weight, out) << in;
  }
  EXPECT_DOUBLE_EQ(DSFont::numberStyle(c, 12, 500).height, 1.3);
  EXPECT_DOUBLE_EQ(DSFont::numberStyle(c, 12, 500, 1.0).height, 1.0);
  EXPECT_TRUE(DSFont::numberStyle(c, 12, 500).tabularFigures);
}

TEST(DSFontTest, QmlOptionsMatchTheCppDefaults) {
  DSFont font;
  const QColor c(Qt::red);
  EXPECT_EQ(font.body(c, 16), DSFont::bodyStyle(c, 16));
  EXPECT_EQ(font.body(c, 16, {{"height", 1.2}, {"weight", 500}}), DSFont::bodyStyle(c, 16, 1.2, 500));
  EXPECT_EQ(font.number(c, 12, 640, {{"height", 1.0}}), DSFont::numberStyle(c, 12, 640, 1.0));
}

TEST(DSFontTest, StyleFontCarriesFamilyFallbacksPixelSizeAndWeight) {
  const DSTextStyle s = DSFont::titleStyle(Qt::black, 24);
  const QFont f = s.font();
  ASSERT_FALSE(f.families().isEmpty());
  EXPECT_EQ(f.families().first(), "Inter");
  EXPECT_EQ(f.families().mid(1), DSFont::fallbackFamilies());
  EXPECT_EQ(f.pixelSize(), 24);
  EXPECT_EQ(f.weight(), QFont::Bold);
  EXPECT_DOUBLE_EQ(s.lineHeightPx(), 24 * 1.3);
}

// Han characters and kana exist in every CJK face, each drawing them in its
// own region's forms: the face of the UI language must come first, behind
// the colour emoji (the CJK faces have monochrome ones).
TEST(DSFontTest, CjkFaceOfTheUiLanguageComesFirst) {
  ASSERT_FALSE(platform::colourEmojiFamily().isEmpty()) << "no colour emoji font: run scripts/setup-deps";
  const auto position = [](const QString& family) { return DSFont::fallbackFamilies().indexOf(family); };
  const struct {
    const char* locale;
    const char* first;
  } cases[] = {{"ja", "Noto Sans CJK JP"},
               {"ko", "Noto Sans CJK KR"},
               {"en_US", "Noto Sans CJK SC"},
               {"zh", "Noto Sans CJK SC"}};
  for (const auto& c : cases) {
    DSFont::preferFallbacksFor(QString::fromLatin1(c.locale));
    const QString first = QString::fromLatin1(c.first);
    for (const char* other : {"Noto Sans CJK SC", "Noto Sans CJK TC", "Noto Sans CJK JP", "Noto Sans CJK KR"}) {
      if (first != QLatin1String(other)) {
        EXPECT_LT(position(first), position(QString::fromLatin1(other))) << c.locale << " " << other;
      }
    }
    // The desktop's colour emoji family, then the ten fixed ones.
    EXPECT_EQ(DSFont::fallbackFamilies().size(), 11) << c.locale;
    EXPECT_EQ(DSFont::fallbackFamilies().first(), platform::colourEmojiFamily()) << c.locale;
    EXPECT_EQ(DSTextStyle{}.font().families().mid(1), DSFont::fallbackFamilies()) << c.locale;
  }
  DSFont::preferFallbacksFor(QStringLiteral("en"));
}

TEST(DSFontLoaderTest, LoadsInterSoTheStylesResolveToIt) {
  const bool known = QFontDatabase::families().contains("Inter");
  // Files the system already lists are not loaded twice.
  EXPECT_EQ(DSFontLoader::loadAll() > 0, !known);
  EXPECT_TRUE(QFontDatabase::families().contains("Inter"));
  QFontInfo info(DSFont::bodyStyle(Qt::black, 14).font());
  EXPECT_EQ(info.family(), "Inter");
}

// Han characters and full-width punctuation take the forms of the app's
// locale: Traditional Chinese texts must reach the TC families before the SC
// ones, which the fixed order tries first (and which draw the punctuation at
// the foot of the line), in the styles' fonts and in the family "Inter".
TEST(DSFontTest, ChineseTextsReachTheFamiliesOfTheirScript) {
  const auto before = [](const QStringList& families, const char* first, const char* second) {
    const QStringList lower = families.join(u'\n').toLower().split(u'\n');  // substitutes are lower case
    const qsizetype a = lower.indexOf(QString::fromLatin1(first).toLower());
    const qsizetype b = lower.indexOf(QString::fromLatin1(second).toLower());
    return a >= 0 && b >= 0 && a < b;
  };
  const struct {
    const char* locale;
    bool traditional;
  } cases[] = {{"zh_Hant", true}, {"zh", false}, {"en", false}, {"zh_Hant_TW", true}, {"ja", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    DSFont::preferFallbacksFor(QString::fromLatin1(c.locale));
    const QStringList style = DSFont::bodyStyle(Qt::black, 14).font().families();
    const QStringList inter = QFont::substitutes(QStringLiteral("Inter"));
    for (const QStringList& families : {style, inter}) {
      EXPECT_EQ(before(families, "Noto Sans CJK TC", "Noto Sans CJK SC"), c.traditional)
          << families.join(u',').toStdString();
      EXPECT_EQ(before(families, "PingFang TC", "PingFang SC"), c.traditional);
    }
    EXPECT_EQ(inter.size(), DSFont::fallbackFamilies().size());
  }
  DSFont::preferFallbacksFor(QStringLiteral("en"));
}

}  // namespace
}  // namespace velmor::app
