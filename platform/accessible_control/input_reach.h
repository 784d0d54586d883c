#pragma once

class QQuickItem;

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

}  // namespace velmor::platform
