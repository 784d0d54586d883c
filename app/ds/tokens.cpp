/*
 * Builds the light and dark palettes from fixed RGB values, each once on first use. It blends any
 * two palettes channel by channel for a theme change and derives ink at a chosen opacity.
 * DSContext hands views the installed theme's current palette, or the light one when no theme is
 * installed.
 */
#include "ds/tokens.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QPointer>

#include <cmath>

#include "ds/ds_theme.h"
#include "kit/app_singleton.h"

namespace velmor::app {

namespace {

QColor rgb(QRgb value) { return QColor::fromRgb(value); }

// The accent colour at a given alpha, used for the upper heat-map levels.
QColor accentAt(int alpha) {
  QColor c = rgb(0x15BAF0);
  c.setAlpha(alpha);
  return c;
}

DSColors makeLight() {
  DSColors c;
  c.brightness = DSColors::Brightness::Light;
  c.background = rgb(0xF2F3F5);
  c.surface = rgb(0xFFFFFF);
  c.fill = rgb(0xF2F3F5);
  c.ink = rgb(0x161618);
  c.onInk = rgb(0xFFFFFF);
  c.inkSecondary = rgb(0x9CA3AD);
  c.inkTertiary = rgb(0xC7CDD6);
  c.divider = rgb(0xE8EAED);
  c.border = rgb(0xDCE0E5);
  c.accent = rgb(0x15BAF0);
  c.accentSoft = rgb(0xD7E8FF);
  c.accentSecondary = rgb(0x20C0E3);
  c.danger = rgb(0xE84558);
  c.success = rgb(0x13BA92);
  c.highlight = rgb(0xFFD013);
  c.inverse = rgb(0x161618);
  c.onInverse = rgb(0xFFFFFF);
  // Level 0 is the divider colour, and levels 1 to 4 are the accent at rising alpha, the same in
  // both palettes.
  c.heatLevels = {c.divider, accentAt(0x40), accentAt(0x80), accentAt(0xCC), accentAt(0xFF)};
  return c;
}

DSColors makeDark() {
  DSColors c;
  c.brightness = DSColors::Brightness::Dark;
  c.background = rgb(0x0E0F11);
  c.surface = rgb(0x191B1F);
  c.fill = rgb(0x0E0F11);
  c.ink = rgb(0xE6ECF5);
  c.onInk = rgb(0x191B1F);
  c.inkSecondary = rgb(0x6A727D);
  c.inkTertiary = rgb(0x454B54);
  c.divider = rgb(0x22252A);
  c.border = rgb(0x2F3238);
  c.accent = rgb(0x15BAF0);
  c.accentSoft = rgb(0x2F4C74);
  c.accentSecondary = rgb(0x20C0E3);
  c.danger = rgb(0xE84558);
  c.success = rgb(0x13BA92);
  c.highlight = rgb(0xFFDA44);
  c.inverse = rgb(0xE6ECF5);
  c.onInverse = rgb(0x191B1F);
  c.heatLevels = {c.divider, accentAt(0x40), accentAt(0x80), accentAt(0xCC), accentAt(0xFF)};
  return c;
}

// Rounds to the nearest integer and clamps to 0..255, so a t outside 0..1 still gives a valid
// channel; e.g. 0x16 to 0xE6 at 0.5 gives 22 + 208 × 0.5 = 126 = 0x7E.
int lerpChannel(int a, int b, double t) { return std::clamp(int(std::lround(a + (b - a) * t)), 0, 255); }

}  // namespace

// Works on the ARGB values so alpha is blended like the colour channels, which lets heat levels
// with different alphas mix.
QColor lerpColor(const QColor& a, const QColor& b, double t) {
  const QRgb x = a.rgba();
  const QRgb y = b.rgba();
  return QColor(lerpChannel(qRed(x), qRed(y), t), lerpChannel(qGreen(x), qGreen(y), t),
                lerpChannel(qBlue(x), qBlue(y), t), lerpChannel(qAlpha(x), qAlpha(y), t));
}

const DSColors& DSColors::light() {
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid.
  static const DSColors palette = makeLight();
  return palette;
}

const DSColors& DSColors::dark() {
  static const DSColors palette = makeDark();
  return palette;
}

DSColors DSColors::lerp(const DSColors* other, double t) const {
  if (!other) return *this;
  DSColors r;
  // Brightness cannot be blended, so it takes this palette's below 0.5 and the other's from 0.5
  // on.
  r.brightness = t < 0.5 ? brightness : other->brightness;
  // Pointers to members let one loop blend every colour field; a new colour field must be added
  // here and to the count below.
  QColor DSColors::*const fields[] = {
      &DSColors::background,   &DSColors::surface,         &DSColors::fill,    &DSColors::ink,     &DSColors::onInk,
      &DSColors::inkSecondary, &DSColors::inkTertiary,     &DSColors::divider, &DSColors::border,  &DSColors::accent,
      &DSColors::accentSoft,   &DSColors::accentSecondary, &DSColors::danger,  &DSColors::success, &DSColors::highlight,
      &DSColors::inverse,      &DSColors::onInverse};
  static_assert(std::size(fields) == 17);
  for (auto field : fields) r.*field = lerpColor(this->*field, other->*field, t);
  // Heat levels are blended index by index, alpha included.
  for (int i = 0; i < kHeatLevels; ++i) r.heatLevels[i] = lerpColor(heatLevels[i], other->heatLevels[i], t);
  return r;
}

QColor DSColors::inkA(double opacity) const {
  QColor c = ink;
  // The clamp keeps out-of-range opacity valid: 0.5 gives alpha 128, and 1 gives ink unchanged.
  c.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
  return c;
}

QString DSColors::brightnessName() const { return isDark() ? QStringLiteral("dark") : QStringLiteral("light"); }

DSContext::DSContext(QObject* parent) : QObject(parent) {}

DSContext& DSContext::instance() { return kit::appSingleton<DSContext>(); }

// QML gets the same instance that C++ reaches through instance(), so both observe one dsChanged.
DSContext* DSContext::create(QQmlEngine*, QJSEngine*) { return kit::cppOwned(instance()); }

DSColors DSContext::current() {
  const DSTheme& theme = DSTheme::instance();
  // Falls back to the light palette while no theme is installed.
  return theme.installed() ? theme.colors() : DSColors::light();
}

}  // namespace velmor::app
