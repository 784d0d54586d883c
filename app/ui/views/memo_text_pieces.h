#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

#include <vector>

#include "ui/views/memo_rich_text.h"

class QTextLayout;

namespace velmor::app {

// One piece of a long text: whole lines of the text's own layout at one
// width, so that pieces shown one under the other look as the whole text
// laid out at once. Offsets are the text's UTF-16 code units.
struct TextPiece {
  int start = 0;  // its first code unit, where a line of the whole text begins
  int end = 0;    // one past its last shown code unit: the line break after it, or
                  // the white space its last (wrapped) line ends in, is left out
  int next = 0;   // where the next piece begins
  int lines = 0;  // the lines it takes
  // It ends where it was told to stop, not where the layout begins a line
  // (its last line may be short).
  bool stopped = false;
  friend bool operator==(const TextPiece&, const TextPiece&) = default;
};

// The links, tags and search marks of a stretch of a long text, as the whole
// text has them (a link, tag or mark across the stretch's edges is found
// whole and cut there).
struct TextRuns {
  std::vector<RichToken> tokens;  // those the stretch holds a part of
  std::vector<RichRun> runs;      // cover the stretch; a link's or tag's `token` indexes `tokens`
};

// How a long text is cut into pieces and laid out, the way a MemoRichText
// (a Text with rich text, Text.Wrap) lays out each piece: every paragraph
// with a QTextLayout in the text's font, tags and marks in their bold
// weights, at the width.
class MemoTextPieces {
 public:
  MemoTextPieces() = delete;
  // About how long a piece is.
  static constexpr int kPieceLength = 4096;
  // The most paragraphs a piece holds. A Text showing rich text gives each
  // of its paragraphs the line height apart whenever it lays the text out
  // (a new width), and lays the whole text out again after each: its time
  // grows with the square of its paragraphs.
  static constexpr int kMaxParagraphs = 128;
  // The longest piece: a single line longer than this (thousands of
  // zero-width characters) is cut where it reaches about kPieceLength.
  static constexpr int kMaxPieceLength = 4 * kPieceLength;
  // How far into a paragraph a stretch laid out from its middle may still
  // be laid out from the paragraph's own start; further in, it starts at a
  // line start near where it is needed (lineStartNear).
  static constexpr int kExactReach = 8 * kPieceLength;
  // How far before a position in a long paragraph its layout starts when
  // the paragraph's own start is too far (see lineStartNear).
  static constexpr int kLookback = 2048;

  struct Style {
    QFont font;
    double width = 0;
    QString highlightQuery;
  };

  // A paragraph break as a rich text reads it: a line break, a carriage
  // return or the paragraph separator.
  static bool breaksParagraph(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator;
  }
  // Lays out a paragraph (or the start of one) as the Text showing it does:
  // `layout` holds its text, which begins at `start` of the text `runs`
  // cover (a line start), in the style's font, Text.Wrap, design metrics,
  // tags and marks in their bold weights, at the style's width; no more
  // than `maxLines` lines (0: all).
  static void layOutParagraph(QTextLayout& layout, int start, const std::vector<RichRun>& runs, const Style& style,
                              int maxLines = 0);

  // The first paragraph break in [from, to), or -1.
  static int nextBreak(const QString& text, int from, int to);
  // The n-th paragraph break in [from, to) (n >= 1), or -1.
  static int nthBreak(const QString& text, int from, int to, int n);
  // The last paragraph break in [from, to), or -1.
  static int lastBreak(const QString& text, int from, int to);

  // The runs of [start, end): links and tags looked for from the white space
  // before it to the one after it (at most MemoRichTextModel::kTokenLookahead
  // away), marks as far as the query reaches.
  static TextRuns runs(const QString& text, int start, int end, const QString& highlightQuery);

  // The runs of `runs` before `end`, one across it cut there, and the links
  // and tags they name.
  static TextRuns runsBefore(TextRuns runs, int end);

  // How much of the start of `text` a single Text shows: all of a text that
  // is one piece (no longer than kPieceLength, at most kMaxParagraphs
  // paragraphs), else at most a piece's length and paragraphs.
  static int singleTextEnd(const QString& text);

  // The piece that begins at `start` (a line start of the whole text's
  // layout), ending at `limit` at the latest: it ends before its
  // kMaxParagraphs-th line break, else before the last line break within
  // about kPieceLength, else where the layout begins its last line within
  // that length (a paragraph longer than a piece is cut between two of its
  // lines), else at `limit` or the text's end.
  static TextPiece piece(const QString& text, int start, int limit, const Style& style);

  // The rich text of [start, end) for the Text showing it (marks of the
  // style's query), where its links' underlines lie over that Text at the
  // style's width with lines `lineHeight` high (underlines(); none without a
  // line height), and the links and tags it names: a link's or tag's href
  // says where it begins in the whole text ("tag:12345").
  struct Rich {
    QString html;
    std::vector<QRectF> underlines;
    std::vector<RichToken> tokens;
  };
  static Rich richText(const QString& text, int start, int end, const Style& style, double lineHeight,
                       const MemoRichTextBuilder::Colors& colors);

  // Where the underlines of the links of `shown` lie in the Text that shows
  // its rich text (MemoRichTextBuilder::toRichText of `shown` and `runs`) at
  // the style's width, with lines `lineHeight` high: for each stretch of a
  // link on a line, a rectangle under its glyphs, in the Text's
  // coordinates, where Qt Quick would draw the Text's own underline. The
  // Text draws none: the software renderer draws all the glyphs of one
  // colour as one run, and that run's underline with it, across the lines
  // between the links.
  static std::vector<QRectF> underlines(const QString& shown, const std::vector<RichRun>& runs, const Style& style,
                                        double lineHeight);

  // The lines [start, end) takes laid out as one piece.
  static int lineCount(const QString& text, int start, int end, const Style& style);

  // Where the line holding `pos` begins, in the layout of its paragraph from
  // a break opportunity kLookback before it (never before `lowest`): where a
  // stretch of a paragraph too long to lay out from its own start begins.
  // For prose that layout has joined the paragraph's own lines long before
  // `pos`.
  static int lineStartNear(const QString& text, int pos, int lowest, const Style& style);

  // A start about a piece before `pos` (never before `lowest`) whose layout
  // begins a line at `pos`, so that a stretch laid from it joins the one
  // that begins at `pos`: a few starts are tried, moved by what the last
  // one missed by; the last tried when none meets it.
  static int startReaching(const QString& text, int pos, int lowest, const Style& style);

  // Where the lines of `piece` begin.
  static std::vector<int> lineStarts(const QString& text, const TextPiece& piece, const Style& style);
};

}  // namespace velmor::app
