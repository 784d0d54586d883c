#include "accessible_control/input_reach.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace velmor::platform {

namespace {

// The overlay of Qt Quick Controls in `window`: the item above the window's
// content into which every shown popup puts its item; null while no popup
// was ever shown there, and once the window is being destroyed.
const QQuickItem* overlayOf(const QQuickWindow* window) {
  const QQuickItem* content = window->contentItem();
  if (!content) return nullptr;
  for (const QQuickItem* child : content->childItems()) {
    if (child->inherits("QQuickOverlay")) return child;
  }
  return nullptr;
}

// Whether `layer`, an item of the overlay, is a shown modal popup's item
// (a popup owns its item; the overlay also holds the popups' dimmers).
bool isModalPopup(const QQuickItem* layer) {
  const QObject* popup = layer->parent();
  return layer->isVisible() && popup && popup->inherits("QQuickPopup") && popup->property("modal").toBool();
}

bool underModalPopup(const QQuickItem* item, const QQuickItem* overlay) {
  // The overlay's item that holds `item`: the popup it is in, if any.
  const QQuickItem* own = item;
  while (own && own->parentItem() != overlay) own = own->parentItem();
  const QList<QQuickItem*> layers = overlay->childItems();
  const qsizetype ownIndex = own ? layers.indexOf(own) : -1;
  for (qsizetype i = 0; i < layers.size(); ++i) {
    const QQuickItem* layer = layers[i];
    if (layer == own || !isModalPopup(layer)) continue;
    // The window's content lies below every popup; popups stack by their z,
    // then in the order of the overlay's items.
    if (!own || layer->z() > own->z() || (layer->z() == own->z() && i > ownIndex)) return true;
  }
  return false;
}

}  // namespace

bool inputReaches(const QQuickItem* item) {
  const QQuickWindow* window = item ? item->window() : nullptr;
  if (!window || !window->isVisible() || !item->isVisible() || !item->isEnabled()) return false;
  for (const QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
    if (up->inherits("QQuickStackView") && up->property("busy").toBool()) return false;
  }
  const QQuickItem* overlay = overlayOf(window);
  return !overlay || !underModalPopup(item, overlay);
}

}  // namespace velmor::platform
