#pragma once

#include <QList>
#include <QQuickItem>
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

}  // namespace velmor::app::testing
