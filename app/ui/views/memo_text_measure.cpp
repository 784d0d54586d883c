#include "ui/views/memo_text_measure.h"

#include <QDebug>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <utility>
#include <vector>

#include "kit/guard.h"

namespace velmor::app {

namespace {

using Style = MemoTextLayout::Style;

// The lines of a laid-out start of a text and the runs it was laid out with.
struct LaidLines {
  std::vector<std::pair<int, int>> lines;  // where each begins and how long it is (at most the requested number)
  int laidLength = 0;                      // how much of the text was laid out
  TextRuns runs;                           // of [0, laidLength)
};

// Lays the first `length` code units of `text` out as the MemoRichText
// showing them does, paragraph by paragraph, keeping no more than `limit`
// lines (0: all).
LaidLines layOut(const QString& text, int length, const Style& style, int limit) {
  LaidLines out;
  out.laidLength = length;
  out.runs = MemoTextPieces::runs(text, 0, length, style.highlightQuery);
  const auto room = [&] { return limit <= 0 ? 0 : limit - static_cast<int>(out.lines.size()); };
  for (int from = 0, i = 0; i <= length && (limit <= 0 || room() > 0); ++i) {
    if (i < length && !MemoTextPieces::breaksParagraph(text.at(i))) continue;
    if (i == from) {
      out.lines.emplace_back(from, 0);  // an empty paragraph takes a line
    } else {
      QTextLayout layout(text.mid(from, i - from), style.font);
      MemoTextPieces::layOutParagraph(layout, from, out.runs.runs, style, room());
      for (int n = 0; n < layout.lineCount(); ++n) {
        const QTextLine line = layout.lineAt(n);
        out.lines.emplace_back(from + line.textStart(), line.textLength());
      }
    }
    from = i + 1;
  }
  return out;
}

// Lays out as much of the start of `text` as holds `lines` lines and one
// more, so that their breaks are those of the whole text: a start four times
// longer each round, from a length that fills a card's lines with ordinary
// text, until the lines are there, the text ends or the longest measured
// length is reached.
LaidLines layOutStart(const QString& text, const Style& style, int lines) {
  constexpr int kFirstLength = 2048;
  const int want = lines + 1;
  int length = static_cast<int>(std::min<qsizetype>(text.size(), kFirstLength));
  while (true) {
    // A cut never splits a surrogate pair.
    if (length < text.size() && length > 0 && text.at(length - 1).isHighSurrogate()) --length;
    LaidLines laid = layOut(text, length, style, want);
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

// Where the characters of [start, start + length) of `text` begin (offsets
// from `start`), and its end.
std::vector<int> characterEnds(const QString& text, int start, int length) {
  std::vector<int> out;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.mid(start, length));
  for (qsizetype at = 0; at >= 0; at = finder.toNextBoundary()) out.push_back(static_cast<int>(at));
  if (out.empty() || out.back() != length) out.push_back(length);
  return out;
}

}  // namespace

int MemoTextLayout::lineCount(const QString& text, const Style& style, int stopAfter) {
  if (style.width <= 0) return 0;
  if (stopAfter <= 0) return static_cast<int>(layOut(text, static_cast<int>(text.size()), style, 0).lines.size());
  return std::min(static_cast<int>(layOutStart(text, style, stopAfter).lines.size()), stopAfter);
}

MemoTextLayout::Clamp MemoTextLayout::clamp(const QString& text, const Style& style, int maxLines) {
  Clamp out;
  if (maxLines <= 0) return out;
  if (style.width <= 0) {
    if (!text.isEmpty()) out.end = 0;
    return out;
  }
  LaidLines laid = layOutStart(text, style, maxLines);
  out.measured = laid.laidLength;
  out.runs = std::move(laid.runs);
  if (!goesOn(text, laid, maxLines)) return out;
  // The last shown line keeps as many of its characters as leave room for
  // the ellipsis; white space and the line break before the cut are
  // dropped. A start that ends before its lines are full ends its last line
  // there.
  const std::size_t last = std::min(laid.lines.size(), static_cast<std::size_t>(maxLines)) - 1;
  const int lastStart = laid.lines[last].first;
  const int lastLength = std::min(laid.lines[last].second, laid.laidLength - lastStart);
  const auto keptEnd = [&](int length) {
    int end = lastStart + length;
    while (end > lastStart && text.at(end - 1).isSpace()) --end;
    return end;
  };
  // The runs on the last line.
  std::vector<RichRun> lineRuns;
  for (const RichRun& run : out.runs.runs) {
    if (run.end > lastStart && run.start < lastStart + lastLength) lineRuns.push_back(run);
  }
  // Do the line's first characters up to `end` and the ellipsis after them
  // take one line, laid out as the Text lays out the clamped text's end?
  // The lines above keep their breaks: the text before the line is the
  // same, and so is the break where the line begins (at most the shortened
  // first word of the line now fits on the line above, and the text takes
  // a line less).
  const QString ellipsis(QChar(0x2026));
  const auto fits = [&](int end) {
    std::vector<RichRun> cut;
    for (RichRun run : lineRuns) {
      if (run.start >= end) continue;
      run.end = std::min(run.end, end);
      cut.push_back(run);
    }
    QTextLayout layout(text.mid(lastStart, end - lastStart) + ellipsis, style.font);
    MemoTextPieces::layOutParagraph(layout, lastStart, cut, style, 2);
    return layout.lineCount() <= 1;
  };
  // From the whole line down, in steps that double, then halving between
  // the longest start that fits and the shortest that does not; the line
  // is cut between its characters only. The ellipsis alone always fits.
  const std::vector<int> ends = characterEnds(text, lastStart, lastLength);
  int good = 0;
  int bad = static_cast<int>(ends.size());
  for (int step = 1; static_cast<int>(ends.size()) - step > good; step *= 2) {
    const int at = static_cast<int>(ends.size()) - step;
    if (fits(keptEnd(ends[at]))) {
      good = at;
      break;
    }
    bad = at;
  }
  while (bad - good > 1) {
    const int mid = (good + bad) / 2;
    if (fits(keptEnd(ends[mid])))
      good = mid;
    else
      bad = mid;
  }
  out.end = keptEnd(ends[good]);
  return out;
}

bool MemoTextLayout::overflows(const QString& text, const Style& style, int maxLines) {
  if (maxLines <= 0 || style.width <= 0) return false;
  return goesOn(text, layOutStart(text, style, maxLines), maxLines);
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
void MemoTextMeasure::setHighlightQuery(const QString& query) { change(query_, query); }
void MemoTextMeasure::setLineHeight(double lineHeight) { change(lineHeight_, lineHeight); }
void MemoTextMeasure::setMaxLines(int maxLines) { change(maxLines_, maxLines); }

bool MemoTextMeasure::overflows() const {
  if (!overflows_) {
    overflows_ = kit::guardedOr("ExpandableMemoText", "measure", false, [&] {
      return MemoTextLayout::overflows(text_, {font_, width_, query_}, maxLines_);
    });
  }
  return *overflows_;
}

int MemoTextMeasure::clampEnd() const {
  if (!clampEnd_) {
    clampEnd_ = kit::guardedOr("ExpandableMemoText", "measure", -1, [&] {
      return MemoTextLayout::clampEnd(text_, {font_, width_, query_}, maxLines_).value_or(-1);
    });
  }
  return *clampEnd_;
}

}  // namespace velmor::app
