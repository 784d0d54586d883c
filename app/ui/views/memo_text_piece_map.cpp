/*
 * Keeps the laid-out pieces of a long text in line order, with the gaps between them sized by the
 * source's line estimates, so a scrolled view can get real layout at any line. lay fills the gaps
 * that meet a line window: downward, upward or from inside, as the gap sits against it. layAround
 * fills toward one text position. Each placement settles the gap it leaves through shift, which
 * moves every later piece, total_ and the anchor together and records the moves in moved_ for the
 * caller. reset starts over from a single gap covering the whole text.
 */
#include "ui/views/memo_text_piece_map.h"

#include <algorithm>

namespace velmor::app {

void MemoTextPieceMap::reset() {
  pieces_.clear();
  const int length = source_->length();
  total_ = length > 0 ? source_->estimatedLines(0, length) : 0;
}

// Resizes every gap to a fresh estimate, including the one after the last piece (index runs from
// size down to 0); shifting at a gap's bottom moves only what lies below it.
void MemoTextPieceMap::refit() {
  for (std::size_t index = pieces_.size() + 1; index > 0; --index) {
    const Gap gap = gapAt(index - 1);
    if (gap.start < gap.end) shift(gap.bottom, source_->estimatedLines(gap.start, gap.end) - (gap.bottom - gap.top));
  }
}

// pieces_ is sorted by line, so upper_bound finds the last piece starting at or before `line`; a
// line that falls in a gap gives -1.
int MemoTextPieceMap::pieceAt(qint64 line) const {
  const auto after =
      std::upper_bound(pieces_.begin(), pieces_.end(), line, [](qint64 l, const Placed& p) { return l < p.line; });
  if (after == pieces_.begin()) return -1;
  const auto& p = *(after - 1);
  return line < p.line + p.lines ? static_cast<int>(after - 1 - pieces_.begin()) : -1;
}

// Gap i lies just before piece i; the one after the last piece runs to the text's end and to
// total_.
MemoTextPieceMap::Gap MemoTextPieceMap::gapAt(std::size_t index) const {
  Gap gap;
  gap.index = index;
  if (index > 0) {
    const Placed& before = pieces_[index - 1];
    gap.start = before.next;
    gap.top = before.line + before.lines;
  }
  if (index < pieces_.size()) {
    gap.end = pieces_[index].start;
    gap.bottom = pieces_[index].line;
  } else {
    gap.end = source_->length();
    gap.bottom = total_;
  }
  return gap;
}

// Finds the first gap that still holds text and overlaps the lines [top, bottom).
bool MemoTextPieceMap::gapIn(qint64 top, qint64 bottom, Gap& gap) const {
  for (std::size_t index = 0; index <= pieces_.size(); ++index) {
    const Gap candidate = gapAt(index);
    if (candidate.start < candidate.end && candidate.top < bottom && candidate.bottom > top) {
      gap = candidate;
      return true;
    }
  }
  return false;
}

void MemoTextPieceMap::shift(qint64 from, qint64 delta) {
  if (delta == 0) return;
  for (Placed& p : pieces_) {
    if (p.line >= from) p.line += delta;
  }
  total_ += delta;
  moved_.total += delta;
  // The shown top line, when it lay in a piece, moves with the pieces below it, so moved_.anchor
  // tells the caller how far to scroll to keep it still.
  if (anchor_ >= from) {
    anchor_ += delta;
    moved_.anchor += delta;
  }
}

// Only a gap left with fewer than half its estimated lines is widened, to the whole estimate. For
// example, an estimate of 10 over 3 lines gives 3 < 5 and a shift of 7, while 6 lines move
// nothing.
void MemoTextPieceMap::settle(int start, int end, qint64 top, qint64 bottom) {
  const qint64 lines = bottom - top;
  if (start >= end) {
    shift(bottom, -lines);  // used up: what follows closes up
    return;
  }
  const qint64 estimate = source_->estimatedLines(start, end);
  if (lines < std::max<qint64>(1, estimate / 2)) shift(bottom, estimate - lines);
}

std::vector<MemoTextPieceMap::Placed> MemoTextPieceMap::layStretch(int start, int end, qint64& lines) {
  std::vector<Placed> out;
  lines = 0;
  for (int at = start; at < end;) {
    Placed p{source_->piece(at, end)};
    p.line = lines;
    lines += p.lines;
    out.push_back(p);
    // A piece that does not advance ends the stretch instead of looping forever.
    if (p.next <= at) break;
    at = p.next;
  }
  return out;
}

int MemoTextPieceMap::layDown(const Gap& gap) {
  Placed p{source_->piece(gap.start, gap.end)};
  // A stopped piece that reaches gap.end ends between two lines of the stretch below, so that
  // stretch's breaks no longer hold.
  if (p.stopped && p.next == gap.end && gap.index < pieces_.size()) {
    // It meets the stretch below between two of that stretch's lines. What
    // of that stretch is out of sight below is laid out again from here.
    std::size_t end = gap.index;
    // Drops only contiguous pieces at or below shownBottom_; layAround sets it to -1, so there
    // every following piece counts.
    while (end < pieces_.size() && pieces_[end].line >= shownBottom_ &&
           (end == gap.index || pieces_[end].start == pieces_[end - 1].next)) {
      ++end;
    }
    if (end > gap.index) {
      pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(gap.index),
                    pieces_.begin() + static_cast<std::ptrdiff_t>(end));
      return layDown(gapAt(gap.index));
    }
  }
  p.line = gap.top;
  pieces_.insert(pieces_.begin() + static_cast<std::ptrdiff_t>(gap.index), p);
  settle(p.next, gap.end, p.line + p.lines, gap.bottom);
  return 1;
}

int MemoTextPieceMap::layUp(const Gap& gap) {
  // About a piece above its end: from the start of the paragraph holding
  // that point, else (too far back) from a line start near it.
  const int end = gap.end;
  const int want = std::max(gap.start, end - MemoTextPieces::kPieceLength);
  int start = gap.start;
  if (!source_->endsLine(end) && end - gap.start > MemoTextPieces::kPieceLength) {
    // It begins inside a paragraph: the stretch must begin a line there.
    start = source_->startReaching(end, gap.start);
  } else if (want > gap.start) {
    const int own = source_->paragraphStart(want + 1, std::max(gap.start, want - MemoTextPieces::kExactReach));
    start = own >= 0 ? own : source_->lineStartNear(want, gap.start);
  }
  if (start >= end) start = gap.start;
  qint64 lines = 0;
  std::vector<Placed> stretch = layStretch(start, end, lines);
  // The stretch hangs from the gap's bottom so the lines below keep their places; the leftover
  // above is settled between gap.top and the stretch's top.
  const qint64 top = gap.bottom - lines;
  for (Placed& p : stretch) p.line += top;
  pieces_.insert(pieces_.begin() + static_cast<std::ptrdiff_t>(gap.index), stretch.begin(), stretch.end());
  settle(gap.start, start, gap.top, top);
  return static_cast<int>(stretch.size());
}

int MemoTextPieceMap::layInside(const Gap& gap, qint64 line) {
  // Where the line would be if the stretch's lines were spread evenly over
  // its text.
  const double share = static_cast<double>(line - gap.top) / static_cast<double>(gap.bottom - gap.top);
  const int pos = std::clamp(gap.start + static_cast<int>(share * (gap.end - gap.start)), gap.start, gap.end - 1);
  int start = source_->paragraphStart(pos + 1, std::max(gap.start, pos - MemoTextPieces::kExactReach));
  if (start < 0) start = source_->lineStartNear(pos, gap.start);
  if (start <= gap.start) return layDown(gap);
  Placed p{source_->piece(start, gap.end)};
  const double before = static_cast<double>(start - gap.start) / static_cast<double>(gap.end - gap.start);
  p.line = gap.top + static_cast<qint64>(before * static_cast<double>(gap.bottom - gap.top));
  pieces_.insert(pieces_.begin() + static_cast<std::ptrdiff_t>(gap.index), p);
  settle(p.next, gap.end, p.line + p.lines, gap.bottom);
  settle(gap.start, start, gap.top, p.line);
  return 1;
}

MemoTextPieceMap::Moved MemoTextPieceMap::lay(qint64 top, qint64 bottom, qint64 shownTop, qint64 shownBottom,
                                              int budget) {
  moved_ = {};
  moved_.anchored = pieceAt(shownTop) >= 0;
  anchor_ = moved_.anchored ? shownTop : -1;
  shownBottom_ = shownBottom;
  int laid = 0;
  Gap gap;
  while (laid < budget && gapIn(top, bottom, gap)) {
    // A gap wholly inside the window is laid from its top; one reaching above the window but
    // ending inside it is laid from its bottom; one straddling both edges is laid at the window's
    // top line.
    if (gap.top >= top) {
      laid += layDown(gap);
    } else if (gap.bottom <= bottom) {
      laid += layUp(gap);
    } else {
      laid += layInside(gap, top);
    }
  }
  anchor_ = -1;
  return moved_;
}

int MemoTextPieceMap::layAround(int pos, int budget) {
  moved_ = {};
  anchor_ = -1;
  shownBottom_ = -1;  // nothing is shown yet
  // Runs budget + 1 rounds: the last one only checks whether pos is now covered.
  for (int laid = 0; laid <= budget; ++laid) {
    std::size_t index = 0;
    while (index < pieces_.size() && pieces_[index].next <= pos) ++index;
    if (index < pieces_.size() && pieces_[index].start <= pos) return static_cast<int>(index);
    const Gap gap = gapAt(index);
    if (gap.start >= gap.end || laid == budget) break;
    const double share = static_cast<double>(pos - gap.start) / static_cast<double>(gap.end - gap.start);
    const qint64 line = gap.top + static_cast<qint64>(share * static_cast<double>(gap.bottom - gap.top));
    if (line <= gap.top) {
      layDown(gap);
    } else {
      layInside(gap, line);
    }
  }
  return -1;
}

}  // namespace velmor::app
