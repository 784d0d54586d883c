/*
 * KeyboardFocus filters one item's FocusIn events and records whether the latest focus came from
 * Tab, Backtab or a shortcut. `shown` is true only while that flag holds and the item has active
 * focus, and shownChanged fires when either part changes. When the keyboard brings focus, the item
 * is scrolled into the nearest enclosing flickable that can scroll, with a 12-pixel margin. DSKeys
 * holds the scroll arithmetic: geometryOf reads a flickable's properties, scrollTarget and
 * revealTarget clamp a contentY between the start and end of the content, and scroll applies one
 * after letting a list settle its rows.
 */
#include "ds/keyboard_focus.h"

#include <QFocusEvent>

#include <algorithm>

namespace velmor::app {

KeyboardFocus::~KeyboardFocus() {
  // target_ is a QPointer, so a target that was already destroyed reads as null here and is
  // skipped.
  if (target_) target_->removeEventFilter(this);
}

void KeyboardFocus::setTarget(QQuickItem* target) {
  if (target_ == target) return;
  // Read before anything changes, so one comparison at the end covers the step from the old target
  // to the new one.
  const bool wasShown = shown();
  if (target_) target_->removeEventFilter(this);
  disconnect(activeFocusConnection_);
  target_ = target;
  // A new target starts as not focused by the keyboard, whatever the old one was.
  byKeyboard_ = false;
  if (target_) {
    target_->installEventFilter(this);
    // Every active-focus change of the target emits shownChanged, even while byKeyboard_ is false
    // and `shown` stays false.
    activeFocusConnection_ = connect(target_, &QQuickItem::activeFocusChanged, this, [this] { emit shownChanged(); });
  }
  emit targetChanged();
  if (wasShown != shown()) emit shownChanged();
}

void KeyboardFocus::pointerPressed() { setByKeyboard(false); }

bool KeyboardFocus::isKeyboardReason(Qt::FocusReason reason) {
  return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

void KeyboardFocus::setByKeyboard(bool byKeyboard) {
  // Repeated calls with the same value emit nothing.
  if (byKeyboard_ == byKeyboard) return;
  const bool wasShown = shown();
  byKeyboard_ = byKeyboard;
  if (wasShown != shown()) emit shownChanged();
}

bool KeyboardFocus::eventFilter(QObject* watched, QEvent* event) {
  // Only FocusIn on the current target matters; the base call's result is returned, so the event
  // always goes on to the item.
  if (watched == target_ && event->type() == QEvent::FocusIn) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // The window or a popup hands the focus back: it stays as it was.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      // Any other reason (a press, code) clears the flag, so the ring hides until the keyboard
      // focuses the item again.
      setByKeyboard(isKeyboardReason(reason));
      if (byKeyboard_) revealTarget();
    }
  }
  return QObject::eventFilter(watched, event);
}

void KeyboardFocus::revealTarget() {
  // Walks up from the parent. A flickable whose content fits is skipped, so an outer one can
  // scroll instead; the first one that can scroll ends the walk even if it needs no move.
  for (QQuickItem* item = target_ ? target_->parentItem() : nullptr; item; item = item->parentItem()) {
    if (!item->inherits("QQuickFlickable")) continue;
    const DSKeys::Geometry g = DSKeys::geometryOf(item);
    // Example: height 600, contentHeight 500 and margins 0 give 500 <= 600, so this flickable is
    // passed over.
    if (g.contentHeight + g.topMargin + g.bottomMargin <= g.height) continue;  // nothing to scroll
    // This rectangle is in the flickable's viewport coordinates; adding contentY below turns it
    // into content coordinates.
    const QRectF shown = target_->mapRectToItem(item, target_->boundingRect());
    const double y = DSKeys::revealTarget(g.contentY + shown.top(), g.contentY + shown.bottom(), 12, g);
    if (y != g.contentY) item->setProperty("contentY", y);
    return;
  }
}

bool DSKeys::typesText(QQuickItem* focusItem) {
  return focusItem && focusItem->flags().testFlag(QQuickItem::ItemAcceptsInputMethod);
}

bool DSKeys::typesLines(QQuickItem* focusItem) { return typesText(focusItem) && focusItem->inherits("QQuickTextEdit"); }

// start = originY - topMargin. The max keeps end >= start when the content is shorter than the
// viewport, which std::clamp requires. Example: origin 0, content 2000, height 600 and no margins
// give end 1400; PageDown from 1000 asks for 1600 and gets 1400.
double DSKeys::scrollTarget(Scroll key, const Geometry& g) {
  const double start = g.originY - g.topMargin;
  const double end = std::max(start, g.originY + g.contentHeight + g.bottomMargin - g.height);
  switch (key) {
    case PageUp:
      return std::clamp(g.contentY - g.height, start, end);
    case PageDown:
      return std::clamp(g.contentY + g.height, start, end);
    case ToStart:
      return start;
    case ToEnd:
      return end;
  }
  // Reached only for a value outside the enum; the position stays where it is.
  return g.contentY;
}

double DSKeys::revealTarget(double top, double bottom, double margin, const Geometry& g) {
  const double start = g.originY - g.topMargin;
  const double end = std::max(start, g.originY + g.contentHeight + g.bottomMargin - g.height);
  double y = g.contentY;
  // The bottom is checked first and the top second, so a span taller than the viewport shows its
  // top. Example: contentY 0, height 600, span 700–760, margin 12: y becomes 772 - 600 = 172, and
  // 688 is not below 172, so 172 stays.
  if (bottom + margin > y + g.height) y = bottom + margin - g.height;
  if (top - margin < y) y = top - margin;
  return std::clamp(y, start, end);
}

DSKeys::Geometry DSKeys::geometryOf(QQuickItem* flickable) {
  // A property the item lacks gives an invalid QVariant, which reads as 0.
  const auto number = [flickable](const char* name) { return flickable->property(name).toDouble(); };
  return Geometry{number("contentY"),      flickable->height(), number("originY"),
                  number("contentHeight"), number("topMargin"), number("bottomMargin")};
}

void DSKeys::scroll(QQuickItem* flickable, int key) {
  // `key` comes from QML as a plain int, so values outside the Scroll enum are dropped here.
  if (!flickable || key < PageUp || key > ToEnd) return;
  const auto scrollKey = static_cast<Scroll>(key);
  // Stops any running flick first, so its momentum cannot carry contentY away from the jump.
  QMetaObject::invokeMethod(flickable, "cancelFlick");
  const QMetaObject* meta = flickable->metaObject();
  // A list places its rows anew once a frame: a row that changed its height
  // since (a card just expanded) would otherwise be placed after the jump,
  // pushing the rows it went to away from the screen.
  if (meta->indexOfMethod("forceLayout()") >= 0) QMetaObject::invokeMethod(flickable, "forceLayout");
  // A list lays out the rows at its end first, so its size is known there.
  if (scrollKey == ToStart && meta->indexOfMethod("positionViewAtBeginning()") >= 0)
    QMetaObject::invokeMethod(flickable, "positionViewAtBeginning");
  if (scrollKey == ToEnd && meta->indexOfMethod("positionViewAtEnd()") >= 0)
    QMetaObject::invokeMethod(flickable, "positionViewAtEnd");
  // The geometry is read only after the layout calls above, so contentHeight and originY reflect
  // them.
  flickable->setProperty("contentY", scrollTarget(scrollKey, geometryOf(flickable)));
}

}  // namespace velmor::app
