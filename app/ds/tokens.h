#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QList>
#include <QObject>
#include <QQmlEngine>

#include <array>
#include <optional>

namespace velmor::app {

// The app's palette: a brightness, seventeen colours and five heat-map levels.
// A value type; the two constant palettes are light() and dark(), and lerp()
// makes the in-between palettes of a theme change.
class DSColors {
  Q_GADGET
  QML_VALUE_TYPE(dsColors)
  Q_PROPERTY(bool isDark READ isDark CONSTANT)
  Q_PROPERTY(QString brightness READ brightnessName CONSTANT)
  Q_PROPERTY(QColor background MEMBER background CONSTANT)
  Q_PROPERTY(QColor surface MEMBER surface CONSTANT)
  Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
  Q_PROPERTY(QColor ink MEMBER ink CONSTANT)
  Q_PROPERTY(QColor onInk MEMBER onInk CONSTANT)
  Q_PROPERTY(QColor inkSecondary MEMBER inkSecondary CONSTANT)
  Q_PROPERTY(QColor inkTertiary MEMBER inkTertiary CONSTANT)
  Q_PROPERTY(QColor divider MEMBER divider CONSTANT)
  Q_PROPERTY(QColor border MEMBER border CONSTANT)
  Q_PROPERTY(QColor accent MEMBER accent CONSTANT)
  Q_PROPERTY(QColor accentSoft MEMBER accentSoft CONSTANT)
  Q_PROPERTY(QColor accentSecondary MEMBER accentSecondary CONSTANT)
  Q_PROPERTY(QColor danger MEMBER danger CONSTANT)
  Q_PROPERTY(QColor success MEMBER success CONSTANT)
  Q_PROPERTY(QColor highlight MEMBER highlight CONSTANT)
  Q_PROPERTY(QColor inverse MEMBER inverse CONSTANT)
  Q_PROPERTY(QColor onInverse MEMBER onInverse CONSTANT)
  Q_PROPERTY(QList<QColor> heatLevels READ heatLevelList CONSTANT)

 public:
  enum class Brightness { Light, Dark };
  static constexpr int kHeatLevels = 5;

  static const DSColors& light();
  static const DSColors& dark();

  // The palette at `t` between this one and `other`; this one unchanged
  // without `other`. The brightness flips at t = 0.5 (inclusive).
  DSColors lerp(const DSColors* other, double t) const;
  DSColors lerp(const DSColors& other, double t) const { return lerp(&other, t); }

  // `ink` with its alpha replaced by `opacity` (0 to 1).
  Q_INVOKABLE QColor inkA(double opacity) const;

  bool isDark() const { return brightness == Brightness::Dark; }
  QString brightnessName() const;
  QList<QColor> heatLevelList() const { return {heatLevels.begin(), heatLevels.end()}; }

  bool operator==(const DSColors&) const = default;

  Brightness brightness = Brightness::Light;
  QColor background, surface, fill, ink, onInk, inkSecondary, inkTertiary, divider, border, accent, accentSoft,
      accentSecondary, danger, success, highlight, inverse, onInverse;
  std::array<QColor, kHeatLevels> heatLevels;
};

// Linear interpolation of each ARGB channel, as the palette change needs it.
QColor lerpColor(const QColor& a, const QColor& b, double t);

// Where views read the palette of their context: the current theme's palette,
// or the light palette while no theme is installed.
class DSContext : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(velmor::app::DSColors ds READ ds NOTIFY dsChanged)
  Q_PROPERTY(velmor::app::DSColors light READ lightPalette CONSTANT)
  Q_PROPERTY(velmor::app::DSColors dark READ darkPalette CONSTANT)

 public:
  // No default constructor: Qt 6.4 would construct the QML singleton with it
  // and ignore create(), giving QML an instance of its own.
  explicit DSContext(QObject* parent);

  static DSContext* create(QQmlEngine*, QJSEngine*);
  static DSContext& instance();

  // C++ views and controllers read the same palette.
  static DSColors current();

  DSColors ds() const { return current(); }
  DSColors lightPalette() const { return DSColors::light(); }
  DSColors darkPalette() const { return DSColors::dark(); }

 signals:
  void dsChanged();
};

// The ring around the control that has the keyboard's focus: a line of
// `width` in the palette's accent, `gap` outside the control's outline
// (components inside a clipping row draw it on their inner edge instead).
class DSFocusRing : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(double width READ width CONSTANT)
  Q_PROPERTY(double gap READ gap CONSTANT)

 public:
  using QObject::QObject;
  static constexpr double kWidth = 2;
  static constexpr double kGap = 2;
  static double width() { return kWidth; }
  static double gap() { return kGap; }
  Q_INVOKABLE static QColor color(const velmor::app::DSColors& palette) { return palette.accent; }
};

}  // namespace velmor::app

Q_DECLARE_METATYPE(velmor::app::DSColors)
