#include "ui/views/memo_text_measure.h"

#include <QDebug>
#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

#include "kit/guard.h"

namespace velmor::app {

namespace {

// Lays `text` out as a QML Text with Text.Wrap does, line by line, until
// `visit` (given each line) answers false.
template <class Visit>
void layOut(const QString& text, const QFont& font, double width, Visit visit) {
  // A QML Text turns line breaks into line separators before its layout.
  QString laid = text;
  laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
  QTextLayout layout(laid, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.setCacheEnabled(false);
  layout.beginLayout();
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    if (!visit(line)) break;
  }
  layout.endLayout();
}

}  // namespace

int MemoTextLayout::lineCount(const QString& text, const QFont& font, double width, int stopAfter) {
  if (width <= 0) return 0;
  int lines = 0;
  layOut(text, font, width, [&](const QTextLine&) { return ++lines < stopAfter || stopAfter <= 0; });
  return lines;
}

std::optional<int> MemoTextLayout::clampEnd(const QString& text, const QFont& font, double width, int maxLines) {
  if (maxLines <= 0 || width <= 0) return std::nullopt;
  int lines = 0;
  int lastStart = 0;
  int lastLength = 0;
  layOut(text, font, width, [&](const QTextLine& line) {
    if (++lines <= maxLines) {
      lastStart = line.textStart();
      lastLength = line.textLength();
    }
    return lines <= maxLines;
  });
  if (lines <= maxLines) return std::nullopt;
  // The last shown line keeps as much of its text as leaves room for the
  // ellipsis; white space and the line break before the cut are dropped.
  const QFontMetricsF metrics(font);
  const QString ellipsis(QChar(0x2026));
  const auto keptEnd = [&](int length) {
    int end = lastStart + length;
    while (end > lastStart && text.at(end - 1).isSpace()) --end;
    return end;
  };
  int low = 0;
  int high = lastLength;
  while (low < high) {
    const int mid = (low + high + 1) / 2;
    const int end = keptEnd(mid);
    if (metrics.horizontalAdvance(text.mid(lastStart, end - lastStart) + ellipsis) <= width)
      low = mid;
    else
      high = mid - 1;
  }
  return keptEnd(low);
}

bool MemoTextLayout::overflows(const QString& text, const QFont& font, double width, double lineHeight, int maxLines) {
  Q_UNUSED(lineHeight);
  if (maxLines <= 0) return false;
  return lineCount(text, font, width, maxLines + 1) > maxLines;
}

bool MemoTextMeasure::overflows() const {
  return kit::guardedOr("ExpandableMemoText", "measure", false,
                        [&] { return MemoTextLayout::overflows(text_, font_, width_, lineHeight_, maxLines_); });
}

int MemoTextMeasure::clampEnd() const {
  return kit::guardedOr("ExpandableMemoText", "measure", -1,
                        [&] { return MemoTextLayout::clampEnd(text_, font_, width_, maxLines_).value_or(-1); });
}

}  // namespace velmor::app
