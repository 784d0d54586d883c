#include "ui/share/share_text_fitter.h"

#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

#include "ds/typography.h"
#include "kit/guard.h"

namespace velmor::app {

ShareTextFitter::ShareTextFitter(QObject* parent) : QObject(parent) {}

QFont ShareTextFitter::fontAt(double size) { return DSFont::bodyStyle(Qt::black, size, heightFactor(size)).font(); }

int ShareTextFitter::lineCount(const QString& text, double size, double width, int limit) {
  // As the card's Text lays it out: design metrics, wrapping at word
  // boundaries or anywhere, and every line feed a line separator (a Text
  // breaks its plain text there; QTextLayout alone would not).
  QString shown = text;
  shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
  QTextLayout layout(shown, fontAt(size));
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setUseDesignMetrics(true);
  layout.setTextOption(option);
  layout.setCacheEnabled(false);
  int lines = 0;
  layout.beginLayout();
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    ++lines;
    if (limit >= 0 && lines > limit) break;
  }
  layout.endLayout();
  return lines;
}

ShareTextFitter::Fit ShareTextFitter::fit(const QString& text, double width, double height, double minSize,
                                          double maxSize) {
  Fit result;
  if (width <= 0 || height <= 0 || text.isEmpty()) return result;
  result.empty = false;
  // Whether the text fits at a size: only the lines that fit the box (and
  // one more) are laid out, so a long text costs no more than a short one.
  auto fits = [&](double size) {
    const double lineHeight = size * heightFactor(size);
    const int room = int(std::floor(height / lineHeight));
    return lineCount(text, size, width, room) * lineHeight <= height;
  };
  double low = minSize;
  double high = maxSize;
  for (int i = 0; i < 7; ++i) {
    const double mid = (low + high) / 2;
    if (fits(mid)) {
      low = mid;
    } else {
      high = mid;
    }
  }
  result.size = low;
  const double lineHeight = low * heightFactor(low);
  const int room = int(std::floor((height + 0.5) / lineHeight));
  const int lines = lineCount(text, low, width, room);
  if (lines * lineHeight > height) {
    // The lines whose running height stays within the box plus half a point.
    result.maxLines = std::max(1, std::min(lines, room));
  }
  return result;
}

void ShareTextFitter::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  refit();
}

void ShareTextFitter::setBoxWidth(double width) {
  if (width == width_) return;
  width_ = width;
  refit();
}

void ShareTextFitter::setBoxHeight(double height) {
  if (height == height_) return;
  height_ = height;
  refit();
}

void ShareTextFitter::setMaxSize(double size) {
  if (size == maxSize_) return;
  maxSize_ = size;
  refit();
}

void ShareTextFitter::setMinSize(double size) {
  if (size == minSize_) return;
  minSize_ = size;
  refit();
}

void ShareTextFitter::refit() {
  emit inputChanged();
  kit::guarded("ShareText", "fit", [&] { fit_ = fit(text_, width_, height_, minSize_, maxSize_); });
  emit fitted();
}

}  // namespace velmor::app
