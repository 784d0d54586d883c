#include "accessible_control/input_reach.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace velmor::platform {

namespace {

// The popup whose item `layer`, an item of the overlay, is if it is a shown
// modal one's (a popup owns its item; the overlay also holds the popups'
// dimmers), else null.
const QObject* modalPopupOf(const QQuickItem* layer) {
  const QObject* popup = layer->parent();
  const bool modal = layer->isVisible() && popup && popup->inherits("QQuickPopup") && popup->property("modal").toBool();
  return modal ? popup : nullptr;
}

}  // namespace

QQuickItem* overlayOf(const QQuickWindow* window) {
  const QQuickItem* content = window ? window->contentItem() : nullptr;
  if (!content) return nullptr;
  for (QQuickItem* child : content->childItems()) {
    if (child->inherits("QQuickOverlay")) return child;
  }
  return nullptr;
}

QQuickItem* modalPopupAbove(const QQuickItem* item, const QQuickItem* overlay,
                            const std::function<bool(const QObject* popup)>& counts) {
  // The overlay's item that holds `item`: the popup it is in, if any.
  const QQuickItem* own = item;
  while (own && own->parentItem() != overlay) own = own->parentItem();
  const QList<QQuickItem*> layers = overlay->childItems();
  const qsizetype ownIndex = own ? layers.indexOf(own) : -1;
  QQuickItem* top = nullptr;
  qsizetype topIndex = -1;
  for (qsizetype i = 0; i < layers.size(); ++i) {
    QQuickItem* layer = layers[i];
    const QObject* popup = layer == own ? nullptr : modalPopupOf(layer);
    if (!popup || !counts(popup)) continue;
    const bool above = !own || layer->z() > own->z() || (layer->z() == own->z() && i > ownIndex);
    const bool higher = !top || layer->z() > top->z() || (layer->z() == top->z() && i > topIndex);
    if (above && higher) {
      top = layer;
      topIndex = i;
    }
  }
  return top;
}

bool inputReaches(const QQuickItem* item) {
  const QQuickWindow* window = item ? item->window() : nullptr;
  if (!window || !window->isVisible() || !item->isVisible() || !item->isEnabled()) return false;
  for (const QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
    if (up->inherits("QQuickStackView") && up->property("busy").toBool()) return false;
  }
  const QQuickItem* overlay = overlayOf(window);
  return !overlay || !modalPopupAbove(item, overlay, [](const QObject*) { return true; });
}

}  // namespace velmor::platform
