/*
 * DSShadowBox turns its QVariantList of shadow maps into DSBoxShadow values, and on each repaint
 * rebuilds a ShadowNode whose children are image nodes, one per patch of each shadow's
 * DSShadowPicture. A change of shadows, radius, size, device pixel ratio or scene schedules that
 * repaint with update(). The node keeps one texture per shadow index across repaints and remakes
 * it only when the picture's image cache key changes; the image nodes borrow those textures.
 */
#include "ds/shadow_box.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <memory>

#include "ds/shadow_picture.h"

namespace velmor::app {

namespace {

// The pieces of every shadow, holding the texture of each shadow's picture,
// which is made again only when the picture changes.
class ShadowNode : public QSGNode {
 public:
  // The texture made for one shadow index and the cache key of the image it came from.
  struct Picture {
    qint64 imageKey = 0;
    std::unique_ptr<QSGTexture> texture;
  };
  std::vector<Picture> pictures;

  void removePieces() {
    while (QSGNode* piece = firstChild()) {
      removeChildNode(piece);
      delete piece;
    }
  }
};

}  // namespace

DSShadowBox::DSShadowBox(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents); }

void DSShadowBox::setShadows(const QVariantList& shadows) {
  // An equal list is not parsed again and emits nothing.
  if (shadows == shadowList_) return;
  shadowList_ = shadows;
  shadows_.clear();
  for (const QVariant& shadow : shadows) shadows_.push_back(DSBoxShadow::fromMap(shadow.toMap()));
  update();
  emit shadowsChanged();
}

void DSShadowBox::setRadius(double radius) {
  if (radius == radius_) return;
  radius_ = radius;
  update();
  emit radiusChanged();
}

void DSShadowBox::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.size() != oldGeometry.size()) update();
}

void DSShadowBox::itemChange(ItemChange change, const ItemChangeData& value) {
  QQuickItem::itemChange(change, value);
  if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange) update();
}

QSGNode* DSShadowBox::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  auto* node = old ? static_cast<ShadowNode*>(old) : new ShadowNode;
  // Every piece is deleted on each repaint; the textures survive because the pieces do not own
  // them.
  node->removePieces();
  // Resizing keeps the textures of indices that remain and destroys the ones past the new count.
  node->pictures.resize(shadows_.size());
  const qreal dpr = window()->effectiveDevicePixelRatio();
  for (size_t i = 0; i < shadows_.size(); ++i) {
    const DSShadowPicture picture(shadows_[i], size(), radius_, dpr);
    ShadowNode::Picture& kept = node->pictures[i];
    // A null picture (an empty box, a transparent colour) adds no pieces; its slot keeps whatever
    // texture it held.
    if (picture.image().isNull()) continue;
    // The key stays the same when the same shared image comes back for unchanged parameters, so no
    // new texture is uploaded.
    if (!kept.texture || kept.imageKey != picture.image().cacheKey()) {
      kept.texture.reset(window()->createTextureFromImage(picture.image()));
      kept.imageKey = picture.image().cacheKey();
    }
    for (const DSShadowPatch& patch : picture.patches()) {
      QSGImageNode* piece = window()->createImageNode();
      piece->setTexture(kept.texture.get());
      // Deleting the piece in removePieces must not free the texture held in `pictures`.
      piece->setOwnsTexture(false);
      piece->setFiltering(QSGTexture::Linear);
      piece->setSourceRect(patch.source);
      piece->setRect(patch.target);
      node->appendChildNode(piece);
    }
  }
  return node;
}

}  // namespace velmor::app
