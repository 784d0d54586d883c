#pragma once

#include <QtGlobal>

#include <vector>

#include "ui/views/memo_text_pieces.h"

namespace velmor::app {

// What MemoTextPieceMap asks of a long text at one width: its pieces and an
// estimate of the lines of what is not laid out yet. MemoTextPieceLayout is
// the real one; tests give their own.
class PieceSource {
 public:
  virtual ~PieceSource() = default;
  virtual int length() const = 0;
  // The piece from `start` (a line start), ending at `limit` at the latest.
  virtual TextPiece piece(int start, int limit) = 0;
  // The start of the paragraph holding the code unit before `pos` (where a
  // paragraph ending at `pos` begins), when it lies at or after `lowest`;
  // else -1.
  virtual int paragraphStart(int pos, int lowest) const = 0;
  // Whether a stretch laid down to `pos` ends there with a whole line: `pos`
  // is the text's end or begins a paragraph.
  virtual bool endsLine(int pos) const = 0;
  virtual int lineStartNear(int pos, int lowest) = 0;
  virtual int startReaching(int pos, int lowest) = 0;
  // About how many lines [start, end) takes; at least 1 when not empty.
  virtual qint64 estimatedLines(int start, int end) = 0;
};

// A long text's lines: the pieces laid out so far, each at its line, and
// between them the stretches not laid out yet, each as many lines as
// estimated. The total is known from the start, so that a scroll bar reaches
// the text's end; laying a piece out changes the stretch beside it, on the
// side away from what is shown, so that what is shown stays where it is and
// the total does not move. Only when a stretch is used up (or squeezed below
// half its estimate) does the rest move, and lay() says by how much.
class MemoTextPieceMap {
 public:
  struct Placed : TextPiece {
    qint64 line = 0;  // its first line's number in the whole text
  };
  // How a call moved what was shown at its top and the total, in lines.
  struct Moved {
    bool anchored = false;  // something laid out was shown at the top
    qint64 anchor = 0;
    qint64 total = 0;
  };

  explicit MemoTextPieceMap(PieceSource* source) : source_(source) { reset(); }

  // Nothing laid out: the text is one stretch of its estimated lines.
  void reset();
  qint64 lineCount() const { return total_; }
  const std::vector<Placed>& pieces() const { return pieces_; }

  // Lays out the pieces that lines [top, bottom) hold, at most about
  // `budget` of them. Lines [shownTop, shownBottom) are on screen: the first
  // of them stays where it is, and a stretch laid out before that joins the
  // one above it only out of sight is laid out again to join it.
  Moved lay(qint64 top, qint64 bottom, qint64 shownTop, qint64 shownBottom, int budget);

  // Lays out what holds text position `pos` (after a reset: the reader's
  // place over a new width); the index of its piece, or -1.
  int layAround(int pos, int budget);

  // Every stretch not laid out takes its estimate again (while nothing is
  // shown: what it moves is not kept in place).
  void refit();

  // The piece holding line `line`, or -1 (a stretch not laid out).
  int pieceAt(qint64 line) const;

 private:
  struct Gap {
    int start = 0;
    int end = 0;
    qint64 top = 0;
    qint64 bottom = 0;
    std::size_t index = 0;  // where a piece laid out in it goes in pieces_
  };
  // The first stretch not laid out that holds text and some of lines
  // [top, bottom).
  bool gapIn(qint64 top, qint64 bottom, Gap& gap) const;
  Gap gapAt(std::size_t index) const;
  int layDown(const Gap& gap);
  int layUp(const Gap& gap);
  int layInside(const Gap& gap, qint64 line);
  // Lays pieces out from `start` up to `end`; their lines in all.
  std::vector<Placed> layStretch(int start, int end, qint64& lines);
  // Moves everything from line `from` down by `delta` lines.
  void shift(qint64 from, qint64 delta);
  // The stretch not laid out of text [start, end) at lines [top, bottom):
  // used up, what follows closes up; squeezed below half its estimate, it
  // grows to it (what follows moves down).
  void settle(int start, int end, qint64 top, qint64 bottom);

  PieceSource* source_;
  std::vector<Placed> pieces_;
  qint64 total_ = 0;
  // While lay() runs: the line shown at the top, when laid out (-1 else),
  // and the line below the last one shown.
  qint64 anchor_ = -1;
  qint64 shownBottom_ = -1;
  Moved moved_;
};

}  // namespace velmor::app
