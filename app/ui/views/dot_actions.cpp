/*
 * Builds the list of a dot's actions for each place that offers them, then turns that list into
 * swipe-button maps and context-menu items. One fixed table gives each action its name, label
 * getters, icons and destructive flag. A table per place gives the order, the conditions for each
 * slot and an optional label of its own. dotActions() walks a place's slots, drops those whose
 * conditions the DotActionState fails, and resolves label and icon, taking the pinned form when
 * the dot is pinned. swipeButtons() and menuItems() both start from its output.
 */
#include "ui/views/dot_actions.h"

#include <span>
#include <string_view>

#include "kit/qt_text.h"
#include "l10n/l10n.h"
#include "ui/views/screen_popups.h"

namespace velmor::app {

namespace {

using Label = std::string_view (S::*)() const;

// One row per action. label and pinnedLabel are member pointers into S, called on an S instance in
// dotActions, so the text comes in the UI language. pinnedSvg is read only when pinnedLabel is
// set, because both are chosen by the same pinnedForm flag.
struct Definition {
  DotAction action;
  const char* name;
  Label label;
  Label pinnedLabel;  // when the dot is pinned, else null
  const char* svg;
  const char* pinnedSvg;
  bool destructive;
};

// definitionOf finds a row by its action field, not by its position, so the order of these rows
// does not matter.
constexpr Definition kDefinitions[] = {
    {DotAction::Annotate, "annotate", &S::annotation_action, nullptr, "comment", nullptr, false},
    {DotAction::Edit, "edit", &S::common_edit, nullptr, "edit", nullptr, false},
    {DotAction::Copy, "copy", &S::common_copy, nullptr, "copy", nullptr, false},
    {DotAction::TogglePin, "pin", &S::home_pin, &S::home_unpin, "icon_stick", "icon_sticked", false},
    {DotAction::Share, "share", &S::common_share, nullptr, "icon_share", nullptr, false},
    {DotAction::Delete, "delete", &S::common_delete, nullptr, "icon_delete", nullptr, true},
};

// When a place offers an action.
enum Offer : unsigned {
  // A slot combines these flags with bitwise OR. Always is zero, so a slot with no flags passes
  // both checks in dotActions.
  Always = 0,
  RootOnly = 1,     // not on an annotation
  Annotatable = 2,  // only where the screen offers Annotate
  Quick = 4,        // in the context menu's quick row
};

// A place's use of one action. When label is set it replaces both the normal and the pinned label,
// but the icon still follows the pinned state.
struct Slot {
  DotAction action;
  unsigned offer = Always;
  Label label = nullptr;  // the place's own label, else the action's
};

constexpr Slot kCardSwipe[] = {{DotAction::Annotate, Annotatable},
                               {DotAction::TogglePin},
                               {DotAction::Share, Always, &S::home_share_card},
                               {DotAction::Delete}};
// The card swipe's four slots in reverse order, with the same flags and the same label override on
// Share.
constexpr Slot kCarousel[] = {{DotAction::Delete},
                              {DotAction::Share, Always, &S::home_share_card},
                              {DotAction::TogglePin},
                              {DotAction::Annotate, Annotatable}};
constexpr Slot kDetailSwipe[] = {{DotAction::Edit}, {DotAction::Share, RootOnly}, {DotAction::Delete}};
// Only this place marks quick slots. Annotate needs both flags here, so it appears only on a root
// dot whose screen offers annotating.
constexpr Slot kDetailMenu[] = {{DotAction::Annotate, RootOnly | Annotatable},
                                {DotAction::Edit},
                                {DotAction::Copy, Quick},
                                {DotAction::TogglePin, RootOnly | Quick},
                                {DotAction::Share, RootOnly | Quick},
                                {DotAction::Delete}};
constexpr Slot kDetailSheet[] = {{DotAction::Edit},
                                 {DotAction::Share, RootOnly},
                                 {DotAction::TogglePin, RootOnly},
                                 {DotAction::Copy},
                                 {DotAction::Delete}};

// Returns a view of a static array, so the span stays valid after the call. A place not handled by
// the switch gets an empty span and so no actions.
std::span<const Slot> slotsOf(DotActionPlace place) {
  switch (place) {
    case DotActionPlace::CardSwipe:
      return kCardSwipe;
    case DotActionPlace::Carousel:
      return kCarousel;
    case DotActionPlace::DetailSwipe:
      return kDetailSwipe;
    case DotActionPlace::DetailMenu:
      return kDetailMenu;
    case DotActionPlace::DetailSheet:
      return kDetailSheet;
  }
  return {};
}

// Linear search over the six rows. An action missing from the table gets the first row.
const Definition& definitionOf(DotAction action) {
  for (const Definition& d : kDefinitions) {
    if (d.action == action) return d;
  }
  return kDefinitions[0];
}

}  // namespace

// Example: CardSwipe with {annotation=false, pinned=true, canAnnotate=false} drops Annotate
// because Annotatable fails. TogglePin gets the unpin label, icon_sticked and accent=true. Share
// gets the card's own label. The result is TogglePin, Share, Delete.
std::vector<DotActionEntry> dotActions(DotActionPlace place, const DotActionState& state) {
  // One S per call; each label getter is called on it through its member pointer.
  const S s;
  std::vector<DotActionEntry> out;
  for (const Slot& slot : slotsOf(place)) {
    if ((slot.offer & RootOnly) && state.annotation) continue;
    if ((slot.offer & Annotatable) && !state.canAnnotate) continue;
    const Definition& d = definitionOf(slot.action);
    // Only TogglePin has a pinned label, so only it changes form, and accent is true exactly in
    // that case.
    const bool pinnedForm = state.pinned && d.pinnedLabel;
    // A slot's own label wins, even over the pinned label.
    const Label label = slot.label ? slot.label : pinnedForm ? d.pinnedLabel : d.label;
    out.push_back({.action = d.action,
                   .name = QString::fromLatin1(d.name),
                   .label = kit::qstr((s.*label)()),
                   .svg = QString::fromLatin1(pinnedForm ? d.pinnedSvg : d.svg),
                   .destructive = d.destructive,
                   .quick = (slot.offer & Quick) != 0,
                   .accent = pinnedForm});
  }
  return out;
}

// Starts from a secondary-ink circle with a white icon and no offset. Annotate, a pinned TogglePin
// and Delete replace some of these values. The destructive key is added only when true, so on
// other buttons it is absent from the map.
QVariantMap swipeButton(const DotActionEntry& entry, const DotActionState& state, const DSColors& colours) {
  QColor circle = colours.inkSecondary;
  QColor icon = Qt::white;
  double offsetY = 0;
  switch (entry.action) {
    case DotAction::Annotate:
      circle = colours.accentSoft;
      icon = colours.accent;
      offsetY = 1.5;
      break;
    case DotAction::TogglePin:
      if (state.pinned) {
        circle = colours.ink;
        icon = colours.isDark() ? colours.divider : QColor(Qt::white);
      }
      break;
    case DotAction::Delete:
      circle = colours.danger;
      break;
    case DotAction::Edit:
    case DotAction::Copy:
    case DotAction::Share:
      break;
  }
  QVariantMap map{{QStringLiteral("action"), static_cast<int>(entry.action)},
                  {QStringLiteral("name"), entry.name},
                  {QStringLiteral("svg"), entry.svg},
                  {QStringLiteral("label"), entry.label},
                  {QStringLiteral("circleColor"), circle},
                  {QStringLiteral("iconColor"), icon},
                  {QStringLiteral("iconOffsetY"), offsetY}};
  if (entry.destructive) map.insert(QStringLiteral("destructive"), true);
  return map;
}

// Maps each entry of dotActions through swipeButton in order, so button i is entry i.
// MemoCardActions::trigger relies on that when it turns an index back into an action.
QVariantList swipeButtons(DotActionPlace place, const DotActionState& state, const DSColors& colours) {
  QVariantList out;
  for (const DotActionEntry& entry : dotActions(place, state)) {
    QVariantMap button = swipeButton(entry, state, colours);
    // The carousel's delete circle is a red of its own, in both palettes.
    if (place == DotActionPlace::Carousel && entry.action == DotAction::Delete) {
      button.insert(QStringLiteral("circleColor"), QColor(0xEB, 0x51, 0x47));
    }
    out << button;
  }
  return out;
}

// Each item's callback captures its own copy of run and its action by value, so it does not refer
// back to entries after this call.
std::vector<DSMenuItem> menuItems(const std::vector<DotActionEntry>& entries, std::function<void(DotAction)> run) {
  std::vector<DSMenuItem> items;
  for (const DotActionEntry& entry : entries) {
    items.push_back(DSMenuItem{.label = entry.label,
                               .onTap = [run, action = entry.action] { run(action); },
                               .svg = entry.svg,
                               .destructive = entry.destructive,
                               .quick = entry.quick});
  }
  return items;
}

void showDotActionMenu(QQuickItem* context, DotActionPlace place, const DotActionState& state,
                       std::function<void(DotAction)> run) {
  // With no context item no menu opens and run is never called.
  if (!context) return;
  auto menu = screenPopups().contextMenu(context, menuItems(dotActions(place, state), std::move(run)));
}

}  // namespace velmor::app
