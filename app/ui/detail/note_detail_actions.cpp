/*
 * Runs NoteDetailController's dot actions against what the latest build shows. findShown looks an
 * id up among the timeline's root, its annotations and the focused dot. The edit, copy and pin
 * helpers resolve their dot there first and do nothing when it is gone. Swipes, the context menu
 * and the More sheet each get entries from dotActions for their place and send the chosen
 * DotAction to runAction. Store, clipboard and popup calls run under kit::guarded or guardedAwait.
 * The async menus hold the controller by QPointer, so a choice arriving after it is destroyed is
 * dropped.
 */
#include "ui/detail/note_detail_controller.h"

#include <QPointer>

#include "clipboard/clipboard.h"
#include "ds/ds_haptics.h"
#include "ds/ds_theme.h"
#include "ds/tokens.h"
#include "kit/guard.h"
#include "kit/guarded_await.h"
#include "kit/qt_text.h"
#include "l10n/l10n.h"
#include "state/store_providers.h"
#include "ui/detail/detail_more_sheet.h"
#include "ui/views/screen_popups.h"
#include "ui/navigation/navigator.h"

// The detail screen's actions on a shown dot: its swipe rows, context menu
// and More sheet (all from dotActions()), and where they lead.

namespace velmor::app {

// Order is root, then annotations, then focused; the first match wins. Without a timeline nothing
// is found, not even the focused dot.
std::optional<Memo> NoteDetailController::findShown(const std::string& id) const {
  if (!build_.timeline) return std::nullopt;
  const auto& t = *build_.timeline;
  if (t.root() && t.root()->id() == id) return t.root();
  for (const Memo& a : t.annotations()) {
    if (a.id() == id) return a;
  }
  if (build_.focused && build_.focused->id() == id) return build_.focused;
  return std::nullopt;
}

DotActionState NoteDetailController::actionStateOf(const Memo& dot) const {
  // supports_ stays the answer when the guarded store call does not complete.
  bool storeAnnotates = supports_;
  kit::guarded("Detail", "supportsAnnotations", [&] { storeAnnotates = memoStoreProvider().supportsAnnotations(); });
  // canAnnotate needs both the store's support and an annotate target in the timeline.
  return {.annotation = dot.isAnnotation(),
          .pinned = dot.pinned(),
          .canAnnotate = storeAnnotates && build_.timeline && build_.timeline->annotateTarget().has_value()};
}

void NoteDetailController::runAction(DotAction action, const QString& memoId) {
  switch (action) {
    // Annotate does not use memoId.
    case DotAction::Annotate:
      openComposer();
      return;
    case DotAction::Edit:
      editDot(memoId);
      return;
    case DotAction::Copy:
      copyDot(memoId);
      return;
    case DotAction::TogglePin:
      togglePin(memoId);
      return;
    case DotAction::Share:
      shareDot(memoId);
      return;
    case DotAction::Delete:
      deleteDot(memoId);
      return;
  }
}

QVariantList NoteDetailController::swipeActions(bool annotation, const QVariant& palette) const {
  // A palette that is not a DSColors falls back to the current theme's colours.
  const DSColors colours = palette.canConvert<DSColors>() ? palette.value<DSColors>() : DSContext::current();
  // Buttons come from the annotation flag alone, the same state triggerSwipe uses. So button i
  // here is entry i there when both are given the same flag.
  return swipeButtons(DotActionPlace::DetailSwipe, {.annotation = annotation}, colours);
}

void NoteDetailController::triggerSwipe(const QString& memoId, int index) {
  const std::optional<Memo> dot = findShown(memoId.toStdString());
  if (!dot) return;
  const std::vector<DotActionEntry> entries =
      dotActions(DotActionPlace::DetailSwipe, {.annotation = dot->isAnnotation()});
  // An index outside the entries is ignored.
  if (index < 0 || index >= static_cast<int>(entries.size())) return;
  runAction(entries[static_cast<std::size_t>(index)].action, memoId);
}

void NoteDetailController::showContextMenu(const QString& memoId) {
  // Starts the coroutine and returns without waiting on it.
  auto task = showContextMenuAsync(memoId.toStdString());
}

QCoro::Task<> NoteDetailController::showContextMenuAsync(std::string memoId) {
  // The dot is resolved once, when the menu opens; only its id is captured for the items.
  const std::optional<Memo> found = findShown(memoId);
  if (!found) co_return;
  const QString id = kit::qstr(found->id());
  // The items hold a QPointer, so an item chosen after the controller is destroyed runs nothing.
  QPointer<NoteDetailController> self = this;
  std::vector<DSMenuItem> items =
      menuItems(dotActions(DotActionPlace::DetailMenu, actionStateOf(*found)), [self, id](DotAction action) {
        if (self) self->runAction(action, id);
      });
  co_await kit::guardedAwait("Detail", "showContextMenu", popups().contextMenu(contextItem_, std::move(items)));
}

void NoteDetailController::showMoreSheet() { auto task = showMoreSheetAsync(); }

QCoro::Task<> NoteDetailController::showMoreSheetAsync() {
  // No sheet before a timeline is built, nor for a note not found.
  if (!build_.timeline || build_.notFound) co_return;
  // The sheet acts on the root, or on the focused dot when there is no root.
  const std::optional<Memo> target = build_.timeline->root() ? build_.timeline->root() : build_.focused;
  if (!target) co_return;
  // Kept by value across the await; Delete uses its id.
  const Memo dot = *target;
  const QString id = kit::qstr(dot.id());
  const std::vector<DotActionEntry> entries = dotActions(DotActionPlace::DetailSheet, actionStateOf(dot));
  std::vector<DetailSheetRow> rows;
  for (const DotActionEntry& entry : entries) {
    // icon is left empty, so each row shows the entry's svg.
    rows.push_back({.label = entry.label, .svg = entry.svg, .danger = entry.destructive, .accent = entry.accent});
  }
  QPointer<NoteDetailController> self = this;
  DSHaptics::light();
  // value_or(std::nullopt) turns a failed guarded wait into no choice.
  const std::optional<int> chosen =
      (co_await kit::guardedAwait("Detail", "showMoreSheet", showDetailMoreSheet(contextItem_, std::move(rows))))
          .value_or(std::nullopt);
  // Dropped if the controller is gone, the sheet was dismissed or the index is outside the
  // entries.
  if (!self || !chosen || *chosen < 0 || *chosen >= static_cast<int>(entries.size())) co_return;
  const DotAction action = entries[static_cast<std::size_t>(*chosen)].action;
  // A medium haptic for pin and copy, on top of the light one given when the sheet opened.
  if (action == DotAction::TogglePin || action == DotAction::Copy) DSHaptics::medium();
  // Delete is awaited here through deleteAsync, not sent through runAction.
  if (action == DotAction::Delete) {
    auto task = deleteAsync(dot.id());
    co_await std::move(task);
  } else {
    runAction(action, id);
  }
}

void NoteDetailController::editDot(const QString& memoId) {
  const std::optional<Memo> dot = findShown(memoId.toStdString());
  if (!dot) return;
  // Annotations are edited in the composer; any other dot opens the capture sheet.
  if (dot->isAnnotation()) {
    openComposerFor(dot, true);
    return;
  }
  // The capture sheet's task is started and not awaited.
  kit::guarded("Detail", "showCaptureSheet", [&] { auto task = popups().captureSheet(contextItem_, *dot, {}); });
}

void NoteDetailController::shareDot(const QString& memoId) {
  // Pushes the share composer route for the id without checking that the dot is shown.
  Navigator::instance().push(routes::shareComposer(memoId));
}

void NoteDetailController::copyDot(const QString& memoId) {
  const std::optional<Memo> dot = findShown(memoId.toStdString());
  if (!dot) return;
  // The toast is shown only when kit::guarded reports the clipboard write went through.
  if (!kit::guarded("Detail", "copy", [&] { popups().clipboard().setText(kit::qstr(dot->content())); })) return;
  kit::guarded("Detail", "toast", [&] { popups().toast(kit::qstr(S().common_copied()), {}); });
}

void NoteDetailController::togglePin(const QString& memoId) {
  const std::optional<Memo> dot = findShown(memoId.toStdString());
  if (!dot) return;
  // Writes the opposite of the pinned state the build showed.
  kit::guarded("Detail", "setPinned", [&] { memoStoreProvider().setPinned(dot->id(), !dot->pinned()); });
}

void NoteDetailController::openRelated(const QString& memoId) {
  const std::string id = memoId.toStdString();
  // Searches the same-tag list, then on-this-day. A found memo is pushed whole; otherwise the
  // route gets only the id.
  for (const auto* list : {&build_.related.sameTag, &build_.related.onThisDay}) {
    for (const Memo& m : *list) {
      if (m.id() == id) {
        Navigator::instance().push(routes::noteDetail(m));
        return;
      }
    }
  }
  Navigator::instance().push(routes::noteDetail(memoId));
}

void NoteDetailController::openTag(const QString& key) {
  // The query is "#" and the key, so key work gives "#work".
  Navigator::instance().push(routes::search(QStringLiteral("#") + key));
}

}  // namespace velmor::app
