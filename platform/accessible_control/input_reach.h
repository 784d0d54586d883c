#pragma once

#include <functional>

class QObject;
class QQuickItem;
class QQuickWindow;

namespace velmor::platform {

// Whether a press would reach `item` now, by the rules Qt Quick routes one
// with, which every covering of a screen follows alike:
// - the item is enabled (its own `enabled` and every item's above it: a card
//   sheet's host turns the screen under the sheet off) and shown in a shown
//   window (a page stack hides the pages under its top one);
// - no page stack above it is moving a page in or out (it takes no press
//   then);
// - no modal popup of its window stands above it (a sheet, a dialog, a
//   context menu, the file dialog: the window's overlay offers a press to
//   the topmost popup first, and a modal one keeps it from everything
//   below, the window's content and the popups it stands over; a popup
//   that is not modal, such as a toast, keeps nothing from what it covers).
bool inputReaches(const QQuickItem* item);

// The overlay of Qt Quick Controls in `window`: the item above the window's
// content into which every shown popup puts its item; null while no popup
// was ever shown there, and once the window is being destroyed.
QQuickItem* overlayOf(const QQuickWindow* window);

// The item of the topmost shown modal popup in `overlay` that stands above
// `item` (null: none does) among those `counts` (given the popup) holds for.
// The window's content lies below every popup; popups stack by their z, then
// in the order of the overlay's items.
QQuickItem* modalPopupAbove(const QQuickItem* item, const QQuickItem* overlay,
                            const std::function<bool(const QObject* popup)>& counts);

}  // namespace velmor::platform
