#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSvgRenderer>

#include "ds/ds_icons.h"

namespace velmor::app {
namespace {

TEST(DSIconsTest, AssetPathAddsFolderAndExtensionOnlyWhereMissing) {
  const std::pair<const char*, const char*> cases[] = {
      {"back", "svg/back.svg"},
      {"back.svg", "svg/back.svg"},
      {"svg/back.svg", "svg/back.svg"},
      {"svg/back", "svg/back.svg"},
      {"icon_share_system", "svg/icon_share_system.svg"},
  };
  for (auto [name, path] : cases) EXPECT_EQ(DSIcons::assetPath(name), path) << name;
}

TEST(DSIconsTest, EveryListedIconIsAValidSvgOnTheGrid) {
  ASSERT_FALSE(DSIcons::names().isEmpty());
  EXPECT_EQ(DSIcons::names().size(),
            QSet<QString>(DSIcons::names().begin(), DSIcons::names().end()).size());  // no duplicates
  for (const QString& name : DSIcons::names()) {
    const QString file = DSIcons::resourceFile(name);
    ASSERT_TRUE(QFile::exists(file)) << name.toStdString();
    QSvgRenderer renderer(file);
    EXPECT_TRUE(renderer.isValid()) << name.toStdString();
    if (!name.startsWith("record_share_")) {
      EXPECT_EQ(renderer.viewBoxF(), QRectF(0, 0, 24, 24)) << name.toStdString();
    }
  }
  // And nothing lies in the folder that the list forgets.
  const QStringList files = QDir(DSIcons::resourceRoot() + "svg").entryList({"*.svg"}, QDir::Files);
  EXPECT_EQ(files.size(), DSIcons::names().size());
}

TEST(DSIconsTest, ImageUrlCarriesTheTintWithoutAFragment) {
  EXPECT_EQ(DSIcons::imageUrl("back", QColor(0x16, 0x16, 0x18), true), "image://dssvg/svg/back.svg?tint=ff161618");
  EXPECT_EQ(DSIcons::imageUrl("svg/back.svg", Qt::red, false), "image://dssvg/svg/back.svg");
}

TEST(DSSvgImageProviderTest, TintKeepsAlphaAndGivesEveryPixelTheTint) {
  DSSvgImageProvider provider;
  QSize size;
  const QImage tinted = provider.requestImage("svg/icon_sticked.svg?tint=ffe84558", &size, QSize(48, 48));
  const QImage plain = provider.requestImage("svg/icon_sticked.svg", nullptr, QSize(48, 48));
  EXPECT_EQ(size, QSize(48, 48));
  ASSERT_EQ(tinted.size(), plain.size());

  int opaque = 0;
  for (int y = 0; y < tinted.height(); ++y) {
    for (int x = 0; x < tinted.width(); ++x) {
      const QColor t = tinted.pixelColor(x, y);
      const QColor p = plain.pixelColor(x, y);
      ASSERT_EQ(t.alpha(), p.alpha()) << x << "," << y;
      if (t.alpha() == 255) {
        ++opaque;
        EXPECT_EQ(t.rgb(), QColor(0xE8, 0x45, 0x58).rgb()) << x << "," << y;
      }
    }
  }
  EXPECT_GT(opaque, 50);  // the filled pin head
}

// The success mark is a disk with the check cut out of it, so a tint leaves
// the check in the colour behind it.
TEST(DSSvgImageProviderTest, TheSuccessMarkIsADiskWithTheCheckCutOut) {
  const QImage image = DSSvgImageProvider::render("svg/check_success.svg", QSize(48, 48), nullptr);
  const struct {
    QPoint at;  // on the 48-pixel image (twice the 24 grid)
    bool drawn;
  } cases[] = {
      {{24, 12}, true},   // disk above the check
      {{12, 24}, true},   // disk left of it
      {{22, 36}, true},   // disk just below the check's corner
      {{22, 31}, false},  // the check's corner
      {{27, 25}, false},  // its long stroke
      {{19, 28}, false},  // its short stroke
      {{2, 2}, false},    // outside the disk
  };
  for (const auto& c : cases) {
    EXPECT_EQ(image.pixelColor(c.at).alpha() > 200, c.drawn) << c.at.x() << "," << c.at.y();
    EXPECT_EQ(image.pixelColor(c.at).alpha() < 50, !c.drawn) << c.at.x() << "," << c.at.y();
  }
}

TEST(DSSvgImageProviderTest, FitsInsideANonSquareBox) {
  // The settings rows draw the chevron "arrow" 6 wide and 12 high.
  const QImage image = DSSvgImageProvider::render("svg/arrow.svg", QSize(6, 12), nullptr);
  EXPECT_EQ(image.size(), QSize(6, 12));
  const QImage missing = DSSvgImageProvider::render("svg/no_such_icon.svg", QSize(24, 24), nullptr);
  EXPECT_EQ(missing.size(), QSize(24, 24));
  EXPECT_EQ(missing.pixelColor(12, 12).alpha(), 0);
}

}  // namespace
}  // namespace velmor::app
