#pragma once

#include <QFont>
#include <QObject>
#include <QString>

#include <QtQml/qqmlregistration.h>
#include <optional>

#include "ui/views/memo_text_pieces.h"

namespace velmor::app {

// Lays a dot's text out as the MemoRichText showing it does (its links,
// tags in bold and search marks in bold: MemoTextPieces::layOutParagraph),
// to decide whether it exceeds a line limit and where a clamp to that limit
// ends. With a limit only the start of the text is laid out: as much as
// fills the allowed lines and a little more, never more than
// kMaxMeasuredLength code units.
class MemoTextLayout {
 public:
  MemoTextLayout() = delete;
  using Style = MemoTextPieces::Style;
  // The longest start of a text a limited measure lays out. A text that
  // fills its lines only further on (thousands of zero-width characters a
  // line) counts as overflowing, and a clamp ends it here.
  static constexpr int kMaxMeasuredLength = 16 * 1024;

  // Lines of `text` in `style`, counting no further than `stopAfter` (0: all).
  static int lineCount(const QString& text, const Style& style, int stopAfter = 0);
  // Does the text need more than `maxLines` lines? (A line height changes
  // no line break, only the height of the lines.)
  static bool overflows(const QString& text, const Style& style, int maxLines);

  // A text clamped to some lines: where it ends so that it and an ellipsis
  // after it take those lines (none when the whole text fits; at no width
  // nothing fits: a text that is not empty ends at 0), and the runs it was
  // measured with, those of its first `measured` code units (at least up to
  // where it ends).
  struct Clamp {
    std::optional<int> end;
    TextRuns runs;
    int measured = 0;
  };
  static Clamp clamp(const QString& text, const Style& style, int maxLines);
  static std::optional<int> clampEnd(const QString& text, const Style& style, int maxLines) {
    return clamp(text, style, maxLines).end;
  }
};

// For QML: `overflows` follows text, font, width, highlightQuery and
// maxLines (0: no limit, never overflows); `clampEnd` is where the clamped
// text ends (-1: it all fits). Each is measured once per change of the
// input; the layout is discarded after each measurement.
class MemoTextMeasure : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY inputChanged)
  Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY inputChanged)
  Q_PROPERTY(double width READ width WRITE setWidth NOTIFY inputChanged)
  Q_PROPERTY(QString highlightQuery READ highlightQuery WRITE setHighlightQuery NOTIFY inputChanged)
  Q_PROPERTY(double lineHeight READ lineHeight WRITE setLineHeight NOTIFY inputChanged)
  Q_PROPERTY(int maxLines READ maxLines WRITE setMaxLines NOTIFY inputChanged)
  Q_PROPERTY(bool overflows READ overflows NOTIFY inputChanged)
  Q_PROPERTY(int clampEnd READ clampEnd NOTIFY inputChanged)

 public:
  explicit MemoTextMeasure(QObject* parent = nullptr) : QObject(parent) {}
  const QString& text() const { return text_; }
  void setText(const QString& text);
  const QFont& font() const { return font_; }
  void setFont(const QFont& font);
  double width() const { return width_; }
  void setWidth(double width);
  const QString& highlightQuery() const { return query_; }
  void setHighlightQuery(const QString& query);
  double lineHeight() const { return lineHeight_; }
  void setLineHeight(double lineHeight);
  int maxLines() const { return maxLines_; }
  void setMaxLines(int maxLines);
  bool overflows() const;
  int clampEnd() const;

 signals:
  void inputChanged();

 private:
  template <class T>
  void change(T& field, const T& value);

  QString text_;
  QFont font_;
  double width_ = 0;
  QString query_;
  double lineHeight_ = 0;
  int maxLines_ = 0;
  mutable std::optional<bool> overflows_;
  mutable std::optional<int> clampEnd_;
};

}  // namespace velmor::app
