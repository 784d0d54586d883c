#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include "appearance/fake_appearance.h"
#include "ds/ds_theme.h"
#include "ds/tokens.h"
#include "kit/provider_scope.h"

namespace velmor::app {
namespace {

using platform::Appearance;
using platform::FakeAppearance;

TEST(DSColorsTest, PalettesHoldTheirColours) {
  const DSColors& l = DSColors::light();
  const DSColors& d = DSColors::dark();
  EXPECT_FALSE(l.isDark());
  EXPECT_TRUE(d.isDark());
  EXPECT_EQ(l.background, QColor(0xF2, 0xF3, 0xF5));
  EXPECT_EQ(d.background, QColor(0x0E, 0x0F, 0x11));
  EXPECT_EQ(l.ink, QColor(0x16, 0x16, 0x18));
  EXPECT_EQ(d.ink, QColor(0xE6, 0xEC, 0xF5));
  EXPECT_EQ(d.highlight, QColor(0xFF, 0xDA, 0x44));
  EXPECT_EQ(d.onInverse, QColor(0x19, 0x1B, 0x1F));
  // Heat level 0 is the divider; then the accent at rising alpha.
  for (const DSColors* p : {&l, &d}) {
    EXPECT_EQ(p->heatLevels[0], p->divider);
    const int alphas[] = {0x40, 0x80, 0xCC, 0xFF};
    for (int i = 1; i < 5; ++i) {
      EXPECT_EQ(p->heatLevels[i].rgb(), QColor(0x15, 0xBA, 0xF0).rgb());
      EXPECT_EQ(p->heatLevels[i].alpha(), alphas[i - 1]);
    }
  }
}

TEST(DSColorsTest, LerpFlipsBrightnessAtHalfAndMixesEveryChannel) {
  const DSColors& l = DSColors::light();
  const DSColors& d = DSColors::dark();
  EXPECT_FALSE(l.lerp(d, 0.49).isDark());
  EXPECT_TRUE(l.lerp(d, 0.5).isDark());
  EXPECT_EQ(l.lerp(nullptr, 0.7), l);
  EXPECT_EQ(l.lerp(d, 0.0), l);
  EXPECT_EQ(l.lerp(d, 1.0), d);

  const DSColors mid = l.lerp(d, 0.5);
  // ink 161618 → E6ECF5: each channel halfway.
  EXPECT_EQ(mid.ink, QColor(0x7E, 0x81, 0x87));
  EXPECT_EQ(mid.accent, l.accent);  // same in both palettes
  // Alpha is a channel too: heat level 1 keeps its alpha, level 0 mixes dividers.
  EXPECT_EQ(mid.heatLevels[1].alpha(), 0x40);
  EXPECT_EQ(mid.heatLevels[0], lerpColor(l.divider, d.divider, 0.5));
}

TEST(DSColorsTest, InkAReplacesOnlyTheAlpha) {
  const DSColors& l = DSColors::light();
  EXPECT_EQ(l.inkA(0).alpha(), 0);
  EXPECT_EQ(l.inkA(0).rgb(), l.ink.rgb());
  EXPECT_EQ(l.inkA(1), l.ink);
  EXPECT_EQ(l.inkA(0.5).alpha(), 128);
}

class DSThemeTest : public ::testing::Test {
 protected:
  void SetUp() override { providers.scope().provide<DSTheme::Clock>(&clock); }
  void TearDown() override { theme.install(nullptr); }
  void at(qint64 ms) {
    nowMs = ms;
    theme.tick();
  }

  DSTheme& theme = DSTheme::instance();
  qint64 nowMs = 1000;
  DSTheme::Clock clock{[this] { return nowMs; }};
  ScopedProviderScope providers;
};

TEST_F(DSThemeTest, ContextGivesTheLightPaletteWithoutATheme) {
  theme.install(nullptr);
  EXPECT_FALSE(theme.installed());
  EXPECT_EQ(DSContext::current(), DSColors::light());

  FakeAppearance dark(Appearance::Scheme::Dark);
  theme.install(&dark);
  // The first palette comes at once, without animation.
  EXPECT_FALSE(theme.animating());
  EXPECT_EQ(DSContext::current(), DSColors::dark());
}

TEST_F(DSThemeTest, AppearanceChangeAnimatesThroughLerpOver200Ms) {
  FakeAppearance appearance(Appearance::Scheme::Light);
  theme.install(&appearance);
  QSignalSpy contextChanges(&DSContext::instance(), &DSContext::dsChanged);

  appearance.setScheme(Appearance::Scheme::Dark);
  EXPECT_TRUE(theme.animating());
  at(1000);
  EXPECT_EQ(theme.colors(), DSColors::light());
  at(1050);
  EXPECT_EQ(theme.colors(), DSColors::light().lerp(DSColors::dark(), 0.25));
  EXPECT_FALSE(theme.dark());
  at(1100);
  EXPECT_TRUE(theme.dark());  // brightness flips at t = 0.5
  at(1199);
  EXPECT_TRUE(theme.animating());
  at(1200);
  EXPECT_FALSE(theme.animating());
  EXPECT_EQ(theme.colors(), DSColors::dark());
  EXPECT_EQ(DSContext::current(), DSColors::dark());
  EXPECT_GE(contextChanges.count(), 4);
}

TEST_F(DSThemeTest, TurningBackMidwayStartsFromThePaletteOnScreen) {
  FakeAppearance appearance(Appearance::Scheme::Light);
  theme.install(&appearance);
  appearance.setScheme(Appearance::Scheme::Dark);
  at(1100);
  const DSColors halfway = theme.colors();

  appearance.setScheme(Appearance::Scheme::Light);
  at(1100);
  EXPECT_EQ(theme.colors(), halfway);  // no jump
  at(1200);
  EXPECT_EQ(theme.colors(), halfway.lerp(DSColors::light(), 0.5));
  at(1300);
  EXPECT_EQ(theme.colors(), DSColors::light());
}

TEST_F(DSThemeTest, RealClockFinishesTheAnimation) {
  providers.scope().provide<DSTheme::Clock>(nullptr);
  FakeAppearance appearance(Appearance::Scheme::Light);
  theme.install(&appearance);
  QElapsedTimer clock;
  clock.start();
  appearance.setScheme(Appearance::Scheme::Dark);
  EXPECT_TRUE(theme.animating());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !theme.animating(); }, 30000));
  EXPECT_EQ(theme.colors(), DSColors::dark());
  // Spread over the animation's time, not one jump (the frames in between
  // are checked on the test clock above; how many a busy machine shows varies).
  // Both clocks count whole milliseconds, so the theme's start may round down
  // by nearly one more than this clock's did.
  EXPECT_GE(clock.elapsed(), DSTheme::kAnimationMs - 1);
}

}  // namespace
}  // namespace velmor::app
