#pragma once

#include <QFont>
#include <QObject>
#include <QString>

#include <QtQml/qqmlregistration.h>
#include <optional>

namespace velmor::app {

// Lays a dot's text out as plain text the way a QML Text with Text.Wrap
// does, to decide whether it exceeds a line limit.
class MemoTextLayout {
 public:
  MemoTextLayout() = delete;
  // Lines of `text` at `width`, counting no further than `stopAfter` (0: all).
  static int lineCount(const QString& text, const QFont& font, double width, int stopAfter = 0);
  // Does the text need more than `maxLines` lines? The line height (fixed,
  // in pixels) changes no line break, only the height of the lines.
  static bool overflows(const QString& text, const QFont& font, double width, double lineHeight, int maxLines);
  // Where a text clamped to `maxLines` lines ends so that it and an
  // ellipsis fit in them; none when the whole text fits.
  static std::optional<int> clampEnd(const QString& text, const QFont& font, double width, int maxLines);
};

// For QML: `overflows` follows text, font, width and maxLines (0: no limit,
// never overflows); `clampEnd` is where the clamped text ends (-1: it all
// fits). The layout is discarded after each measurement.
class MemoTextMeasure : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString text MEMBER text_ NOTIFY inputChanged)
  Q_PROPERTY(QFont font MEMBER font_ NOTIFY inputChanged)
  Q_PROPERTY(double width MEMBER width_ NOTIFY inputChanged)
  Q_PROPERTY(double lineHeight MEMBER lineHeight_ NOTIFY inputChanged)
  Q_PROPERTY(int maxLines MEMBER maxLines_ NOTIFY inputChanged)
  Q_PROPERTY(bool overflows READ overflows NOTIFY inputChanged)
  Q_PROPERTY(int clampEnd READ clampEnd NOTIFY inputChanged)

 public:
  explicit MemoTextMeasure(QObject* parent = nullptr) : QObject(parent) {}
  bool overflows() const;
  int clampEnd() const;

 signals:
  void inputChanged();

 private:
  QString text_;
  QFont font_;
  double width_ = 0;
  double lineHeight_ = 0;
  int maxLines_ = 0;
};

}  // namespace velmor::app
