#include "ui/views/memo_text_piece_layout.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace velmor::app {

namespace {

// How much of the text the estimate samples: this many stretches of this
// length, spread evenly (all of a shorter text).
constexpr int kSamples = 32;
constexpr int kSampleLength = 2048;

// Characters set about twice as wide as a Latin letter: Hangul, CJK,
// kana, full-width forms, and those beyond the BMP (emoji, rarer
// ideographs: counted once, by their first half).
inline bool isWide(char16_t c) {
  return c >= 0x1100 && (c < 0x2000 || c >= 0x2E80) && (c < 0xDC00 || c >= 0xE000) && (c < 0xFF61 || c >= 0xFFE0);
}

}  // namespace

MemoTextPieceLayout::MemoTextPieceLayout(const QString& text, const MemoTextPieces::Style& style)
    : text_(text), style_(style) {
  const QFontMetricsF metrics(style.font);
  const QString sample = QStringLiteral("The quick brown fox jumps over the lazy dog, then rests a while. ");
  narrowAdvance_ = metrics.horizontalAdvance(sample) / static_cast<double>(sample.size());
  wideAdvance_ = metrics.horizontalAdvance(QChar(0x4E2D));
  const int size = length();
  if (size <= kSamples * kSampleLength) {
    perUnit_ = size > 0 ? counted(0, size) / size : 0;
  } else {
    double lines = 0;
    const qint64 step = (static_cast<qint64>(size) - kSampleLength) / (kSamples - 1);
    for (int i = 0; i < kSamples; ++i) {
      const int start = static_cast<int>(step * i);
      lines += counted(start, start + kSampleLength);
    }
    perUnit_ = lines / (static_cast<double>(kSamples) * kSampleLength);
  }
}

double MemoTextPieceLayout::counted(int start, int end) const {
  const char16_t* units = reinterpret_cast<const char16_t*>(text_.utf16());
  qint64 wide = 0;
  qint64 breaks = 0;
  qint64 empty = 0;
  bool after = start == 0 || MemoTextPieces::breaksParagraph(text_.at(start - 1));
  for (int i = start; i < end; ++i) {
    const char16_t c = units[i];
    wide += isWide(c);
    const bool lineBreak = c == u'\n' || c == u'\r' || c == u'\u2029';
    breaks += lineBreak;
    empty += lineBreak & after;
    after = lineBreak;
  }
  const double narrow = static_cast<double>(end - start - wide - breaks);
  const double width = std::max(1.0, style_.width);
  return (narrow * narrowAdvance_ + static_cast<double>(wide) * wideAdvance_) / width +
         0.5 * static_cast<double>(breaks + empty);
}

TextPiece MemoTextPieceLayout::piece(int start, int limit) {
  const TextPiece laid = MemoTextPieces::piece(text_, start, limit, style_);
  laidLines_ += laid.lines;
  laidCounted_ += counted(laid.start, laid.next);
  return laid;
}

int MemoTextPieceLayout::paragraphStart(int pos, int lowest) const {
  lowest = std::max(0, lowest);
  if (pos <= lowest) return -1;
  // The code unit before `pos` is the paragraph's last (a line break ends it).
  const int at = MemoTextPieces::lastBreak(text_, lowest, pos - 1);
  if (at >= 0) return at + 1;
  return lowest == 0 || MemoTextPieces::breaksParagraph(text_.at(lowest - 1)) ? lowest : -1;
}

bool MemoTextPieceLayout::endsLine(int pos) const {
  return pos >= length() || pos == 0 || MemoTextPieces::breaksParagraph(text_.at(pos - 1));
}

int MemoTextPieceLayout::lineStartNear(int pos, int lowest) {
  return MemoTextPieces::lineStartNear(text_, pos, lowest, style_);
}

int MemoTextPieceLayout::startReaching(int pos, int lowest) {
  return MemoTextPieces::startReaching(text_, pos, lowest, style_);
}

qint64 MemoTextPieceLayout::estimatedLines(int start, int end) {
  if (end <= start) return 0;
  // How the pieces laid out so far compare with their estimate, within
  // reason.
  const double scale = laidCounted_ > 0 ? std::clamp(laidLines_ / laidCounted_, 0.5, 2.0) : 1.0;
  return std::max<qint64>(1, std::llround(static_cast<double>(end - start) * perUnit_ * scale));
}

std::vector<int> MemoTextPieceLayout::lineStarts(const TextPiece& piece) const {
  return MemoTextPieces::lineStarts(text_, piece, style_);
}

}  // namespace velmor::app
