#pragma once

#include <QQuickItem>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <vector>

#include "ds/components/ds_context_menu.h"
#include "ds/tokens.h"

namespace velmor::app {

// Everything a user does to a dot from its card, its swipe row, its menus and
// the detail screen's More sheet. Every place that offers actions takes them
// from dotActions(); none lists them on its own.
enum class DotAction { Annotate, Edit, Copy, TogglePin, Share, Delete };

// The places that offer a dot's actions, each with its own choice and order.
enum class DotActionPlace {
  CardSwipe,    // a home or search card's swipe row and its right-click menu
  Carousel,     // the past-dot carousel's buttons (the card swipe's, from the right)
  DetailSwipe,  // a card's swipe row on the detail screen
  DetailMenu,   // the detail screen's long press and right-click
  DetailSheet,  // the detail screen's More sheet
};

// What decides whether an action is offered.
struct DotActionState {
  bool annotation = false;   // the dot annotates another (else it is a root)
  bool pinned = false;       // picks Pin or Unpin
  bool canAnnotate = false;  // the screen offers Annotate for this dot
};

struct DotActionEntry {
  DotAction action = DotAction::Edit;
  QString name;   // stable, for object names: "annotate", "edit", "copy", "pin", "share", "delete"
  QString label;  // in the UI language
  QString svg;    // the icon asset
  bool destructive = false;
  bool quick = false;   // a cell of the context menu's row at the top
  bool accent = false;  // drawn in the accent colour (a pinned dot's Unpin in the More sheet)
};

std::vector<DotActionEntry> dotActions(DotActionPlace place, const DotActionState& state);

// A round button of a swipe row, as a map {action, name, svg, label,
// circleColor, iconColor, iconOffsetY, destructive} (SwipeActionCard, the
// carousel), coloured from `colours`; a place's buttons in order from
// swipeButtons, where the carousel's delete circle is a fixed red of its own.
QVariantMap swipeButton(const DotActionEntry& entry, const DotActionState& state, const DSColors& colours);
QVariantList swipeButtons(DotActionPlace place, const DotActionState& state, const DSColors& colours);

// The entries as context menu items; choosing one runs `run` with its action.
std::vector<DSMenuItem> menuItems(const std::vector<DotActionEntry>& entries, std::function<void(DotAction)> run);

// A right-click on a card: the context menu of `place`'s actions at the
// pointer (with the menu's medium haptic), the destructive one last.
void showDotActionMenu(QQuickItem* context, DotActionPlace place, const DotActionState& state,
                       std::function<void(DotAction)> run);

}  // namespace velmor::app
