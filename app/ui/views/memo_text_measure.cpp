#include "ui/views/memo_text_measure.h"

#include <QDebug>
#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <utility>
#include <vector>

#include "kit/guard.h"

namespace velmor::app {

namespace {

// Where the lines of a laid-out start of a text begin and how long they are.
struct LaidLines {
  std::vector<std::pair<int, int>> lines;  // at most the requested number
  int laidLength = 0;                      // how much of the text was laid out
};

// Lays the first `length` code units of `text` out as a QML Text with
// Text.Wrap does, line by line, keeping no more than `limit` lines (0: all).
LaidLines layOut(const QString& text, int length, const QFont& font, double width, int limit) {
  LaidLines out;
  out.laidLength = length;
  // A QML Text turns line breaks into line separators before its layout.
  QString laid = text.left(length);
  laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
  QTextLayout layout(laid, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.setCacheEnabled(false);
  layout.beginLayout();
  while (limit <= 0 || static_cast<int>(out.lines.size()) < limit) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    out.lines.emplace_back(line.textStart(), line.textLength());
  }
  layout.endLayout();
  return out;
}

// Lays out as much of the start of `text` as holds `lines` lines and one
// more, so that their breaks are those of the whole text: a start four times
// longer each round, from a length that fills a card's lines with ordinary
// text, until the lines are there, the text ends or the longest measured
// length is reached.
LaidLines layOutStart(const QString& text, const QFont& font, double width, int lines) {
  constexpr int kFirstLength = 2048;
  const int want = lines + 1;
  int length = static_cast<int>(std::min<qsizetype>(text.size(), kFirstLength));
  while (true) {
    // A cut never splits a surrogate pair.
    if (length < text.size() && length > 0 && text.at(length - 1).isHighSurrogate()) --length;
    LaidLines laid = layOut(text, length, font, width, want);
    if (static_cast<int>(laid.lines.size()) >= want || laid.laidLength >= text.size() ||
        length >= MemoTextLayout::kMaxMeasuredLength)
      return laid;
    length = static_cast<int>(std::min<qsizetype>(
        text.size(), std::min(static_cast<qsizetype>(length) * 4, qsizetype{MemoTextLayout::kMaxMeasuredLength})));
  }
}

// Does a limited measure say the text goes on past `maxLines` lines?
bool goesOn(const QString& text, const LaidLines& laid, int maxLines) {
  return static_cast<int>(laid.lines.size()) > maxLines || laid.laidLength < text.size();
}

}  // namespace

int MemoTextLayout::lineCount(const QString& text, const QFont& font, double width, int stopAfter) {
  if (width <= 0) return 0;
  if (stopAfter <= 0) return static_cast<int>(layOut(text, static_cast<int>(text.size()), font, width, 0).lines.size());
  return std::min(static_cast<int>(layOutStart(text, font, width, stopAfter).lines.size()), stopAfter);
}

std::optional<int> MemoTextLayout::clampEnd(const QString& text, const QFont& font, double width, int maxLines) {
  if (maxLines <= 0) return std::nullopt;
  if (width <= 0) return text.isEmpty() ? std::nullopt : std::optional<int>(0);
  const LaidLines laid = layOutStart(text, font, width, maxLines);
  if (!goesOn(text, laid, maxLines)) return std::nullopt;
  // The last shown line keeps as much of its text as leaves room for the
  // ellipsis; white space and the line break before the cut are dropped. A
  // start that ends before its lines are full ends its last line there.
  const std::size_t last = std::min(laid.lines.size(), static_cast<std::size_t>(maxLines)) - 1;
  const int lastStart = laid.lines[last].first;
  const int lastLength = std::min(laid.lines[last].second, laid.laidLength - lastStart);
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
  if (maxLines <= 0 || width <= 0) return false;
  return goesOn(text, layOutStart(text, font, width, maxLines), maxLines);
}

template <class T>
void MemoTextMeasure::change(T& field, const T& value) {
  if (field == value) return;
  field = value;
  overflows_.reset();
  clampEnd_.reset();
  emit inputChanged();
}

void MemoTextMeasure::setText(const QString& text) { change(text_, text); }
void MemoTextMeasure::setFont(const QFont& font) { change(font_, font); }
void MemoTextMeasure::setWidth(double width) { change(width_, width); }
void MemoTextMeasure::setLineHeight(double lineHeight) { change(lineHeight_, lineHeight); }
void MemoTextMeasure::setMaxLines(int maxLines) { change(maxLines_, maxLines); }

bool MemoTextMeasure::overflows() const {
  if (!overflows_) {
    overflows_ = kit::guardedOr("ExpandableMemoText", "measure", false,
                                [&] { return MemoTextLayout::overflows(text_, font_, width_, lineHeight_, maxLines_); });
  }
  return *overflows_;
}

int MemoTextMeasure::clampEnd() const {
  if (!clampEnd_) {
    clampEnd_ = kit::guardedOr("ExpandableMemoText", "measure", -1,
                               [&] { return MemoTextLayout::clampEnd(text_, font_, width_, maxLines_).value_or(-1); });
  }
  return *clampEnd_;
}

}  // namespace velmor::app
