#pragma once

#include <QString>

#include <vector>

#include "ui/views/memo_text_piece_map.h"
#include "ui/views/memo_text_pieces.h"

namespace velmor::app {

// A long text laid out at one width (MemoTextPieces), with an estimate of
// the lines of what is not laid out yet: its characters' widths in the font
// (CJK ones twice as wide) over the width and half a line for each paragraph
// end, from samples spread over the text, corrected by how the pieces laid
// out so far compare with their own estimate.
class MemoTextPieceLayout : public PieceSource {
 public:
  MemoTextPieceLayout(const QString& text, const MemoTextPieces::Style& style);

  const QString& text() const { return text_; }
  const MemoTextPieces::Style& style() const { return style_; }

  int length() const override { return static_cast<int>(text_.size()); }
  TextPiece piece(int start, int limit) override;
  int paragraphStart(int pos, int lowest) const override;
  bool endsLine(int pos) const override;
  int lineStartNear(int pos, int lowest) override;
  int startReaching(int pos, int lowest) override;
  qint64 estimatedLines(int start, int end) override;

  // Where the lines of `piece` begin.
  std::vector<int> lineStarts(const TextPiece& piece) const;

 private:
  // The unscaled estimate of [start, end), counting its characters.
  double counted(int start, int end) const;

  QString text_;
  MemoTextPieces::Style style_;
  double narrowAdvance_ = 0;
  double wideAdvance_ = 0;
  double perUnit_ = 0;  // counted lines per code unit, from samples
  double laidLines_ = 0;
  double laidCounted_ = 0;
};

}  // namespace velmor::app
