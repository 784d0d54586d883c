#include "ui/share/share_text_fitter.h"

#include <QTextLayout>
#include <QTextOption>

#include "ds/typography.h"
#include "kit/guard.h"

namespace velmor::app {

ShareTextFitter::ShareTextFitter(QObject* parent) : QObject(parent) {}

QFont ShareTextFitter::fontAt(double size) {
  return DSFont::bodyStyle(Qt::black, size, heightFactor(size)).font();
}

int ShareTextFitter::lineCount(const QString& text, double size, double width) {
  // As a QML Text lays it out: design metrics, wrapping at word boundaries
  // or anywhere, every line break a new line.
  QTextLayout layout(text, fontAt(size));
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
  }
  layout.endLayout();
  return lines;
}

ShareTextFitter::Fit ShareTextFitter::fit(const QString& text, double width, double height, double minSize,
                                          double maxSize) {
  Fit result;
  if (width <= 0 || height <= 0 || text.isEmpty()) return result;
  result.empty = false;
  auto heightAt = [&](double size) { return lineCount(text, size, width) * size * heightFactor(size); };
  double low = minSize;
  double high = maxSize;
  for (int i = 0; i < 7; ++i) {
    const double mid = (low + high) / 2;
    if (heightAt(mid) <= height) {
      low = mid;
    } else {
      high = mid;
    }
  }
  result.size = low;
  const double lineHeight = low * heightFactor(low);
  const int lines = lineCount(text, low, width);
  if (lines * lineHeight > height) {
    int fitting = 0;
    double sum = 0;
    while (fitting < lines && sum + lineHeight <= height + 0.5) {
      sum += lineHeight;
      ++fitting;
    }
    result.maxLines = std::max(1, fitting);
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
