#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "connect/tag_input.h"

class QSyntaxHighlighter;

namespace velmor::app {

// One piece of an editor's text as it is painted: tags coloured, the input
// method's composing text underlined.
struct TagTextRun {
  int start = 0;
  int end = 0;
  bool tag = false;
  bool underline = false;
  friend bool operator==(const TagTextRun&, const TagTextRun&) = default;
};

// The controller of one app editor (a QML TextEdit or TextArea): it colours
// the tags of the editor's document and gives the editor's value as the tag
// code reads it.
//
// A Qt editor keeps the input method's composing text out of `text` (it is
// the pre-edit). Tag suggestions must see it, or pinyin typed for a Chinese
// tag would find nothing until the word is committed, so the value holds the
// text with the pre-edit inserted at the caret and the composing range set.
class TagHighlightingController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* editor READ editor WRITE setEditor NOTIFY editorChanged)
  Q_PROPERTY(QColor tagColor READ tagColor WRITE setTagColor NOTIFY tagStyleChanged)
  Q_PROPERTY(int tagWeight READ tagWeight WRITE setTagWeight NOTIFY tagStyleChanged)
  // The distance of the editor's lines in pixels (0: the font's own); a Qt
  // editor has no line height of its own, so every block of its document
  // gets it.
  Q_PROPERTY(qreal lineHeight READ lineHeight WRITE setLineHeight NOTIFY tagStyleChanged)
  // The editor's text with the pre-edit at the caret.
  Q_PROPERTY(QString text READ text NOTIFY valueChanged)
  Q_PROPERTY(bool composing READ composing NOTIFY valueChanged)
  // A tag word is being typed at the caret (the capture sheet colours its tag button).
  Q_PROPERTY(bool hasActiveQuery READ hasActiveQuery NOTIFY valueChanged)

 public:
  explicit TagHighlightingController(QObject* parent = nullptr);
  ~TagHighlightingController() override;

  QQuickItem* editor() const { return editor_; }
  void setEditor(QQuickItem* editor);
  QColor tagColor() const { return tagColor_; }
  void setTagColor(const QColor& color);
  int tagWeight() const { return tagWeight_; }
  void setTagWeight(int weight);
  qreal lineHeight() const { return lineHeight_; }
  void setLineHeight(qreal pixels);

  const connect::EditorValue& value() const { return value_; }
  QString text() const;
  bool composing() const { return value_.hasComposing(); }
  bool hasActiveQuery() const { return connect::TagInput::activeQuery(value_).has_value(); }

  // Replaces the tag word at the caret by `tag`. The query is found again on
  // the current value: a strip built for an older text never splices into the
  // wrong place. The input method's composing text is committed first, and
  // the editor changes through insert/remove, so undo keeps working. False
  // when there is no tag word at the caret (nothing changes).
  Q_INVOKABLE bool applyTag(const QString& tag);

  // Makes the editor hold `value` with as small an edit as possible (one
  // removal and one insertion), then places the caret.
  bool setValue(const connect::EditorValue& value);

  // The value of a Qt editor as defined above; a plain value without an editor.
  static connect::EditorValue editorValueOf(const QQuickItem* editor);

  // The painted pieces of `text`: cut at every tag's start and end and, with
  // `withComposing` and a non-empty composing range, at its ends too.
  static std::vector<TagTextRun> buildRuns(const std::u16string& text, int composingStart, int composingEnd,
                                           bool withComposing);

 public slots:
  // Reads the editor again (every text, caret, selection or pre-edit change).
  void refresh();

 signals:
  void editorChanged();
  void tagStyleChanged();
  void valueChanged();

 private:
  void attachHighlighter();
  // Gives every block of the document the line height (once per block).
  void applyLineHeight();

  QPointer<QQuickItem> editor_;
  QPointer<QSyntaxHighlighter> highlighter_;
  QColor tagColor_ = QColor(0x21, 0x96, 0xF3);  // the toolkit's standard blue until an editor sets one
  int tagWeight_ = 500;
  qreal lineHeight_ = 0;
  bool applyingLineHeight_ = false;
  connect::EditorValue value_;
};

}  // namespace velmor::app
