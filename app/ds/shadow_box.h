#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>
#include <QVariantList>

#include <vector>

#include "ds/decoration.h"

namespace velmor::app {

// Draws shadows behind a rounded box of its own size: place it first among
// the box's siblings, filling the box.
//
//   DSShadowBox { anchors.fill: parent; radius: 12; shadows: DSShadow.toast(DSContext.ds) }
//
// `shadows` is a list of {color, blurRadius, offsetX, offsetY, spread} (the
// DSShadow presets), drawn first to last. Each is a DSShadowPicture shown in
// its pieces by plain image nodes, which Qt Quick's software renderer draws as
// well as its GL one (a shader effect would be left out there). The shadows
// reach beyond the item; it takes no input.
class DSShadowBox : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantList shadows READ shadows WRITE setShadows NOTIFY shadowsChanged)
  Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)

 public:
  explicit DSShadowBox(QQuickItem* parent = nullptr);

  QVariantList shadows() const { return shadowList_; }
  void setShadows(const QVariantList& shadows);
  double radius() const { return radius_; }
  void setRadius(double radius);

 signals:
  void shadowsChanged();
  void radiusChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  void itemChange(ItemChange change, const ItemChangeData& value) override;

 private:
  QVariantList shadowList_;
  std::vector<DSBoxShadow> shadows_;
  double radius_ = 0;
};

}  // namespace velmor::app
