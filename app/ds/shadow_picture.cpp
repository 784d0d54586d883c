#include "ds/shadow_picture.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <list>
#include <mutex>

namespace velmor::app {

namespace {

// Bounds that keep a picture within about 2,000 pixels a side whatever a
// caller asks for: corners and blurs this large are no shadow of a control.
constexpr double kMaxRadiusPx = 256;
constexpr double kMaxSigmaPx = 128;
constexpr size_t kKeptPictures = 48;

double finiteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

// The widths of three box blurs whose sum is closest to a Gaussian of
// `sigma` (each odd; the first `m` one size, the rest the next odd size).
std::array<int, 3> boxWidthsFor(double sigma) {
  constexpr int n = 3;
  if (sigma <= 0) return {1, 1, 1};
  const double ideal = std::sqrt(12 * sigma * sigma / n + 1);
  int lower = int(std::floor(ideal));
  if (lower % 2 == 0) --lower;
  const int upper = lower + 2;
  const double m = (12 * sigma * sigma - n * lower * lower - 4 * n * lower - 3 * n) / (-4.0 * lower - 4);
  const int smaller = int(std::lround(m));
  std::array<int, 3> widths{};
  for (int i = 0; i < n; ++i) widths[i] = i < smaller ? lower : upper;
  return widths;
}

// One box blur of `radius` along every row (or column) of `values`, with
// nothing beyond the edges.
void boxBlur(std::vector<float>& values, int width, int height, int radius, bool rows) {
  if (radius <= 0) return;
  const int lines = rows ? height : width;
  const int length = rows ? width : height;
  const int step = rows ? 1 : width;
  const float scale = 1.0f / float(2 * radius + 1);
  std::vector<float> line(size_t(length), 0.0f);
  for (int l = 0; l < lines; ++l) {
    float* first = values.data() + (rows ? size_t(l) * size_t(width) : size_t(l));
    for (int i = 0; i < length; ++i) line[size_t(i)] = first[size_t(i) * size_t(step)];
    float sum = 0;
    for (int i = 0; i <= radius && i < length; ++i) sum += line[size_t(i)];
    for (int i = 0; i < length; ++i) {
      first[size_t(i) * size_t(step)] = sum * scale;
      const int enters = i + radius + 1;
      const int leaves = i - radius;
      if (enters < length) sum += line[size_t(enters)];
      if (leaves >= 0) sum -= line[size_t(leaves)];
    }
  }
}

struct PictureKey {
  QRgb color;
  double width;
  double height;
  double radius;
  double sigma;
  bool operator==(const PictureKey&) const = default;
};

// The pictures made last, newest first.
QImage keptPicture(const PictureKey& key) {
  static std::mutex mutex;
  static std::list<std::pair<PictureKey, QImage>> kept;
  {
    std::lock_guard lock(mutex);
    const auto found = std::find_if(kept.begin(), kept.end(), [&](const auto& entry) { return entry.first == key; });
    if (found != kept.end()) {
      kept.splice(kept.begin(), kept, found);
      return found->second;
    }
  }
  QImage made =
      DSShadowPicture::blurredBox(QColor::fromRgba(key.color), QSizeF(key.width, key.height), key.radius, key.sigma);
  std::lock_guard lock(mutex);
  kept.emplace_front(key, made);
  if (kept.size() > kKeptPictures) kept.pop_back();
  return made;
}

struct Span {
  double sourceStart;
  double sourceEnd;
  double targetStart;
  double targetEnd;
};

// The pieces of one axis: the whole picture at its own scale, or, when the
// picture is the stretchable one, its two ends as they are and its middle
// line stretched between them. `shape` is the length of the box's shape and
// `pictureLength` the picture's, in device pixels; `origin` is where the
// picture starts, in logical pixels.
std::vector<Span> spansOf(double shape, int pictureLength, bool stretched, int reach, qreal dpr, double origin) {
  if (!stretched) return {{0, double(pictureLength), origin, origin + pictureLength / dpr}};
  const int middle = (pictureLength - 1) / 2;
  const double end = origin + (shape + 2 * reach) / dpr;
  const double tail = pictureLength - middle - 1;
  return {{0, double(middle), origin, origin + middle / dpr},
          {double(middle), double(middle + 1), origin + middle / dpr, end - tail / dpr},
          {double(middle + 1), double(pictureLength), end - tail / dpr, end}};
}

}  // namespace

double DSShadowPicture::sigmaFor(double blurRadius) { return blurRadius > 0 ? blurRadius * 0.57735 + 0.5 : 0; }

int DSShadowPicture::reachFor(double sigma) {
  int reach = 0;
  for (int width : boxWidthsFor(sigma)) reach += (width - 1) / 2;
  return reach;
}

QImage DSShadowPicture::blurredBox(const QColor& color, QSizeF shape, double radius, double sigma) {
  const int reach = reachFor(sigma);
  const int width = int(std::ceil(shape.width())) + 2 * reach;
  const int height = int(std::ceil(shape.height())) + 2 * reach;
  QImage mask(width, height, QImage::Format_Alpha8);
  mask.fill(0);
  {
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(QRectF(QPointF(reach, reach), shape), radius, radius);
  }
  std::vector<float> alpha(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y) {
    const uchar* line = mask.constScanLine(y);
    for (int x = 0; x < width; ++x) alpha[size_t(y) * size_t(width) + size_t(x)] = line[x] / 255.0f;
  }
  for (bool rows : {true, false}) {
    for (int boxWidth : boxWidthsFor(sigma)) boxBlur(alpha, width, height, (boxWidth - 1) / 2, rows);
  }
  QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
  const float opacity = float(color.alphaF());
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const float a = std::clamp(alpha[size_t(y) * size_t(width) + size_t(x)], 0.0f, 1.0f) * opacity;
      line[x] = qRgba(int(std::lround(color.red() * a)), int(std::lround(color.green() * a)),
                      int(std::lround(color.blue() * a)), int(std::lround(255 * a)));
    }
  }
  return picture;
}

DSShadowPicture::DSShadowPicture(const DSBoxShadow& shadow, QSizeF box, double cornerRadius, qreal devicePixelRatio) {
  const qreal dpr = std::isfinite(devicePixelRatio) && devicePixelRatio > 0 ? devicePixelRatio : 1;
  const double spread = finiteOr(shadow.spread, 0);
  const double shapeWidth = (finiteOr(box.width(), 0) + 2 * spread) * dpr;
  const double shapeHeight = (finiteOr(box.height(), 0) + 2 * spread) * dpr;
  if (shapeWidth <= 0 || shapeHeight <= 0 || shadow.color.alpha() == 0) return;

  const double corner = finiteOr(cornerRadius, 0) > 0 ? (cornerRadius + spread) * dpr : 0;
  const double radius = std::clamp(corner, 0.0, std::min({shapeWidth / 2, shapeHeight / 2, kMaxRadiusPx}));
  const double sigma = std::min(sigmaFor(finiteOr(shadow.blurRadius, 0)) * dpr, kMaxSigmaPx);
  const int reach = reachFor(sigma);
  // The shortest side whose middle line the blur leaves even, with one line
  // of the same on either side for the filtering of a stretched middle.
  const double stretchable = 2 * std::ceil(radius) + 2 * reach + 3;
  const bool stretchX = shapeWidth >= stretchable;
  const bool stretchY = shapeHeight >= stretchable;
  const QSizeF pictured(stretchX ? stretchable : shapeWidth, stretchY ? stretchable : shapeHeight);
  image_ = keptPicture({shadow.color.rgba(), pictured.width(), pictured.height(), radius, sigma});

  const double left = finiteOr(shadow.offsetX, 0) - spread - reach / dpr;
  const double top = finiteOr(shadow.offsetY, 0) - spread - reach / dpr;
  for (const Span& row : spansOf(shapeHeight, image_.height(), stretchY, reach, dpr, top)) {
    for (const Span& column : spansOf(shapeWidth, image_.width(), stretchX, reach, dpr, left)) {
      patches_.push_back(
          {QRectF(QPointF(column.sourceStart, row.sourceStart), QPointF(column.sourceEnd, row.sourceEnd)),
           QRectF(QPointF(column.targetStart, row.targetStart), QPointF(column.targetEnd, row.targetEnd))});
    }
  }
}

}  // namespace velmor::app
