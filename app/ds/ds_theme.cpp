/*
 * Keeps the palette on screen and animates it toward the palette of the installed appearance.
 * install() switches at once and subscribes to schemeChanged. Each scheme change calls animateTo,
 * which records the starting palette and time. tick() then interpolates from from_ to *to_ by the
 * elapsed share of kAnimationMs, driven by a 16 ms frame timer, or by outside calls when a Clock
 * is provided. install() and tick() emit both colorsChanged and DSContext's dsChanged.
 */
#include "ds/ds_theme.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJSEngine>

#include "kit/app_singleton.h"
#include "kit/guard.h"
#include "kit/provider_scope.h"

namespace velmor::app {

DSTheme::DSTheme(QObject* parent)
    : QObject(parent), current_(DSColors::light()), from_(DSColors::light()), to_(&DSColors::light()) {
  frame_.setInterval(16);
  frame_.setTimerType(Qt::PreciseTimer);
  connect(&frame_, &QTimer::timeout, this, &DSTheme::tick);
  elapsed_.start();
}

DSTheme& DSTheme::instance() { return kit::appSingleton<DSTheme>(); }

DSTheme* DSTheme::create(QQmlEngine*, QJSEngine*) { return kit::cppOwned(instance()); }

void DSTheme::install(platform::Appearance* appearance) {
  // Drops the subscription to the previous appearance, so its scheme changes no longer reach this
  // theme.
  if (connection_) disconnect(connection_);
  const bool wasInstalled = installed();
  appearance_ = appearance;
  frame_.stop();
  animating_ = false;
  // A null appearance selects the light palette.
  const DSColors& first = appearance && appearance->isDark() ? DSColors::dark() : DSColors::light();
  to_ = &first;
  current_ = first;
  if (appearance) {
    connection_ = connect(appearance, &platform::Appearance::schemeChanged, this, &DSTheme::onSchemeChanged);
  }
  if (wasInstalled != installed()) emit installedChanged();
  emit colorsChanged();
  emit DSContext::instance().dsChanged();
}

QColor DSTheme::selectionColor() const {
  QColor c = current_.accent;
  c.setAlphaF(0.25f);
  return c;
}

namespace {

const DSTheme::Clock* providedClock() {
  const auto* clock = ProviderScope::current().provided<DSTheme::Clock>();
  // A provided Clock with an empty nowMs counts as none.
  return clock && clock->nowMs ? clock : nullptr;
}

}  // namespace

qint64 DSTheme::now() const {
  const auto* clock = providedClock();
  return clock ? clock->nowMs() : elapsed_.elapsed();
}

void DSTheme::onSchemeChanged() {
  kit::guarded("DSTheme", "appearance change", [&] {
    if (!appearance_) return;
    animateTo(appearance_->isDark() ? DSColors::dark() : DSColors::light());
  });
}

void DSTheme::animateTo(const DSColors& target) {
  // Targets compare by address. A repeat of the current target is ignored while it is animating or
  // once it is reached; a switch mid-animation restarts from the colours on screen.
  if (&target == to_ && (animating_ || current_ == target)) return;
  from_ = current_;
  to_ = &target;
  startMs_ = now();
  animating_ = true;
  // With a provided clock the frame timer stays off, and the animation advances only when tick()
  // is called.
  if (!providedClock()) frame_.start();
  emit colorsChanged();
}

void DSTheme::tick() {
  if (!animating_) {
    frame_.stop();
    return;
  }
  // Example: 50 ms into the 200 ms animation gives t = 0.25. Anything past 200 ms clamps to 1,
  // which snaps to the target and stops the timer.
  const double t = std::clamp(double(now() - startMs_) / kAnimationMs, 0.0, 1.0);
  if (t >= 1.0) {
    current_ = *to_;
    animating_ = false;
    frame_.stop();
  } else {
    current_ = from_.lerp(to_, t);
  }
  emit colorsChanged();
  emit DSContext::instance().dsChanged();
}

}  // namespace velmor::app
