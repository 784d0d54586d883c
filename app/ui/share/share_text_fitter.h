#pragma once

#include <QtQml/qqmlregistration.h>
#include <QFont>
#include <QObject>
#include <QString>

namespace velmor::app {

// The auto-fitting text of a share card: the largest body size between the
// minimum and the maximum at which the text fits its box, found by seven
// bisection steps over QTextLayout laid out as the card's Text lays it out
// (its font, width, wrapping and line feeds; line height fixed at size × 1.9
// from 15 up, × 1.65 below; no app-wide text scale). When not even the
// minimum fits, the text is cut to the lines that end within half a point
// below the box and ends in an ellipsis (maxLines > 0).
class ShareTextFitter : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY inputChanged)
  Q_PROPERTY(double boxWidth READ boxWidth WRITE setBoxWidth NOTIFY inputChanged)
  Q_PROPERTY(double boxHeight READ boxHeight WRITE setBoxHeight NOTIFY inputChanged)
  Q_PROPERTY(double maxSize READ maxSize WRITE setMaxSize NOTIFY inputChanged)
  Q_PROPERTY(double minSize READ minSize WRITE setMinSize NOTIFY inputChanged)
  Q_PROPERTY(double fontSize READ fontSize NOTIFY fitted)
  Q_PROPERTY(QFont font READ font NOTIFY fitted)
  Q_PROPERTY(double lineHeightPx READ lineHeightPx NOTIFY fitted)
  Q_PROPERTY(int maxLines READ maxLines NOTIFY fitted)
  Q_PROPERTY(bool empty READ empty NOTIFY fitted)

 public:
  explicit ShareTextFitter(QObject* parent = nullptr);

  struct Fit {
    double size = 0;
    int maxLines = 0;  // 0: no limit
    bool empty = true;
  };
  // The fit itself (the properties call it on every change of an input).
  static Fit fit(const QString& text, double width, double height, double minSize, double maxSize);
  // The line-height factor at a size, and the body font at a size.
  static double heightFactor(double size) { return size >= 15 ? 1.9 : 1.65; }
  static QFont fontAt(double size);
  // The number of lines of `text` at `size` wrapped at `width`; with a
  // limit, counting stops once the limit is passed (limit + 1 then).
  static int lineCount(const QString& text, double size, double width, int limit = -1);

  const QString& text() const { return text_; }
  void setText(const QString& text);
  double boxWidth() const { return width_; }
  void setBoxWidth(double width);
  double boxHeight() const { return height_; }
  void setBoxHeight(double height);
  double maxSize() const { return maxSize_; }
  void setMaxSize(double size);
  double minSize() const { return minSize_; }
  void setMinSize(double size);

  double fontSize() const { return fit_.size; }
  QFont font() const { return fontAt(fit_.size > 0 ? fit_.size : minSize_); }
  double lineHeightPx() const { return fit_.size * heightFactor(fit_.size); }
  int maxLines() const { return fit_.maxLines; }
  bool empty() const { return fit_.empty; }

 signals:
  void inputChanged();
  void fitted();

 private:
  void refit();

  QString text_;
  double width_ = 0;
  double height_ = 0;
  double maxSize_ = 16;
  double minSize_ = 11;
  Fit fit_;
};

}  // namespace velmor::app
