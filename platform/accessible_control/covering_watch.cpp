#include "accessible_control/covering_watch.h"

#include <QQuickItem>
#include <QQuickWindow>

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
  findOverlay();
}

void CoveringWatch::findOverlay() {
  // The window lets go of its content item as it is destroyed.
  const QQuickItem* content = window_->contentItem();
  if (overlay_ || !content) return;
  for (QQuickItem* child : content->childItems()) {
    if (!child->inherits("QQuickOverlay")) continue;
    overlay_ = child;
    // Each popup puts its item (and a modal one its dimmer) in the overlay
    // as it opens, and leaves it there hidden once it has closed.
    connect(child, &QQuickItem::childrenChanged, this, [this] {
      watchLayers();
      emit changed();
    });
    watchLayers();
    emit changed();
    return;
  }
}

void CoveringWatch::watchLayers() {
  for (const QMetaObject::Connection& connection : std::as_const(layers_)) disconnect(connection);
  layers_.clear();
  if (!overlay_) return;
  for (QQuickItem* layer : overlay_->childItems()) {
    layers_.append(connect(layer, &QQuickItem::visibleChanged, this, &CoveringWatch::changed));
    layers_.append(connect(layer, &QQuickItem::zChanged, this, &CoveringWatch::changed));
  }
}

}  // namespace velmor::platform
