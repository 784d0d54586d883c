#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QUrl>
#include <QVariantList>

#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

#include "ui/views/memo_text_piece_layout.h"
#include "ui/views/memo_text_piece_map.h"

namespace velmor::app {

// For QML (PiecewiseMemoText): a long dot's whole text, laid out piece by
// piece (MemoTextPieceMap) in `view`, an item as high as contentHeight; the
// rows are the pieces near what the window shows of it, each with its line
// (pieceY), height, width, rich text and where its links' underlines lie. follow(), called every frame, lays out and
// shows what scrolling brought near, and keeps what is shown in its place on
// the screen when a stretch above or below it had to be moved.
class MemoTextPieceModel : public QAbstractListModel, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_ELEMENT
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
  // Whether the text takes more than one piece.
  Q_PROPERTY(bool split READ isSplit NOTIFY textChanged)
  // Inactive: nothing is laid out (no height, no rows).
  Q_PROPERTY(bool active READ active WRITE setActive NOTIFY inputChanged)
  Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY inputChanged)
  Q_PROPERTY(double lineHeight READ lineHeight WRITE setLineHeight NOTIFY inputChanged)
  Q_PROPERTY(double width READ width WRITE setWidth NOTIFY inputChanged)
  Q_PROPERTY(QString highlightQuery READ highlightQuery WRITE setHighlightQuery NOTIFY inputChanged)
  Q_PROPERTY(QColor accentColor READ accentColor WRITE setAccentColor NOTIFY inputChanged)
  Q_PROPERTY(QColor inkColor READ inkColor WRITE setInkColor NOTIFY inputChanged)
  Q_PROPERTY(bool tagsTappable MEMBER tagsTappable_ NOTIFY inputChanged)
  Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY inputChanged)
  Q_PROPERTY(double contentHeight READ contentHeight NOTIFY contentHeightChanged)
  // The colour of the links' underlines.
  Q_PROPERTY(QColor underlineColor READ underlineColor NOTIFY inputChanged)

 public:
  // Pieces laid out in one frame at most.
  static constexpr int kBudget = 12;

  // A piece's width is the one it was laid out at: a new width makes new
  // rows, and the rows it replaces are not laid out at it on the way.
  enum Role { PieceY = Qt::UserRole, PieceHeight, PieceWidth, RichText, Underlines, PieceStart };

  explicit MemoTextPieceModel(QObject* parent = nullptr);
  ~MemoTextPieceModel() override;

  void classBegin() override { building_ = true; }
  void componentComplete() override;

  const QString& text() const { return text_; }
  void setText(const QString& text);
  bool isSplit() const { return split_; }
  bool active() const { return active_; }
  void setActive(bool active);
  const QFont& font() const { return font_; }
  void setFont(const QFont& font);
  double lineHeight() const { return lineHeight_; }
  void setLineHeight(double lineHeight);
  double width() const { return width_; }
  void setWidth(double width);
  const QString& highlightQuery() const { return query_; }
  void setHighlightQuery(const QString& query);
  QColor accentColor() const { return accent_; }
  void setAccentColor(const QColor& color);
  QColor inkColor() const { return ink_; }
  void setInkColor(const QColor& color);
  QQuickItem* view() const { return view_; }
  void setView(QQuickItem* view);
  double contentHeight() const;
  QColor underlineColor() const;

  // Lays out and shows what the window shows of `view` and a window's
  // height around it.
  Q_INVOKABLE void follow();
  // A link or tag of a piece was tapped ("link:N" / "tag:N", N its start in
  // the text): a tag reports its key through tagTapped (when tags are
  // tappable), a link opens in the browser.
  Q_INVOKABLE void activate(const QString& href);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void textChanged();
  void inputChanged();
  void contentHeightChanged();
  void tagTapped(const QString& key);
  void linkOpened(const QUrl& url);

 private:
  struct Row {
    MemoTextPieceMap::Placed piece;
    QString richText;
    QVariantList underlines;  // of rect
    std::vector<RichToken> tokens;
  };

  // Lays the text out again (a new text, width, font or query), now or on
  // the next frame (see there); the text shown at the top of the screen
  // stays there unless the text itself is new.
  void relayout(bool keepPlace);
  // Lays out and follows; layOut() without following: the start, the rest
  // estimated, or (keepPlace) the place at the top of the screen.
  void rebuild(bool keepPlace);
  void layOut(bool keepPlace);
  // Where line `line` begins in the text (-1: not laid out), and the line
  // of text position `pos` in the piece at `index`.
  int positionOfLine(qint64 line) const;
  qint64 lineOfPosition(int index, int pos) const;
  // Makes the rows the pieces that lines [from, to) hold, keeping those
  // within [keepFrom, keepTo) that are still laid out as they were.
  void syncRows(qint64 from, qint64 to, qint64 keepFrom, qint64 keepTo);
  Row makeRow(const MemoTextPieceMap::Placed& piece) const;
  void rebuildRichText();
  // Moves the flickable so that what stood at `before` (its y in the
  // flickable) stands there again, now at line `line` of the text.
  void keepInPlace(QQuickItem* flick, double before, qint64 line);
  void publishHeight();
  // The view was shown or put into a window: a new text waiting for that
  // takes its height now.
  void layOutWhenShown();

  bool building_ = false;
  QString text_;
  bool split_ = false;
  bool active_ = true;
  QFont font_;
  double lineHeight_ = 0;
  double width_ = 0;
  QString query_;
  QColor accent_;
  QColor ink_;
  bool tagsTappable_ = true;
  QPointer<QQuickItem> view_;

  std::unique_ptr<MemoTextPieceLayout> layout_;
  std::unique_ptr<MemoTextPieceMap> map_;
  std::vector<Row> rows_;
  double publishedHeight_ = 0;
  // The first line on screen at the last follow() (-1: none), and the line
  // height it was shown at.
  qint64 shownTop_ = -1;
  double shownLineHeight_ = 0;
  // An input changed while the text was out of sight: it is laid out again
  // when shown, keeping the reader's place unless the text is new.
  bool dirty_ = false;
  bool keepsPlace_ = false;
};

}  // namespace velmor::app
