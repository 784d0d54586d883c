#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>

#include "ds/decoration.h"
#include "ds/shadow_picture.h"
#include "ds/tokens.h"

namespace velmor::app {
namespace {

// The pieces of `picture` drawn as the renderers draw them, over the logical
// rectangle `area` (relative to the box), at `dpr` device pixels a point.
QImage drawn(const DSShadowPicture& picture, QRectF area, qreal dpr) {
  QImage out((area.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  QPainter painter(&out);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.scale(dpr, dpr);
  painter.translate(-area.topLeft());
  for (const DSShadowPatch& patch : picture.patches()) painter.drawImage(patch.target, picture.image(), patch.source);
  return out;
}

// The alpha at the logical point `at` (relative to the box) of a drawing of `area`.
int alphaAt(const QImage& image, QRectF area, qreal dpr, QPointF at) {
  const QPoint pixel = ((at - area.topLeft()) * dpr).toPoint();
  return qAlpha(image.pixel(pixel));
}

DSBoxShadow black(double opacity, double blur, double offsetY, double spread = 0) {
  return {QColor::fromRgbF(0, 0, 0, float(opacity)), blur, 0, offsetY, spread};
}

TEST(DSShadowTest, PresetsFollowBrightness) {
  const struct {
    const char* name;
    QList<DSBoxShadow> light;
    QList<DSBoxShadow> dark;
    QList<std::array<double, 4>> expected;  // light opacity, dark opacity, blur, offset down
  } cases[] = {
      {"fab", DSShadow::fabShadows(DSColors::light()), DSShadow::fabShadows(DSColors::dark()), {{0.18, 0.40, 6, 2}}},
      {"toast",
       DSShadow::toastShadows(DSColors::light()),
       DSShadow::toastShadows(DSColors::dark()),
       {{0.08, 0.30, 16, 4}}},
      {"menu",
       DSShadow::menuShadows(DSColors::light()),
       DSShadow::menuShadows(DSColors::dark()),
       {{0.14, 0.50, 28, 10}, {0.06, 0.30, 4, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.light.size(), c.expected.size());
    ASSERT_EQ(c.dark.size(), c.expected.size());
    for (qsizetype i = 0; i < c.expected.size(); ++i) {
      const auto [lightOpacity, darkOpacity, blur, down] = c.expected[i];
      for (const auto& [shadow, opacity] : {std::pair{c.light[i], lightOpacity}, std::pair{c.dark[i], darkOpacity}}) {
        EXPECT_NEAR(shadow.color.alphaF(), opacity, 0.003);
        EXPECT_EQ(shadow.color.rgb() & 0xffffff, 0u);
        EXPECT_EQ(shadow.blurRadius, blur);
        EXPECT_EQ(shadow.offsetX, 0);
        EXPECT_EQ(shadow.offsetY, down);
        EXPECT_EQ(shadow.spread, 0);
        // What QML hands back comes out the same.
        const DSBoxShadow back = DSBoxShadow::fromMap(shadow.toMap());
        EXPECT_EQ(back.color, shadow.color);
        EXPECT_EQ(back.blurRadius, blur);
        EXPECT_EQ(back.offsetY, down);
      }
    }
  }
  // A map without a colour is no shadow.
  EXPECT_EQ(DSBoxShadow::fromMap({{"blurRadius", 4}}).color.alpha(), 0);
}

// Across a long straight edge the shadow is the Gaussian of its blur: half
// its opacity at the moved edge, falling off outwards as the error function
// does, and nothing beyond its reach; the offset moves it down, not up.
TEST(DSShadowTest, FallsOffOverTheBlurAndMovesByTheOffset) {
  for (const qreal dpr : {1.0, 2.0}) {
    SCOPED_TRACE(dpr);
    const QSizeF box(300, 120);
    const DSBoxShadow shadow = black(0.5, 16, 4);
    const DSShadowPicture picture(shadow, box, 12, dpr);
    const double sigma = DSShadowPicture::sigmaFor(16);
    const double reach = DSShadowPicture::reachFor(sigma * dpr) / dpr;
    EXPECT_NEAR(reach, 3 * sigma, 2);
    const QRectF area(-60, -60, 420, 240);
    const QImage image = drawn(picture, area, dpr);
    const double peak = 0.5 * 255;

    // Left edge at the box's middle row: the offset does not move it.
    int last = 256;
    for (double d = -20; d <= reach + 4; d += 1) {
      const int alpha = alphaAt(image, area, dpr, QPointF(-d, 60));
      const double gaussian = peak * 0.5 * std::erfc(d / (sigma * std::sqrt(2.0)));
      EXPECT_NEAR(alpha, gaussian, 0.04 * 255) << "at " << d << " px outside";
      EXPECT_LE(alpha, last) << "rises again at " << d;
      last = alpha;
    }
    EXPECT_EQ(alphaAt(image, area, dpr, QPointF(-reach - 1, 60)), 0);
    EXPECT_NEAR(alphaAt(image, area, dpr, QPointF(150, 60)), peak, 2);

    // Bottom and top edges: half the opacity 4 px lower than the box's.
    EXPECT_NEAR(alphaAt(image, area, dpr, QPointF(150, 120 + 4)), peak / 2, 0.04 * 255);
    EXPECT_NEAR(alphaAt(image, area, dpr, QPointF(150, 0 + 4)), peak / 2, 0.04 * 255);
    EXPECT_GT(alphaAt(image, area, dpr, QPointF(150, 120 + 8)), alphaAt(image, area, dpr, QPointF(150, -8)));
  }
}

// A box longer than its corners and blur need is drawn from one small picture
// whose middle is stretched, and looks just as the whole box blurred does.
TEST(DSShadowTest, AStretchedPictureDrawsTheWholeBlurredBox) {
  const struct {
    const char* name;
    QSizeF box;
    double radius;
    DSBoxShadow shadow;
    qreal dpr;
  } cases[] = {
      {"toast", {320, 48}, 12, black(0.3, 16, 4), 1},
      {"menu", {240, 300}, 14, black(0.5, 28, 10), 1},
      {"menu, hairline", {240, 300}, 14, black(0.3, 4, 1), 2},
      {"spread", {200, 200}, 8, black(0.4, 6, 0, 3), 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DSShadowPicture picture(c.shadow, c.box, c.radius, c.dpr);
    ASSERT_FALSE(picture.image().isNull());
    const double sigma = DSShadowPicture::sigmaFor(c.shadow.blurRadius) * c.dpr;
    const int reach = DSShadowPicture::reachFor(sigma);
    const double spread = c.shadow.spread;
    const QSizeF shape = (c.box + QSizeF(2 * spread, 2 * spread)) * c.dpr;
    const QImage whole = DSShadowPicture::blurredBox(c.shadow.color, shape, (c.radius + spread) * c.dpr, sigma);
    EXPECT_LT(picture.image().width() * picture.image().height(), whole.width() * whole.height());

    const QRectF area(QPointF(-spread - reach / c.dpr, c.shadow.offsetY - spread - reach / c.dpr),
                      QSizeF(whole.size()) / c.dpr);
    const QImage image = drawn(picture, area, c.dpr);
    int worst = 0;
    for (int y = 0; y < whole.height(); ++y) {
      for (int x = 0; x < whole.width(); ++x) {
        worst = std::max(worst, std::abs(qAlpha(image.pixel(x, y)) - qAlpha(whole.pixel(x, y))));
      }
    }
    EXPECT_LE(worst, 2);
  }
  // Toasts of any width share one picture.
  const DSBoxShadow toast = DSShadow::toastShadows(DSColors::light()).front();
  EXPECT_EQ(DSShadowPicture(toast, {200, 48}, 12, 1).image().cacheKey(),
            DSShadowPicture(toast, {358, 48}, 12, 1).image().cacheKey());
}

// The "+" button's circle is smaller than a stretched picture: it is blurred
// whole, round (its corners fainter than its sides), 2 px lower.
TEST(DSShadowTest, ASmallCircleIsBlurredWhole) {
  const DSBoxShadow fab = black(0.4, 6, 2);
  const DSShadowPicture picture(fab, {56, 56}, 28, 1);
  ASSERT_EQ(picture.patches().size(), 1u);
  const QRectF area(-20, -20, 96, 96);
  const QImage image = drawn(picture, area, 1);
  EXPECT_GT(alphaAt(image, area, 1, {28, 56 + 2}), alphaAt(image, area, 1, {56, 56}));
  EXPECT_GT(alphaAt(image, area, 1, {28, 58}), alphaAt(image, area, 1, {28, -2}));
  EXPECT_EQ(alphaAt(image, area, 1, {28, 28}), alphaAt(image, area, 1, {28, 30}));
}

// Nothing to draw is no picture; values no control asks for stay within a
// picture of about 2,000 pixels a side.
TEST(DSShadowTest, EmptyOrUnboundedInputs) {
  EXPECT_TRUE(DSShadowPicture(black(0.3, 16, 4), {0, 48}, 12, 1).image().isNull());
  EXPECT_TRUE(DSShadowPicture(black(0.3, 16, 4), {-5, 48}, 12, 1).image().isNull());
  EXPECT_TRUE(DSShadowPicture(black(0, 16, 4), {100, 48}, 12, 1).image().isNull());
  // A toast's: its two ends and its stretched middle.
  EXPECT_EQ(DSShadowPicture(black(0.3, 16, 4), {100, 48}, 12, 1).patches().size(), 3u);

  const double nan = std::nan("");
  const struct {
    DSBoxShadow shadow;
    QSizeF box;
    double radius;
    qreal dpr;
  } wild[] = {
      {black(0.3, 1e9, 4), {100, 48}, 12, 1},  {black(0.3, nan, nan), {100, 48}, nan, nan},
      {black(0.3, 16, 4), {1e6, 1e6}, 1e9, 1}, {black(0.3, 16, 4, -1e6), {100, 48}, 12, 4},
      {black(0.3, -4, 4), {100, 48}, -12, 0},
  };
  for (const auto& w : wild) {
    const DSShadowPicture picture(w.shadow, w.box, w.radius, w.dpr);
    EXPECT_LE(picture.image().width(), 2100);
    EXPECT_LE(picture.image().height(), 2100);
    for (const DSShadowPatch& patch : picture.patches()) {
      EXPECT_TRUE(std::isfinite(patch.target.left()) && std::isfinite(patch.target.bottom()));
    }
  }
  // No blur is the box itself.
  const DSShadowPicture sharp(black(1, 0, 0), {40, 40}, 0, 1);
  EXPECT_EQ(qAlpha(sharp.image().pixel(0, 0)), 255);
}

}  // namespace
}  // namespace velmor::app
