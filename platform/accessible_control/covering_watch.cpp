#include "accessible_control/covering_watch.h"

#include <QQuickItem>
#include <QQuickWindow>

#include "accessible_control/input_reach.h"

namespace velmor::platform {

CoveringWatch* CoveringWatch::of(QQuickWindow* window) {
  if (!window) return nullptr;
  if (auto* watch = window->findChild<CoveringWatch*>(QString(), Qt::FindDirectChildrenOnly)) return watch;
  return new CoveringWatch(window);
}

CoveringWatch::CoveringWatch(QQuickWindow* window) : QObject(window), window_(window) {
  // Qt Quick Controls put the overlay among the content item's children when
  // the window's first popup is made.
  connect(window->contentItem(), &QQuickItem::childrenChanged, this, &CoveringWatch::findOverlay);
  connect(window, &QQuickWindow::activeFocusItemChanged, this, &CoveringWatch::keepFocusOnTop);
  focused_ = window->activeFocusItem();
  findOverlay();
}

void CoveringWatch::findOverlay() {
  // The window lets go of its content item as it is destroyed.
  if (overlay_ || !window_->contentItem()) return;
  QQuickItem* overlay = overlayOf(window_);
  if (!overlay) return;
  overlay_ = overlay;
  // Each popup puts its item (and a modal one its dimmer) in the overlay
  // as it opens, and takes it out once it has closed.
  connect(overlay, &QQuickItem::childrenChanged, this, [this] {
    watchLayers();
    emit changed();
  });
  watchLayers();
  emit changed();
}

void CoveringWatch::watchLayers() {
  for (const QMetaObject::Connection& connection : std::as_const(layers_)) disconnect(connection);
  layers_.clear();
  if (!overlay_) return;
  QSet<const QObject*> popups;
  for (QQuickItem* layer : overlay_->childItems()) {
    layers_.append(connect(layer, &QQuickItem::visibleChanged, this, &CoveringWatch::changed));
    layers_.append(connect(layer, &QQuickItem::zChanged, this, &CoveringWatch::changed));
    QObject* popup = layer->parent();
    if (!popup || !popup->inherits("QQuickPopup")) continue;
    popups.insert(popup);
    // QQuickPopup is not public: its signals are named.
    layers_.append(connect(popup, SIGNAL(aboutToHide()), this, SLOT(popupClosing())));
    layers_.append(connect(popup, SIGNAL(aboutToShow()), this, SLOT(popupOpening())));
  }
  // A closed popup has left the overlay.
  closing_.intersect(popups);
}

void CoveringWatch::popupClosing() { closing_.insert(sender()); }
void CoveringWatch::popupOpening() { closing_.remove(sender()); }

bool CoveringWatch::isOpen(const QObject* popup) const { return !closing_.contains(popup); }

void CoveringWatch::keepFocusOnTop() {
  if (givingBack_) return;
  const QPointer<QQuickItem> before = focused_;
  QQuickItem* now = window_->activeFocusItem();
  focused_ = now;
  // The window's content itself holds the focus as a popup lets go of it at
  // the start of its exit: no control has it.
  if (!now || now == window_->contentItem()) return;
  const auto open = [this](const QObject* popup) { return isOpen(popup); };
  // Whether an open popup covers `item`, or it is in a closing one.
  const auto covered = [&](const QQuickItem* item) {
    if (!overlay_) return false;
    const QQuickItem* own = item;
    while (own && own->parentItem() != overlay_) own = own->parentItem();
    return (own && !isOpen(own->parent())) || modalPopupAbove(item, overlay_, open);
  };
  // Where the focus was, if that is a shown item that no open popup covers.
  QQuickItem* was = nullptr;
  if (before && before != window_->contentItem() && before->window() == window_ && before->isVisible() &&
      !covered(before)) {
    was = before;
  }
  // Qt gives a hidden item the focus too (an editor under a later page), and
  // the keys typed then: the focus goes back where it was, if that is shown.
  QQuickItem* top = overlay_ ? modalPopupAbove(now, overlay_, open) : nullptr;
  QQuickItem* back = !now->isVisible() || top ? (was ? was : top) : nullptr;
  if (!back) return;
  givingBack_ = true;
  back->forceActiveFocus(Qt::OtherFocusReason);
  givingBack_ = false;
  focused_ = window_->activeFocusItem();
}

}  // namespace velmor::platform
