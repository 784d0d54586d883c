#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QVariantList>

#include "ds/tokens.h"

namespace velmor::app {

// One shadow: colour, blur radius, offset and spread in logical pixels.
struct DSBoxShadow {
  QColor color;
  double blurRadius = 0;
  double offsetX = 0;
  double offsetY = 0;
  double spread = 0;
  QVariantMap toMap() const;
  // The shadow of a {color, blurRadius, offsetX, offsetY, spread} map; what it
  // lacks is none (transparent, 0).
  static DSBoxShadow fromMap(const QVariantMap& map);
};

// Shadow presets; QML reads them as lists of {color, blurRadius, offsetX,
// offsetY, spread} and draws them with DSShadowBox.
class DSShadow : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;
  // Floating circular buttons: black at 40 % (dark) or 18 % (light), blur 6, 2 px down.
  static QList<DSBoxShadow> fabShadows(const DSColors& palette);
  // The toast: black at 30 % (dark) or 8 % (light), blur 16, 4 px down.
  static QList<DSBoxShadow> toastShadows(const DSColors& palette);
  // The context menu's panel, two: black at 50 % / 14 %, blur 28, 10 px down;
  // black at 30 % / 6 %, blur 4, 1 px down (dark / light).
  static QList<DSBoxShadow> menuShadows(const DSColors& palette);

  Q_INVOKABLE QVariantList fab(const velmor::app::DSColors& palette) const;
  Q_INVOKABLE QVariantList toast(const velmor::app::DSColors& palette) const;
  Q_INVOKABLE QVariantList menu(const velmor::app::DSColors& palette) const;
};

// Corner shapes: circular corners of one radius, no outline.
class DSRadius : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;
  Q_INVOKABLE QVariantMap continuous(double radius) const;
};

// Layout measures shared by pages and sheets.
class DSLayout : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // The widest a page's content column or a sheet gets: on a wide window it
  // stands centred, so a line of text stays readable.
  Q_PROPERTY(double maxContentWidth READ maxContentWidth CONSTANT)

 public:
  using QObject::QObject;
  static constexpr double kMaxContentWidth = 680;
  static double maxContentWidth() { return kMaxContentWidth; }
  // The width of the content column in `available` width.
  Q_INVOKABLE static double columnWidth(double available) {
    return available < kMaxContentWidth ? available : kMaxContentWidth;
  }
};

}  // namespace velmor::app
