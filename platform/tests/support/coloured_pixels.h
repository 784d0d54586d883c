#pragma once

#include <QImage>
#include <QRect>

#include <algorithm>

namespace velmor::testing {

// How many pixels of `area` in `image` are coloured: their brightest and
// dimmest channels stand more than 60 apart. Text in a grey ink has none,
// a colour emoji of text size dozens, a monochrome one none.
inline int colouredPixels(const QImage& image, const QRect& area) {
  int coloured = 0;
  const QRect inside = area & image.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const QRgb p = image.pixel(x, y);
      const int high = std::max({qRed(p), qGreen(p), qBlue(p)});
      const int low = std::min({qRed(p), qGreen(p), qBlue(p)});
      if (high - low > 60) ++coloured;
    }
  }
  return coloured;
}

}  // namespace velmor::testing
