/*
 * Backs a memo card's QML with two objects. MemoCardTexts builds the quote strip and the clamped
 * start of the text. MemoCardActions turns the card's pinned and annotate flags into swipe buttons
 * and a context menu, and maps a chosen action to a haptic and a signal for the screen. The list
 * and a tap both recompute dotActions for CardSwipe from the same state, so an index from list()
 * names the same action in trigger().
 */
#include "ui/views/memo_card.h"

#include <QDebug>
#include <QPointer>

#include "connect/annotations.h"
#include "ds/ds_haptics.h"
#include "kit/qt_text.h"
#include "l10n/l10n.h"
#include "log/log.h"
#include "ui/views/memo_text_measure.h"

namespace velmor::app {

QString MemoCardTexts::quote(bool hasRoot, const QString& rootContent) const {
  const S s;
  if (!hasRoot) {
    return kit::qstr(s.annotation_root_deleted());
  }
  return kit::qstr(s.annotation_quote_prefix(connect::AnnotationText::snippet(kit::utf8(rootContent))));
}

QString MemoCardTexts::shownStart(const QString& content) {
  qsizetype end = MemoTextLayout::kMaxMeasuredLength;
  if (content.size() <= end) return content;
  // When the last kept unit would be a high surrogate, the cut moves back one unit so the pair is
  // dropped whole.
  if (content.at(end - 1).isHighSurrogate()) --end;
  return content.first(end);
}

void MemoCardActions::setOffersAnnotate(bool offers) {
  if (offersAnnotate_ == offers) return;
  offersAnnotate_ = offers;
  emit listChanged();
}

void MemoCardActions::setPinned(bool pinned) {
  if (pinned_ == pinned) return;
  pinned_ = pinned;
  emit listChanged();
}

void MemoCardActions::setPalette(const QVariant& palette) {
  palette_ = palette;
  emit listChanged();
}

QVariantList MemoCardActions::list() const {
  // A palette that does not convert to DSColors falls back to the current context colours.
  const DSColors colours = palette_.canConvert<DSColors>() ? palette_.value<DSColors>() : DSContext::current();
  return swipeButtons(DotActionPlace::CardSwipe, state(), colours);
}

void MemoCardActions::trigger(int index) {
  const std::vector<DotActionEntry> entries = dotActions(DotActionPlace::CardSwipe, state());
  // An index outside the current list is logged and ignored.
  if (index < 0 || index >= static_cast<int>(entries.size())) {
    qCDebug(velmor::log::category("MemoCard"), "no swipe action at %d", index);
    return;
  }
  run(entries[static_cast<std::size_t>(index)].action);
}

void MemoCardActions::run(DotAction action) {
  switch (action) {
    case DotAction::Annotate:
      DSHaptics::light();
      emit annotate();
      return;
    case DotAction::TogglePin:
      DSHaptics::medium();
      emit togglePin();
      return;
    case DotAction::Share:
      DSHaptics::light();
      emit share();
      return;
    case DotAction::Delete:
      DSHaptics::light();
      emit remove();
      return;
    case DotAction::Edit:
    case DotAction::Copy:
      // The CardSwipe slots do not include these actions, so this branch only completes the
      // switch.
      return;  // not offered on a card
  }
}

void MemoCardActions::showMenu(QQuickItem* context) {
  // The menu callback holds a QPointer, so choosing an item after the card object is destroyed
  // does nothing.
  QPointer<MemoCardActions> self = this;
  showDotActionMenu(context, DotActionPlace::CardSwipe, state(), [self](DotAction action) {
    if (self) self->run(action);
  });
}

}  // namespace velmor::app
