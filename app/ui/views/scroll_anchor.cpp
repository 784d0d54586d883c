#include "ui/views/scroll_anchor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kit/guard.h"

namespace velmor::app {

QQuickItem* enclosingFlickable(const QQuickItem* item) {
  for (QQuickItem* up = item ? item->parentItem() : nullptr; up; up = up->parentItem()) {
    if (up->inherits("QQuickFlickable")) return up;
  }
  return nullptr;
}

void polishUpTo(QQuickItem* item, const QQuickItem* last) {
  for (QQuickItem* up = item; up; up = up->parentItem()) {
    up->ensurePolished();
    if (up == last) break;
  }
}

double ScrollAnchor::placeOf(QQuickItem* item) {
  return kit::guardedOr("ScrollAnchor", "place", std::numeric_limits<double>::quiet_NaN(), [&] {
    const QQuickItem* flick = enclosingFlickable(item);
    if (!flick) return std::numeric_limits<double>::quiet_NaN();
    return item->mapToItem(flick, QPointF(0, 0)).y();
  });
}

void ScrollAnchor::keep(QQuickItem* item, double place) {
  kit::guarded("ScrollAnchor", "keep", [&] {
    QQuickItem* flick = enclosingFlickable(item);
    if (!flick || std::isnan(place)) return;
    // The items inside the view's content place what changed before the view
    // itself lays its content out: a ListView would let go of a row that,
    // shrunk, ends far above where the view stands, and then know nothing
    // of where it was.
    polishUpTo(item, flick->property("contentItem").value<QQuickItem*>());
    const auto number = [flick](const char* name) { return flick->property(name).toDouble(); };
    const double moved = item->mapToItem(flick, QPointF(0, 0)).y() - place;
    if (moved != 0) flick->setProperty("contentY", number("contentY") + moved);
    // Laid out where it now stands, the view knows its bounds.
    flick->ensurePolished();
    const double top = number("originY") - number("topMargin");
    const double bottom =
        std::max(top, number("originY") + number("contentHeight") + number("bottomMargin") - flick->height());
    const double y = number("contentY");
    if (y < top || y > bottom) flick->setProperty("contentY", std::clamp(y, top, bottom));
  });
}

}  // namespace velmor::app
