/*
 * Counts the lines a text wraps to at a given font and width, the way a QML Text would lay it out,
 * and from that tells whether it exceeds a line limit.
 */
#include "expandable_memo_text.h"

#include <QDebug>
#include <QTextLayout>
#include <QTextOption>

namespace velmor::app {

// A width of zero or less gives 0. With stopAfter above zero, line creation stops once that many
// lines exist, so a long text costs no more than that.
int MemoTextLayout::lineCount(const QString& text, const QFont& font, double width, int stopAfter) {
  if (width <= 0) return 0;
  // A QML Text turns line breaks into line separators before its layout.
  QString laid = text;
  laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
  QTextLayout layout(laid, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.setCacheEnabled(false);
  int lines = 0;
  layout.beginLayout();
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    ++lines;
    if (stopAfter > 0 && lines >= stopAfter) break;
  }
  layout.endLayout();
  return lines;
}

bool MemoTextLayout::overflows(const QString& text, const QFont& font, double width, double lineHeight,
                               int maxLines) {
  Q_UNUSED(lineHeight);
  if (maxLines <= 0) return false;
  // One line past the limit is enough to decide: maxLines 2 lays out at most 3 lines and is true
  // only if a third exists.
  return lineCount(text, font, width, maxLines + 1) > maxLines;
}

bool MemoTextMeasure::overflows() const {
  try {
    return MemoTextLayout::overflows(text_, font_, width_, lineHeight_, maxLines_);
  } catch (const std::exception& e) {
    qDebug().noquote() << "[ExpandableMemoText] measure failed:" << e.what();
    // A measure that throws reports no overflow.
    return false;
  }
}

}  // namespace velmor::app
