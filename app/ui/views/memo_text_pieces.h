#pragma once

#include <QAbstractListModel>
#include <QString>

#include <QtQml/qqmlregistration.h>
#include <utility>
#include <vector>

namespace velmor::app {

// A long dot's text cut into pieces short enough to lay out at once.
class MemoTextPieces {
 public:
  MemoTextPieces() = delete;
  static constexpr int kPieceLength = 4096;

  // The ranges [start, end) of the pieces, in UTF-16 code units; a text of
  // at most kPieceLength is one piece. A piece ends before the last line
  // break within its length (the break is in no piece: the next piece begins
  // the next line), else after its last white space, else at its length,
  // never inside a surrogate pair.
  static std::vector<std::pair<int, int>> split(const QString& text);
};

// For QML: the pieces of `text` shown so far, one row each (role `piece`).
// While `active` the first piece is shown, and showMore adds the next;
// a new text starts over.
class MemoTextPieceModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
  Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
  // Whether the text is longer than one piece.
  Q_PROPERTY(bool split READ isSplit NOTIFY textChanged)

 public:
  explicit MemoTextPieceModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  const QString& text() const { return text_; }
  void setText(const QString& text);
  bool active() const { return active_; }
  void setActive(bool active);
  bool isSplit() const { return text_.size() > MemoTextPieces::kPieceLength; }

  // Shows the next piece; false when all are shown (or none may be).
  Q_INVOKABLE bool showMore();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void textChanged();
  void activeChanged();

 private:
  void restart();

  QString text_;
  bool active_ = true;
  std::vector<std::pair<int, int>> pieces_;  // made on the first showMore
  bool cut_ = false;
  int shown_ = 0;
};

}  // namespace velmor::app
