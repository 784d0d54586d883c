/*
 * Converts shadows to and from the QVariantMap form QML reads, and builds the shadow presets from
 * a palette. Each preset is black, with an alpha chosen by whether the palette is dark; the
 * QML-facing methods turn the preset lists into lists of maps. DSRadius::continuous returns a map
 * with the given radius and outline false.
 */
#include "ds/decoration.h"

namespace velmor::app {

QVariantMap DSBoxShadow::toMap() const {
  return {{QStringLiteral("color"), color},
          {QStringLiteral("blurRadius"), blurRadius},
          {QStringLiteral("offsetX"), offsetX},
          {QStringLiteral("offsetY"), offsetY},
          {QStringLiteral("spread"), spread}};
}

DSBoxShadow DSBoxShadow::fromMap(const QVariantMap& map) {
  // Missing or non-numeric fields read as 0. For example, {blurRadius: 6} gives a transparent
  // shadow with blur 6 and no offset or spread.
  const auto real = [&map](const char* key) { return map.value(QLatin1String(key)).toDouble(); };
  QColor color = map.value(QStringLiteral("color")).value<QColor>();
  if (!color.isValid()) color = Qt::transparent;
  // Field order is color, blurRadius, offsetX, offsetY, spread, so the presets' {…, 6, 0, 2, 0}
  // means blur 6, offset 0 across and 2 down, no spread.
  return {color, real("blurRadius"), real("offsetX"), real("offsetY"), real("spread")};
}

namespace {

QColor black(const DSColors& palette, float darkOpacity, float lightOpacity) {
  // The dark opacity applies when the palette is dark, the light one otherwise.
  return QColor::fromRgbF(0, 0, 0, palette.isDark() ? darkOpacity : lightOpacity);
}

QVariantList listOf(const QList<DSBoxShadow>& shadows) {
  QVariantList list;
  for (const auto& s : shadows) list << s.toMap();
  return list;
}

}  // namespace

QList<DSBoxShadow> DSShadow::fabShadows(const DSColors& palette) {
  return {DSBoxShadow{black(palette, 0.40f, 0.18f), 6, 0, 2, 0}};
}

QList<DSBoxShadow> DSShadow::toastShadows(const DSColors& palette) {
  return {DSBoxShadow{black(palette, 0.30f, 0.08f), 16, 0, 4, 0}};
}

QList<DSBoxShadow> DSShadow::menuShadows(const DSColors& palette) {
  return {DSBoxShadow{black(palette, 0.50f, 0.14f), 28, 0, 10, 0},
          DSBoxShadow{black(palette, 0.30f, 0.06f), 4, 0, 1, 0}};
}

// The QML methods reuse the C++ presets, so both sides draw identical values.
QVariantList DSShadow::fab(const DSColors& palette) const { return listOf(fabShadows(palette)); }
QVariantList DSShadow::toast(const DSColors& palette) const { return listOf(toastShadows(palette)); }
QVariantList DSShadow::menu(const DSColors& palette) const { return listOf(menuShadows(palette)); }

QVariantMap DSRadius::continuous(double radius) const {
  return {{QStringLiteral("radius"), radius}, {QStringLiteral("outline"), false}};
}

}  // namespace velmor::app
