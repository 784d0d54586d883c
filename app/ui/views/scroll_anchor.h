#pragma once

#include <QObject>
#include <QQuickItem>

#include <QtQml/qqmlregistration.h>

namespace velmor::app {

// What stands on the screen stays there while the layout around it changes:
// the scrolling view (a Flickable) around an item, the items between them
// laid out at once, and the view moved by what the item moved.

// The Flickable around `item`, or null.
QQuickItem* enclosingFlickable(const QQuickItem* item);

// Polishes `item` and the items above it up to `last` now, the innermost
// first, so that each places its children before its own parent reads its
// size: read next, the item's place is the one the change gave it.
void polishUpTo(QQuickItem* item, const QQuickItem* last);

// For QML: a control that changes the height of what holds it (a card's
// Collapse) stays where it was on the screen. placeOf() before the change,
// keep() after it.
class ScrollAnchor : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit ScrollAnchor(QObject* parent = nullptr) : QObject(parent) {}

  // Where `item`'s top stands in the view of the Flickable around it (NaN
  // when there is none).
  Q_INVOKABLE static double placeOf(QQuickItem* item);
  // Moves the Flickable around `item` so that the item's top stands at
  // `place` again, as far as the view's bounds let it.
  Q_INVOKABLE static void keep(QQuickItem* item, double place);
};

}  // namespace velmor::app
