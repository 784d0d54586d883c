#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>

#include <vector>

#include "ds/decoration.h"

namespace velmor::app {

// One piece of a shadow's picture: the part `source` of the picture (in its
// pixels) drawn stretched over `target` (logical pixels, from the top-left
// corner of the box that casts the shadow).
struct DSShadowPatch {
  QRectF source;
  QRectF target;
};

// The picture of one shadow under a rounded box: the box's shape in the
// shadow's colour, blurred, moved by the offset and grown by the spread. It is
// made small and drawn in up to nine pieces: where the box is longer than its
// corners and the blur need, the picture's middle row or column, which the
// blur left even, is stretched, so a toast of any width uses one picture.
// Pictures are kept per parameters and device pixel ratio (a few dozen at
// most); any thread may make one.
//
// A blur radius b is a Gaussian of standard deviation b / √3 + ½, as design
// tools mean it, drawn with three box blurs in a row (the shadow reaches the
// sum of their radii beyond the box, nothing further).
class DSShadowPicture {
 public:
  DSShadowPicture(const DSBoxShadow& shadow, QSizeF box, double cornerRadius, qreal devicePixelRatio);

  // Premultiplied, in device pixels; null when there is nothing to draw (an
  // empty box, a transparent colour).
  const QImage& image() const { return image_; }
  // The pieces that draw the shadow of the box given above.
  const std::vector<DSShadowPatch>& patches() const { return patches_; }

  // The standard deviation of a blur radius, in the same unit.
  static double sigmaFor(double blurRadius);
  // How far, in pixels, three box blurs standing for a Gaussian of `sigma`
  // pixels spread a shape.
  static int reachFor(double sigma);
  // The shape `shape` (pixels, with corners of `radius`) in `color`, blurred
  // by `sigma`, on a picture that leaves `reachFor(sigma)` pixels around it.
  static QImage blurredBox(const QColor& color, QSizeF shape, double radius, double sigma);

 private:
  QImage image_;
  std::vector<DSShadowPatch> patches_;
};

}  // namespace velmor::app
