/*
 * Walks the items under a Qt Quick window, or under rules.under, and reports lines tagged with
 * screen and locale. It reports texts that are elided or clipped without leave, that spill out of
 * their own box, that are cut by a clipping ancestor, that reach past the window's side margins,
 * or that overlap another item of the same layer. A first pass gathers visible texts and small
 * icons or text-less controls, with their scene rectangles and what scroll views leave visible. A
 * second pass compares the gathered entries pairwise.
 */
#include "text_fit.h"

#include <QQuickItem>
#include <QRectF>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>
#include <optional>

namespace velmor::testing {
namespace {

constexpr qreal kSlack = 0.5;  // sub-pixel layout rounding

// Texts carry isText and their shown text. Icons and controls keep an empty text and take part
// only in the overlap pass.
struct Seen {
  QQuickItem* item = nullptr;
  QString text;
  QRectF drawn;    // what the text paints, in the scene
  QRectF visible;  // that, inside the scrolling views that show it
  QQuickItem* layer = nullptr;
  bool isText = true;
};

// Depth first, each item before its children, with the starting item included.
void collect(QQuickItem* item, std::vector<QQuickItem*>& into) {
  into.push_back(item);
  for (QQuickItem* child : item->childItems()) collect(child, into);
}

// Multiplies opacities up to the root. For example, 0.5 inside 0.08 gives 0.04, which is under the
// 0.05 cut-off used below.
qreal effectiveOpacity(const QQuickItem* item) {
  qreal opacity = 1;
  for (; item; item = item->parentItem()) opacity *= item->opacity();
  return opacity;
}

bool isAncestor(const QQuickItem* maybe, const QQuickItem* of) {
  for (const QQuickItem* up = of->parentItem(); up; up = up->parentItem()) {
    if (up == maybe) return true;
  }
  return false;
}

// The popup an item is in (the item directly under the window's overlay), or
// the window's content item: texts of different layers may lie over each other.
QQuickItem* layerOf(QQuickWindow* window, QQuickItem* item) {
  // Climbs until an item whose parent is the overlay. An item in no popup falls through to the
  // content item.
  for (QQuickItem* up = item; up; up = up->parentItem()) {
    if (up->parentItem() && up->parentItem()->inherits("QQuickOverlay")) return up;
  }
  return window->contentItem();
}

bool isScroller(const QQuickItem* item) { return item->inherits("QQuickFlickable"); }

// A flickable whose content is more than one pixel wider than itself. Texts inside such a view are
// exempt from the margin check.
bool scrollsSideways(const QQuickItem* item) {
  return isScroller(item) && item->property("contentWidth").toReal() > item->width() + 1;
}

// The rectangle a text paints, in its own coordinates.
QRectF drawnRect(const QQuickItem* text) {
  const qreal w = text->width();
  const qreal h = text->height();
  const qreal cw = text->property("contentWidth").toReal();
  qreal ch = text->property("contentHeight").toReal();
  const int h_align = text->property("effectiveHorizontalAlignment").toInt();
  const int v_align = text->property("verticalAlignment").toInt();
  qreal x = 0;
  // For example, width 100 with content 60 gives x 40 when right-aligned and 20 when centred.
  if (h_align & Qt::AlignRight) x = w - cw;
  if (h_align & Qt::AlignHCenter) x = (w - cw) / 2;
  // A rich text of fixed line height counts the document's margins in its
  // content height; its lines end at its implicit height.
  if (text->property("textFormat").toInt() == 1 && text->property("lineHeightMode").toInt() == 1) {
    ch = std::min(ch, text->implicitHeight());
  }
  qreal y = 0;
  if (v_align & Qt::AlignBottom) y = h - ch;
  if (v_align & Qt::AlignVCenter) y = (h - ch) / 2;
  return {x, y, cw, ch};
}

// The text as read: markup of a rich or styled text left out.
QString shownText(const QQuickItem* text) {
  const QString raw = text->property("text").toString();
  const int format = text->property("textFormat").toInt();
  // Formats 1 and 4 are always stripped of markup, and format 2 only when Qt::mightBeRichText
  // finds markup. Any other format is read as it stands.
  const bool marked = format == 1 || format == 4 || (format == 2 && Qt::mightBeRichText(raw));
  return marked ? QTextDocumentFragment::fromHtml(raw).toPlainText() : raw;
}

QString shortened(const QString& text) {
  QString one = text.simplified();
  // Collapses whitespace and keeps 47 characters plus an ellipsis when the text is longer than 48.
  return one.size() > 48 ? one.left(47) + QStringLiteral("…") : one;
}

QString describe(const Seen& seen) {
  const QString name = seen.item->objectName();
  const QString what = seen.isText ? "\"" + shortened(seen.text) + "\"" : QString(seen.item->metaObject()->className());
  return name.isEmpty() ? what : what + " (" + name + ")";
}

bool mayElide(const QString& text, const TextFitRules& rules) {
  // An empty piece never matches, so it cannot excuse every text.
  return std::any_of(rules.mayElide.begin(), rules.mayElide.end(),
                     [&](const QString& piece) { return !piece.isEmpty() && text.contains(piece); });
}

// A small picture (an icon) or a control that draws no text of its own.
bool isControlBesideText(QQuickItem* item) {
  if (item->inherits("QQuickImage") || item->inherits("QQuickShape")) {
    // Pictures count only when each side is between 4 and 48 pixels.
    return item->width() >= 4 && item->height() >= 4 && item->width() <= 48 && item->height() <= 48;
  }
  if (!item->inherits("QQuickAbstractButton") && !item->inherits("QQuickControl")) return false;
  // Scroll bars lie over the content they scroll, by design.
  if (item->inherits("QQuickScrollBar") || item->inherits("QQuickScrollIndicator")) return false;
  std::vector<QQuickItem*> inside;
  collect(item, inside);
  // A control counts only when no visible text item lies inside it, the control itself included.
  return std::none_of(inside.begin(), inside.end(), [](QQuickItem* i) {
    return (i->inherits("QQuickText") || i->inherits("QQuickTextInput") || i->inherits("QQuickTextEdit")) &&
           i->isVisible();
  });
}

}  // namespace

TextFitReport checkTextsFit(QQuickWindow* window, const TextFitRules& rules) {
  TextFitReport report;
  std::vector<QQuickItem*> items;
  collect(rules.under ? rules.under : window->contentItem(), items);
  const QRectF windowRect(0, 0, window->width(), window->height());
  const QString where = "[" + rules.screen + (rules.locale.isEmpty() ? "" : "/" + rules.locale) + "] ";
  std::vector<Seen> seen;
  auto fault = [&](const QString& line) { report.faults.push_back((where + line).toStdString()); };

  for (QQuickItem* item : items) {
    const bool text = item->inherits("QQuickText");
    if (!text && !isControlBesideText(item)) continue;
    if (!item->isVisible() || effectiveOpacity(item) < 0.05) continue;
    Seen s{item, text ? shownText(item) : QString(), {}, {}, layerOf(window, item), text};
    // Texts that are empty or only whitespace once markup is removed are skipped.
    if (text && s.text.trimmed().isEmpty()) continue;
    const QRectF own = text ? drawnRect(item) : QRectF(0, 0, item->width(), item->height());
    s.drawn = item->mapRectToScene(own);
    s.visible = s.drawn & windowRect;
    bool sideways = false;
    std::optional<QRectF> clippedBy;
    QQuickItem* clipper = nullptr;
    // Every clipping scroll view above narrows the visible part. Only the nearest clipping
    // non-scroller that fails to hold the whole drawn text, within half a pixel, is recorded as
    // the cutter.
    for (QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
      if (scrollsSideways(up)) sideways = true;
      if (!up->clip()) continue;
      const QRectF box = up->mapRectToScene(QRectF(0, 0, up->width(), up->height()));
      if (isScroller(up)) {
        s.visible &= box;
      } else if (!clippedBy && !box.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(s.drawn)) {
        clippedBy = box;
        clipper = up;
      }
    }
    if (s.visible.isEmpty()) continue;  // scrolled out of view
    seen.push_back(s);
    if (!text) continue;
    ++report.checked;

    const QString who = describe(s);
    const QRectF box(0, 0, item->width(), item->height());
    // A text that clips itself to a number of lines is cut short as one that elides.
    const bool truncated = item->property("truncated").toBool() ||
                           (item->clip() && !box.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(own));
    if (truncated && !mayElide(s.text, rules)) {
      fault(who + " is cut short (elided or limited in lines) in a box " + QString::number(item->width()) + " wide");
    } else if (!box.adjusted(-kSlack, -2, kSlack, 2).contains(own)) {
      fault(who + " runs out of its box: needs " + QString::number(own.width()) + "x" + QString::number(own.height()) +
            ", has " + QString::number(item->width()) + "x" + QString::number(item->height()));
    }
    if (clippedBy) {
      fault(who + " is cut by the clipping " + QString(clipper->metaObject()->className()) + " " +
            clipper->objectName());
    }
    // Texts inside a sideways-scrolling view are left out of the margin check.
    if (!sideways &&
        (s.drawn.left() < rules.edgeMargin - kSlack || s.drawn.right() > window->width() - rules.edgeMargin + kSlack)) {
      fault(who + " reaches past the window's margin: from " + QString::number(s.drawn.left()) + " to " +
            QString::number(s.drawn.right()) + " of " + QString::number(window->width()));
    }
  }

  for (size_t i = 0; i < seen.size(); ++i) {
    if (!seen[i].isText) continue;
    for (size_t j = 0; j < seen.size(); ++j) {
      // Two texts are compared once, since j < i is skipped when both are texts. A control is
      // compared only from a text's side. Items on different layers, or where one lies inside the
      // other, are left alone.
      if (i == j || (seen[j].isText && j < i) || seen[i].layer != seen[j].layer) continue;
      if (isAncestor(seen[i].item, seen[j].item) || isAncestor(seen[j].item, seen[i].item)) continue;
      // Shrinking both rectangles by a pixel on each side ignores seams. For example, one ending
      // at x 10 and another starting at x 9 no longer meet.
      const QRectF both = seen[i].visible.adjusted(1, 1, -1, -1) & seen[j].visible.adjusted(1, 1, -1, -1);
      if (both.isEmpty()) continue;
      fault(describe(seen[i]) + " overlaps " + describe(seen[j]) + " by " + QString::number(both.width()) + "x" +
            QString::number(both.height()));
    }
  }
  return report;
}

void saveScreenshot(QQuickWindow* window, const QString& name) {
  // Does nothing unless VELMOR_SCREENSHOT_DIR is set. A failed save goes unreported.
  if (!qEnvironmentVariableIsSet("VELMOR_SCREENSHOT_DIR")) return;
  window->grabWindow().save(qEnvironmentVariable("VELMOR_SCREENSHOT_DIR") + "/" + name + ".png");
}

}  // namespace velmor::testing
