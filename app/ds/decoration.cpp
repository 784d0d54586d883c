#include "ds/decoration.h"

namespace velmor::app {

QVariantMap DSBoxShadow::toMap() const {
  return {{QStringLiteral("color"), color},
          {QStringLiteral("blurRadius"), blurRadius},
          {QStringLiteral("offsetX"), offsetX},
          {QStringLiteral("offsetY"), offsetY},
          {QStringLiteral("spread"), spread}};
}

QList<DSBoxShadow> DSShadow::fabShadows(const DSColors& palette) {
  return {DSBoxShadow{QColor::fromRgbF(0, 0, 0, palette.isDark() ? 0.40f : 0.18f), 6, 0, 2, 0}};
}

QVariantList DSShadow::fab(const DSColors& palette) const {
  QVariantList list;
  for (const auto& s : fabShadows(palette)) list << s.toMap();
  return list;
}

QVariantMap DSRadius::continuous(double radius) const {
  return {{QStringLiteral("radius"), radius}, {QStringLiteral("outline"), false}};
}

}  // namespace velmor::app
