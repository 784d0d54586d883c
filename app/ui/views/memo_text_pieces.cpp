#include "ui/views/memo_text_pieces.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <optional>

namespace velmor::app {

namespace {

using Style = MemoTextPieces::Style;

// How much of a paragraph past a piece's length is laid out to learn where
// its lines there begin; more when a line is longer than that.
constexpr int kFirstTail = 512;

bool breaksParagraph(QChar c) { return MemoTextPieces::breaksParagraph(c); }

// White space a wrapped line ends in: the layout lets it hang past the
// line's width, but a piece that ended in it would count it.
bool hangs(QChar c) { return c.isSpace() && !breaksParagraph(c) && c.decompositionTag() != QChar::NoBreak; }

// Where the lines of [start, end) begin, `start` being a line start.
std::vector<int> layLines(const QString& text, int start, int end, const std::vector<RichRun>& runs,
                          const Style& style) {
  QTextLayout layout(text.mid(start, end - start), style.font);
  MemoTextPieces::layOutParagraph(layout, start, runs, style);
  std::vector<int> out;
  for (int i = 0; i < layout.lineCount(); ++i) out.push_back(start + layout.lineAt(i).textStart());
  if (out.empty()) out.push_back(start);  // an empty paragraph takes a line
  return out;
}

// The lines [start, end) takes as one piece: each of its paragraphs laid out.
int countLines(const QString& text, int start, int end, const std::vector<RichRun>& runs, const Style& style) {
  int lines = 0;
  int from = start;
  for (int i = start; i <= end; ++i) {
    if (i < end && !breaksParagraph(text.at(i))) continue;
    lines += from == i ? 1 : static_cast<int>(layLines(text, from, i, runs, style).size());
    from = i + 1;
  }
  return lines;
}

// The end of the paragraph holding `pos`, looking no further than `stop`.
int paragraphEnd(const QString& text, int pos, int stop) {
  const int at = MemoTextPieces::nextBreak(text, pos, stop);
  return at < 0 ? stop : at;
}

// The start of the paragraph holding `pos`, looking no further back than
// `lowest` (which it returns when the paragraph begins before it).
int paragraphStart(const QString& text, int pos, int lowest) {
  const int at = MemoTextPieces::lastBreak(text, lowest, pos);
  return at < 0 ? lowest : at + 1;
}

// The first boundary of `type` at or after `pos`, before `stop` (else `stop`).
int boundaryFrom(const QString& text, int pos, int stop, QTextBoundaryFinder::BoundaryType type) {
  if (pos <= 0 || pos >= stop) return std::clamp(pos, 0, stop);
  // A few code units before it, so the finder sees what `pos` follows.
  const int from = std::max(0, pos - 8);
  const int to = std::min(stop, pos + 256);
  const QString window = text.mid(from, to - from);
  QTextBoundaryFinder finder(type, window);
  finder.setPosition(pos - from);
  if (finder.isAtBoundary()) return pos;
  const qsizetype next = finder.toNextBoundary();
  return next < 0 ? to : std::min(to, from + static_cast<int>(next));
}

// The direction of the first strong character of [from, to), if any.
std::optional<Qt::LayoutDirection> firstStrong(const QString& text, int from, int to) {
  for (int i = from; i < to; ++i) {
    char32_t c = text.at(i).unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < to && text.at(i + 1).isLowSurrogate()) {
      c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
      ++i;
    }
    switch (QChar::direction(c)) {
      case QChar::DirL:
        return Qt::LeftToRight;
      case QChar::DirR:
      case QChar::DirAL:
        return Qt::RightToLeft;
      default:
        break;
    }
  }
  return std::nullopt;
}

// A piece that begins inside a paragraph is shown in the paragraph's
// direction, which its own first strong character may contradict (a Hebrew
// word beginning a line of English): a mark of the paragraph's direction
// then leads it. The paragraph's start is looked for as far back as a
// paragraph is laid out from its start.
QString directionMark(const QString& text, int start, int end) {
  if (start == 0 || breaksParagraph(text.at(start - 1))) return {};
  const int from = paragraphStart(text, start, std::max(0, start - MemoTextPieces::kExactReach));
  const auto paragraph = firstStrong(text, from, start);
  if (!paragraph || firstStrong(text, start, end) == paragraph) return {};
  return QString(*paragraph == Qt::RightToLeft ? QChar(0x200F) : QChar(0x200E));
}

int lastBefore(const std::vector<int>& starts, int pos) {
  int found = -1;
  for (const int s : starts) {
    if (s >= pos) break;
    found = s;
  }
  return found;
}

}  // namespace

void MemoTextPieces::layOutParagraph(QTextLayout& layout, int start, const std::vector<RichRun>& runs,
                                     const Style& style, int maxLines) {
  const int end = start + static_cast<int>(layout.text().size());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setUseDesignMetrics(true);  // as a Text drawn by Qt Quick's own renderer
  // The Text's left is the start of a paragraph's own direction: a
  // paragraph from right to left stands at the right.
  if (layout.text().isRightToLeft()) option.setAlignment(Qt::AlignRight);
  layout.setTextOption(option);
  layout.setCacheEnabled(false);
  // Tags and marks are bold in the rich text; links only coloured.
  QList<QTextLayout::FormatRange> formats;
  for (const RichRun& run : runs) {
    if (run.kind != RichRun::Kind::Tag && run.kind != RichRun::Kind::Highlight) continue;
    const int from = std::max(run.start, start);
    const int to = std::min(run.end, end);
    if (from >= to) continue;
    QTextLayout::FormatRange range;
    range.start = from - start;
    range.length = to - from;
    range.format.setFontWeight(run.kind == RichRun::Kind::Tag ? 600 : 700);
    formats.append(range);
  }
  layout.setFormats(formats);
  layout.beginLayout();
  while (maxLines <= 0 || layout.lineCount() < maxLines) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(style.width);
  }
  layout.endLayout();
}

int MemoTextPieces::nextBreak(const QString& text, int from, int to) {
  for (int i = from; i < to; ++i) {
    if (breaksParagraph(text.at(i))) return i;
  }
  return -1;
}

int MemoTextPieces::nthBreak(const QString& text, int from, int to, int n) {
  for (int i = from; i < to; ++i) {
    if (breaksParagraph(text.at(i)) && --n == 0) return i;
  }
  return -1;
}

int MemoTextPieces::singleTextEnd(const QString& text) {
  const int size = static_cast<int>(text.size());
  const int crowded = nthBreak(text, 0, std::min(size, kPieceLength + 1), kMaxParagraphs);
  if (crowded >= 0) return crowded;
  if (size <= kPieceLength) return size;
  return kPieceLength - (text.at(kPieceLength - 1).isHighSurrogate() ? 1 : 0);
}

int MemoTextPieces::lastBreak(const QString& text, int from, int to) {
  for (int i = to; i > from; --i) {
    if (breaksParagraph(text.at(i - 1))) return i - 1;
  }
  return -1;
}

TextRuns MemoTextPieces::runs(const QString& text, int start, int end, const QString& highlightQuery) {
  const int size = static_cast<int>(text.size());
  // A mark may be longer than its query (lower-casing can grow a character).
  const int markReach = 3 * static_cast<int>(highlightQuery.trimmed().size());
  const int reach = MemoRichTextModel::kTokenLookahead;
  int from = std::max(0, start - markReach);
  const int lowest = std::max(0, from - reach);
  while (from > lowest && !text.at(from - 1).isSpace()) --from;
  int to = std::min(size, end + markReach);
  const int highest = std::min(size, to + reach);
  while (to < highest && !text.at(to).isSpace()) ++to;
  if (from > 0 && text.at(from).isLowSurrogate()) --from;
  if (to < size && text.at(to).isLowSurrogate()) ++to;

  const QString scanned = text.mid(from, to - from);
  const std::vector<RichToken> tokens = MemoRichTextBuilder::tokens(scanned);
  TextRuns out;
  std::vector<int> index(tokens.size(), -1);
  for (RichRun run : MemoRichTextBuilder::runs(scanned, tokens, highlightQuery)) {
    run.start = std::max(run.start + from, start);
    run.end = std::min(run.end + from, end);
    if (run.start >= run.end) continue;
    if (run.token >= 0) {
      int& at = index[static_cast<std::size_t>(run.token)];
      if (at < 0) {
        RichToken token = tokens[static_cast<std::size_t>(run.token)];
        token.start += from;
        token.end += from;
        at = static_cast<int>(out.tokens.size());
        out.tokens.push_back(std::move(token));
      }
      run.token = at;
    }
    out.runs.push_back(run);
  }
  return out;
}

TextRuns MemoTextPieces::runsBefore(TextRuns runs, int end) {
  TextRuns out;
  std::vector<int> index(runs.tokens.size(), -1);
  for (RichRun run : runs.runs) {
    if (run.start >= end) break;
    run.end = std::min(run.end, end);
    if (run.token >= 0) {
      int& at = index[static_cast<std::size_t>(run.token)];
      if (at < 0) {
        at = static_cast<int>(out.tokens.size());
        out.tokens.push_back(std::move(runs.tokens[static_cast<std::size_t>(run.token)]));
      }
      run.token = at;
    }
    out.runs.push_back(run);
  }
  return out;
}

MemoTextPieces::Rich MemoTextPieces::richText(const QString& text, int start, int end, const Style& style,
                                              double lineHeight, const MemoRichTextBuilder::Colors& colors) {
  TextRuns found = runs(text, start, end, style.highlightQuery);
  for (RichRun& run : found.runs) {
    run.start -= start;
    run.end -= start;
    if (run.token >= 0) run.token = found.tokens[static_cast<std::size_t>(run.token)].start;
  }
  QString shown = text.mid(start, end - start);
  QString html = MemoRichTextBuilder::toRichText(shown, found.runs, colors);
  const QString mark = directionMark(text, start, end);
  if (!mark.isEmpty()) {
    html.insert(html.indexOf(QLatin1Char('>')) + 1, mark);
    // The underlines are where the Text lays the text out, after its mark.
    shown.prepend(mark);
    for (RichRun& run : found.runs) {
      run.start += static_cast<int>(mark.size());
      run.end += static_cast<int>(mark.size());
    }
  }
  std::vector<QRectF> lines = underlines(shown, found.runs, style, lineHeight);
  return {std::move(html), std::move(lines), std::move(found.tokens)};
}

int MemoTextPieces::lineCount(const QString& text, int start, int end, const Style& style) {
  return countLines(text, start, end, runs(text, start, end, style.highlightQuery).runs, style);
}

TextPiece MemoTextPieces::piece(const QString& text, int start, int limit, const Style& style) {
  const int size = static_cast<int>(text.size());
  limit = std::clamp(limit, start, size);
  TextPiece piece{start, start, start, 0, false};
  if (limit <= start) return piece;
  const int target = start + kPieceLength;

  // Many short paragraphs: the piece ends before the break that would begin
  // one too many.
  const int crowded = nthBreak(text, start, std::min(limit, target + 1), kMaxParagraphs);
  if (crowded >= 0) {
    piece.end = crowded;
    piece.next = crowded + 1;
    piece.lines = lineCount(text, start, piece.end, style);
    return piece;
  }

  if (limit <= target) {
    // The rest up to the limit is one piece. A line break just before the
    // limit is no piece's: the next piece begins the next line.
    if (limit == size || breaksParagraph(text.at(limit - 1))) {
      piece.end = limit < size ? limit - 1 : limit;
      piece.next = limit;
    } else {
      // The limit lies inside a paragraph (where a stretch laid out before
      // begins): does this layout begin a line there too?
      const int from = paragraphStart(text, limit, start);
      const int stop = paragraphEnd(text, limit, std::min(size, limit + kFirstTail));
      const TextRuns around = runs(text, from, stop, style.highlightQuery);
      const std::vector<int> starts = layLines(text, from, stop, around.runs, style);
      const bool meets = std::find(starts.begin(), starts.end(), limit) != starts.end();
      piece.end = limit;
      if (meets) {
        const int last = std::max(from, lastBefore(starts, limit));
        while (piece.end > last && hangs(text.at(piece.end - 1))) --piece.end;
      }
      piece.next = limit;
      piece.stopped = !meets;
    }
    piece.lines = lineCount(text, start, piece.end, style);
    return piece;
  }

  // A line break within reach: the piece ends before the last one.
  const int lineBreak = lastBreak(text, start, target + 1);
  if (lineBreak >= 0) {
    piece.end = lineBreak;
    piece.next = piece.end + 1;
    piece.lines = lineCount(text, start, piece.end, style);
    return piece;
  }

  // The paragraph goes on past a piece's length: the piece ends between two
  // of its lines, at the last line start within the length whose place no
  // later text can change (not the start of the last line laid out, unless
  // the layout reached the paragraph's end).
  const int paraEnd = paragraphEnd(text, target, std::min(limit, start + kMaxPieceLength + kFirstTail));
  std::vector<int> starts;
  std::vector<RichRun> laidRuns;
  int cut = -1;
  for (int tail = kFirstTail;; tail *= 4) {
    const int stop = std::min(paraEnd, target + tail);
    laidRuns = runs(text, start, stop, style.highlightQuery).runs;
    starts = layLines(text, start, stop, laidRuns, style);
    const std::size_t settled = stop >= paraEnd ? starts.size() : starts.size() - 1;
    for (std::size_t i = 1; i < settled && starts[i] <= target; ++i) cut = starts[i];
    // A first line longer than a piece: the piece is that line.
    if (cut < 0 && settled > 1 && starts[1] <= start + kMaxPieceLength) cut = starts[1];
    if (cut >= 0 || stop >= paraEnd || target + tail >= start + kMaxPieceLength) break;
  }
  if (cut < 0) {
    // One line longer than the longest piece (or no width): cut it between
    // two characters.
    cut = boundaryFrom(text, target, size, QTextBoundaryFinder::Grapheme);
    piece.end = cut;
    piece.next = cut;
    piece.stopped = true;
    piece.lines = lineCount(text, start, piece.end, style);
    return piece;
  }

  // The piece laid out alone must take the lines before the cut: its last
  // line, without the white space it hung past the width, could take more
  // room at its end than it did with the text after it. Then it ends a line
  // earlier.
  auto index = static_cast<std::size_t>(std::find(starts.begin(), starts.end(), cut) - starts.begin());
  while (true) {
    const int last = starts[index - 1];
    piece.end = cut;
    while (piece.end > last && hangs(text.at(piece.end - 1))) --piece.end;
    piece.next = cut;
    piece.lines = countLines(text, start, piece.end, laidRuns, style);
    if (piece.lines == static_cast<int>(index) || index <= 1) return piece;
    --index;
    cut = starts[index];
  }
}

int MemoTextPieces::lineStartNear(const QString& text, int pos, int lowest, const Style& style) {
  const int size = static_cast<int>(text.size());
  pos = std::clamp(pos, lowest, size);
  if (pos <= lowest) return lowest;
  int from = paragraphStart(text, pos, std::max(lowest, pos - kLookback));
  if (from > lowest && from > 0 && !breaksParagraph(text.at(from - 1))) {
    from = boundaryFrom(text, from, pos, QTextBoundaryFinder::Line);
  }
  if (from >= pos) return pos;
  const int stop = paragraphEnd(text, pos, std::min(size, pos + kFirstTail));
  const std::vector<int> starts = layLines(text, from, stop, runs(text, from, stop, style.highlightQuery).runs, style);
  int found = from;
  for (const int s : starts) {
    if (s > pos) break;
    found = s;
  }
  return found;
}

int MemoTextPieces::startReaching(const QString& text, int pos, int lowest, const Style& style) {
  const int size = static_cast<int>(text.size());
  // A start no later text moves, within reach: the paragraph's own or the
  // one given. Laid from it, the stretch meets `pos` or not.
  const int near = std::max(lowest, pos - kPieceLength - kLookback);
  const int own = paragraphStart(text, pos, near);
  if (near == lowest || own > near || own == 0 || breaksParagraph(text.at(own - 1))) return own;

  int from = lineStartNear(text, pos - kPieceLength, lowest, style);
  const int stop = paragraphEnd(text, pos, std::min(size, pos + kFirstTail));
  for (int tries = 0; tries < 4 && from < pos; ++tries) {
    const std::vector<int> starts =
        layLines(text, from, stop, runs(text, from, stop, style.highlightQuery).runs, style);
    if (std::find(starts.begin(), starts.end(), pos) != starts.end()) return from;
    // Move the start by what the line holding `pos` missed it by: where lines
    // hold as many characters each (Chinese, Japanese), all of them move.
    const int before = lastBefore(starts, pos);
    const auto after = std::upper_bound(starts.begin(), starts.end(), pos);
    int moved = from + (pos - before);
    if (after != starts.end() && *after - pos < pos - before) moved = from - (*after - pos);
    if (moved <= lowest) return from;
    moved = boundaryFrom(text, moved, pos, QTextBoundaryFinder::Line);
    if (moved >= pos) return from;
    from = moved;
  }
  return from;
}

std::vector<QRectF> MemoTextPieces::underlines(const QString& shown, const std::vector<RichRun>& runs,
                                               const Style& style, double lineHeight) {
  std::vector<QRectF> out;
  int lastLink = -1;
  for (const RichRun& run : runs) {
    if (run.kind == RichRun::Kind::Link) lastLink = std::max(lastLink, run.end);
  }
  if (lastLink < 0 || style.width <= 0 || lineHeight <= 0) return out;
  // As Qt Quick draws a Text's underline: at the link's font's underline
  // position under the baseline, as thick as that font says, across its
  // glyphs on each line. In a line of a fixed height the baseline stands at
  // four fifths of it, as the Text's document places it (in 64ths of a
  // pixel).
  const QRawFont font = QRawFont::fromFont(style.font);
  const double below = font.underlinePosition();
  const double thickness = font.lineThickness();
  const qint64 line64 = std::llround(lineHeight * 64);
  const qint64 baseline64 = line64 * 4 / 5;
  const int size = static_cast<int>(shown.size());
  qint64 top64 = 0;  // of the paragraph's first line
  for (int from = 0, i = 0; i <= size && from < lastLink; ++i) {
    if (i < size && !breaksParagraph(shown.at(i))) continue;
    if (i == from) {
      top64 += line64;  // an empty paragraph takes a line
      from = i + 1;
      continue;
    }
    QTextLayout layout(shown.mid(from, i - from), style.font);
    layOutParagraph(layout, from, runs, style);
    for (int n = 0; n < layout.lineCount(); ++n) {
      const QTextLine line = layout.lineAt(n);
      const int lineStart = from + line.textStart();
      const int lineEnd = lineStart + line.textLength();
      const double y = std::round(static_cast<double>(top64 + n * line64 + baseline64) / 64 + below);
      for (const RichRun& run : runs) {
        if (run.kind != RichRun::Kind::Link || run.end <= lineStart || run.start >= lineEnd) continue;
        const int a = std::max(run.start, lineStart) - from;
        const int b = std::min(run.end, lineEnd) - from;
        QRectF across;
        for (const QGlyphRun& glyphs : line.glyphRuns(a, b - a)) across = across.united(glyphs.boundingRect());
        if (across.width() > 0) out.emplace_back(across.left(), y, across.width(), thickness);
      }
    }
    top64 += layout.lineCount() * line64;
    from = i + 1;
  }
  return out;
}

std::vector<int> MemoTextPieces::lineStarts(const QString& text, const TextPiece& piece, const Style& style) {
  const std::vector<RichRun> pieceRuns = runs(text, piece.start, piece.end, style.highlightQuery).runs;
  std::vector<int> out;
  int from = piece.start;
  for (int i = piece.start; i <= piece.end; ++i) {
    if (i < piece.end && !breaksParagraph(text.at(i))) continue;
    if (from == i) {
      out.push_back(from);
    } else {
      const std::vector<int> starts = layLines(text, from, i, pieceRuns, style);
      out.insert(out.end(), starts.begin(), starts.end());
    }
    from = i + 1;
  }
  return out;
}

}  // namespace velmor::app
