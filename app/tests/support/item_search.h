#pragma once

#include <QList>
#include <QQuickItem>
#include <QRectF>
#include <QString>

namespace velmor::app::testing {

// The first item under `root` (itself included) named `name`, depth first;
// popups and repeater items are found too, as they sit in the item tree.
inline QQuickItem* findItem(QQuickItem* root, const QString& name) {
  if (!root) return nullptr;
  if (root->objectName() == name) return root;
  for (QQuickItem* child : root->childItems()) {
    if (QQuickItem* found = findItem(child, name)) return found;
  }
  return nullptr;
}

// Every item under `root` named `name`, in tree order.
inline QList<QQuickItem*> findAll(QQuickItem* root, const QString& name) {
  QList<QQuickItem*> found;
  if (!root) return found;
  if (root->objectName() == name) found << root;
  for (QQuickItem* child : root->childItems()) found << findAll(child, name);
  return found;
}

// An item's own box in the window.
inline QRectF sceneRect(QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

// The shown item named `name` under `view` that lies wholly inside it and
// stands highest: the first card a list shows.
inline QQuickItem* firstInside(QQuickItem* view, const QString& name) {
  const QRectF shown = sceneRect(view);
  QQuickItem* best = nullptr;
  for (QQuickItem* item : findAll(view, name)) {
    if (!item->isVisible() || !shown.contains(sceneRect(item))) continue;
    if (!best || sceneRect(item).top() < sceneRect(best).top()) best = item;
  }
  return best;
}

}  // namespace velmor::app::testing
