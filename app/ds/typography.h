#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QFont>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace velmor::app {

// One text style: colour, size in logical pixels, weight (100 to 900), line
// height as a multiple of the size, and whether figures should be tabular.
// `font` carries family, fallbacks, pixel size and weight for a Text's font;
// `lineHeightPx` is the fixed line height (size × height).
class DSTextStyle {
  Q_GADGET
  QML_VALUE_TYPE(dsTextStyle)
  Q_PROPERTY(QColor color MEMBER color CONSTANT)
  Q_PROPERTY(double size MEMBER size CONSTANT)
  Q_PROPERTY(int weight MEMBER weight CONSTANT)
  Q_PROPERTY(double height MEMBER height CONSTANT)
  Q_PROPERTY(bool tabularFigures MEMBER tabularFigures CONSTANT)
  Q_PROPERTY(QFont font READ font CONSTANT)
  Q_PROPERTY(double lineHeightPx READ lineHeightPx CONSTANT)

 public:
  QFont font() const;
  double lineHeightPx() const { return size * height; }
  bool operator==(const DSTextStyle&) const = default;

  QColor color;
  double size = 14;
  int weight = 400;
  double height = 1.4;
  bool tabularFigures = false;
};

// The app's text styles over the family "Inter" with its fixed fallbacks.
class DSFont : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // The fixed fallbacks (in the order of the app's locale, below) behind the
  // desktop's colour emoji family, when there is one.
  static const QStringList& fallbackFamilies();

  // Puts first among the fallbacks the families that draw the Han characters,
  // the kana and the full-width punctuation in the forms of the app's locale
  // (named as S names it: "ja", "ko", "zh_Hant"); the fixed order would draw
  // them with Simplified Chinese glyphs. Any other locale restores the fixed
  // order. For the styles and the family "Inter"; call it before the texts
  // are drawn.
  static void preferFallbacksFor(const QString& localeName);

  // Thresholds of the three styles.
  static double bodyHeight(double size) { return size >= 15 ? 1.5 : 1.4; }
  static int titleWeight(double size) { return size >= 24 ? 700 : 600; }
  static int numberWeight(int weight);

  static DSTextStyle inter(const QColor& color, int weight, double size, double height, bool tabularFigures = false);
  static DSTextStyle bodyStyle(const QColor& color, double size, std::optional<double> height = {}, int weight = 400);
  static DSTextStyle titleStyle(const QColor& color, double size);
  static DSTextStyle numberStyle(const QColor& color, double size, int weight, std::optional<double> height = {});

  // QML: body(color, size[, {height, weight}]), title(color, size),
  // number(color, size, weight[, {height}]), plain(color, weight, size, height).
  Q_INVOKABLE velmor::app::DSTextStyle body(const QColor& color, double size, const QVariantMap& options = {}) const;
  Q_INVOKABLE velmor::app::DSTextStyle title(const QColor& color, double size) const;
  Q_INVOKABLE velmor::app::DSTextStyle number(const QColor& color, double size, int weight,
                                              const QVariantMap& options = {}) const;
  Q_INVOKABLE velmor::app::DSTextStyle plain(const QColor& color, int weight, double size, double height) const;
};

// Loads Inter and the CJK fallbacks from their installed files into the
// application's font database, unless the system's font configuration lists
// them already, and sets the fallback order for "Inter". Call once after the
// QGuiApplication exists; returns the number of font files loaded (missing
// files are skipped: the platform default takes over).
class DSFontLoader {
 public:
  static int loadAll();
};

}  // namespace velmor::app

Q_DECLARE_METATYPE(velmor::app::DSTextStyle)
