/*
 * Keeps a snapshot of one QML editor's text, selection and pre-edit, colours the tags in the
 * editor's document, and writes chosen tags back into the editor. setEditor connects the editor's
 * change signals to refresh(), which rebuilds the value and emits valueChanged only when it
 * differs. setEditor also attaches a highlighter that reads its colour and weight from this
 * controller and recolours when they change. applyTag refreshes, commits any pre-edit, finds the
 * query again on the fresh value and passes the result to setValue, which turns it into one
 * removal and one insertion.
 */
#include "ui/views/tag_highlighting_controller.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QQuickTextDocument>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

#include "connect/tags.h"
#include "kit/guard.h"
#include "log/log.h"

namespace velmor::app {

using connect::EditorValue;
using connect::TagInput;

namespace {

// Colours the tags of each block; a tag never spans a line break.
class TagHighlighter : public QSyntaxHighlighter {
 public:
  TagHighlighter(QTextDocument* document, TagHighlightingController* owner)
      : QSyntaxHighlighter(document), owner_(owner) {}

 protected:
  void highlightBlock(const QString& text) override {
    kit::guarded("TagHighlightingController", "highlight", [&] {
      QTextCharFormat format;
      format.setForeground(owner_->tagColor());
      format.setFontWeight(owner_->tagWeight());
      // Composing is off here, so the only cuts are at tags, and the offsets are relative to this
      // block's text, as setFormat expects.
      for (const TagTextRun& run : TagHighlightingController::buildRuns(text.toStdU16String(), -1, -1, false)) {
        if (run.tag) setFormat(run.start, run.end - run.start, format);
      }
    });
  }

 private:
  TagHighlightingController* owner_;
};

// A property that is missing or not convertible to int gives the fallback instead of 0.
int intProperty(const QObject* o, const char* name, int fallback) {
  bool ok = false;
  const int v = o->property(name).toInt(&ok);
  return ok ? v : fallback;
}

}  // namespace

TagHighlightingController::TagHighlightingController(QObject* parent) : QObject(parent) {}

// highlighter_ is a QPointer, so if the document has already destroyed the highlighter this
// deletes null and does nothing.
TagHighlightingController::~TagHighlightingController() { delete highlighter_.data(); }

void TagHighlightingController::setEditor(QQuickItem* editor) {
  if (editor_ == editor) return;
  // Without this disconnect, a previous editor would keep calling refresh and overwrite value_
  // with its own text.
  if (editor_) disconnect(editor_, nullptr, this, nullptr);
  delete highlighter_.data();
  editor_ = editor;
  if (editor_) {
    // Every change of text, caret, selection or pre-edit rebuilds the value.
    for (const char* signal : {SIGNAL(textChanged()), SIGNAL(cursorPositionChanged()), SIGNAL(selectionStartChanged()),
                               SIGNAL(selectionEndChanged()), SIGNAL(preeditTextChanged())}) {
      connect(editor_, signal, this, SLOT(refresh()));
    }
    attachHighlighter();
  }
  // This also runs when the editor is cleared, so value_ becomes an empty EditorValue and
  // listeners see it.
  refresh();
  emit editorChanged();
}

void TagHighlightingController::attachHighlighter() {
  auto* document = editor_->property("textDocument").value<QQuickTextDocument*>();
  if (!document || !document->textDocument()) {
    qCDebug(velmor::log::category("TagHighlightingController")) << "the editor has no text document";
    return;
  }
  highlighter_ = new TagHighlighter(document->textDocument(), this);
  // New blocks (a typed line break, a replaced text) get the line height too.
  connect(document->textDocument(), &QTextDocument::contentsChanged, this, &TagHighlightingController::applyLineHeight);
  applyLineHeight();
}

void TagHighlightingController::setLineHeight(qreal pixels) {
  // Adding 1 to both sides lets qFuzzyCompare work near zero, where comparing directly against 0
  // never matches.
  if (qFuzzyCompare(pixels + 1, lineHeight_ + 1)) return;
  lineHeight_ = pixels;
  applyLineHeight();
  emit tagStyleChanged();
}

void TagHighlightingController::applyLineHeight() {
  // The flag stops recursion: merging a block format changes the document, which emits
  // contentsChanged and calls this method again.
  if (applyingLineHeight_ || !highlighter_ || lineHeight_ <= 0) return;
  QTextDocument* document = highlighter_->document();
  if (!document) return;
  applyingLineHeight_ = true;
  kit::guarded("TagHighlightingController", "line height", [&] {
    QTextCursor cursor(document);
    bool editing = false;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
      const QTextBlockFormat current = block.blockFormat();
      // Blocks that already have this fixed height are skipped, so a pass over an unchanged
      // document makes no edit and triggers no further contentsChanged.
      if (current.lineHeightType() == QTextBlockFormat::FixedHeight && qFuzzyCompare(current.lineHeight(), lineHeight_))
        continue;
      // Joined to the edit that made the block, so undo takes both back.
      if (!editing) cursor.joinPreviousEditBlock();
      editing = true;
      QTextBlockFormat format;
      format.setLineHeight(lineHeight_, QTextBlockFormat::FixedHeight);
      cursor.setPosition(block.position());
      cursor.mergeBlockFormat(format);
    }
    // The edit block is closed only if one was opened.
    if (editing) cursor.endEditBlock();
  });
  applyingLineHeight_ = false;
}

void TagHighlightingController::setTagColor(const QColor& color) {
  if (color == tagColor_) return;
  tagColor_ = color;
  // rehighlight runs highlightBlock over every block, so tags already shown take the new style.
  if (highlighter_) highlighter_->rehighlight();
  emit tagStyleChanged();
}

void TagHighlightingController::setTagWeight(int weight) {
  if (weight == tagWeight_) return;
  tagWeight_ = weight;
  if (highlighter_) highlighter_->rehighlight();
  emit tagStyleChanged();
}

QString TagHighlightingController::text() const { return QString::fromStdU16String(value_.text); }

EditorValue TagHighlightingController::editorValueOf(const QQuickItem* editor) {
  if (!editor) return {};
  EditorValue v;
  const QString text = editor->property("text").toString();
  const QString preedit = editor->property("preeditText").toString();
  const int length = static_cast<int>(text.size());
  // A missing caret falls back to the end of the text, and missing selection ends fall back to the
  // caret, which gives an empty selection.
  const int caret = std::clamp(intProperty(editor, "cursorPosition", length), 0, length);
  const int selStart = intProperty(editor, "selectionStart", caret);
  const int selEnd = intProperty(editor, "selectionEnd", caret);
  if (preedit.isEmpty()) {
    v.text = text.toStdU16String();
    v.selectionStart = selStart;
    v.selectionEnd = selEnd;
    return v;
  }
  // The pre-edit sits at the caret; the caret is taken at its end, where the
  // next committed character goes.
  const int composingEnd = caret + static_cast<int>(preedit.size());
  v.text = (text.left(caret) + preedit + text.mid(caret)).toStdU16String();
  v.selectionStart = composingEnd;
  v.selectionEnd = composingEnd;
  v.composingStart = caret;
  v.composingEnd = composingEnd;
  return v;
}

void TagHighlightingController::refresh() {
  kit::guarded("TagHighlightingController", "refresh", [&] {
    EditorValue next = editorValueOf(editor_);
    // Signals that leave text, selection and pre-edit unchanged emit nothing.
    if (next == value_) return;
    value_ = std::move(next);
    emit valueChanged();
  });
}

bool TagHighlightingController::applyTag(const QString& tag) {
  try {
    if (!editor_) return false;
    // Refreshing first makes the query check use the editor as it is now, not the last value the
    // signals left behind.
    refresh();
    if (!TagInput::activeQuery(value_)) return false;

    // Commit the composing text first, so the edit below works on the text
    // the query was found in and the input method does not re-insert it.
    const QString preedit = editor_->property("preeditText").toString();
    if (!preedit.isEmpty()) {
      QGuiApplication::inputMethod()->commit();
      // The check is repeated because the input method may not have taken the commit; the pre-edit
      // would then still be there.
      if (!editor_->property("preeditText").toString().isEmpty()) {
        // No input method took the commit (none is running): commit here.
        QInputMethodEvent commit;
        commit.setCommitString(editor_->property("preeditText").toString());
        QCoreApplication::sendEvent(editor_, &commit);
      }
      // The reset clears the input method's own composition so it is not carried over onto the
      // edited text.
      QGuiApplication::inputMethod()->reset();
    }
    // The former pre-edit is now committed text, so the query is found again with offsets that
    // match the editor.
    refresh();
    const std::optional<connect::TagQuery> query = TagInput::activeQuery(value_);
    if (!query) return false;
    const EditorValue next = TagInput::apply(value_, *query, tag.toStdU16String());
    return setValue(next);
  } catch (const std::exception& e) {
    // On failure the editor may already hold the committed pre-edit even though false is returned.
    qCDebug(velmor::log::category("TagHighlightingController")).noquote() << "applyTag failed:" << e.what();
    return false;
  }
}

bool TagHighlightingController::setValue(const EditorValue& target) {
  if (!editor_) return false;
  const QString current = editor_->property("text").toString();
  const QString wanted = QString::fromStdU16String(target.text);
  if (current != wanted) {
    const qsizetype limit = std::min(current.size(), wanted.size());
    qsizetype prefix = 0;
    while (prefix < limit && current[prefix] == wanted[prefix]) ++prefix;
    // Example: current "a #ch b" and wanted "a #china b" give prefix 5 and suffix 2. The suffix is
    // bounded by limit - prefix, so the two never overlap. removeEnd is 5, so nothing is removed,
    // and "ina" is inserted at 5.
    qsizetype suffix = 0;
    while (suffix < limit - prefix && current[current.size() - 1 - suffix] == wanted[wanted.size() - 1 - suffix]) {
      ++suffix;
    }
    const int removeEnd = static_cast<int>(current.size() - suffix);
    const QString inserted = wanted.mid(prefix, wanted.size() - suffix - prefix);
    // Through the editor's own edit calls: they go on its undo stack.
    if (removeEnd > prefix) {
      QMetaObject::invokeMethod(editor_, "remove", Q_ARG(int, static_cast<int>(prefix)), Q_ARG(int, removeEnd));
    }
    if (!inserted.isEmpty()) {
      QMetaObject::invokeMethod(editor_, "insert", Q_ARG(int, static_cast<int>(prefix)), Q_ARG(QString, inserted));
    }
  }
  // The length is read again after the edits, and the target offsets are clamped to it.
  const int length = static_cast<int>(editor_->property("text").toString().size());
  const int caret = std::clamp(target.selectionEnd, 0, length);
  const int anchor = std::clamp(target.selectionStart, 0, length);
  if (anchor == caret) {
    editor_->setProperty("cursorPosition", caret);
  } else {
    // select gets the anchor first and the caret second.
    QMetaObject::invokeMethod(editor_, "select", Q_ARG(int, anchor), Q_ARG(int, caret));
  }
  // Refreshing makes value_ match what the editor now holds.
  refresh();
  return true;
}

std::vector<TagTextRun> TagHighlightingController::buildRuns(const std::u16string& text, int composingStart,
                                                             int composingEnd, bool withComposing) {
  const int length = static_cast<int>(text.size());
  const std::vector<connect::TagMatch> matches = connect::Tags::parse(std::u16string_view(text));
  const bool underline = withComposing && composingStart >= 0 && composingEnd > composingStart;
  // With no tags and no underline the whole text is one plain run; empty text gives {0, 0}.
  if (matches.empty() && !underline) return {TagTextRun{0, length, false, false}};

  std::vector<int> cuts{0, length};
  for (const auto& m : matches) {
    cuts.push_back(m.start);
    cuts.push_back(m.end);
  }
  if (underline) {
    cuts.push_back(composingStart);
    cuts.push_back(composingEnd);
  }
  // Cuts outside the text are dropped, then the rest are sorted and deduplicated, and each
  // adjacent pair becomes a run. Example: "a #tag b" with a match at 2..6 gives cuts 0, 2, 6, 8,
  // so the tag run is 2..6.
  std::erase_if(cuts, [length](int c) { return c < 0 || c > length; });
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

  std::vector<TagTextRun> runs;
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    TagTextRun run{cuts[i], cuts[i + 1], false, false};
    // Every in-range match boundary is a cut, so a run never straddles one and testing its start
    // is enough.
    run.tag = std::any_of(matches.begin(), matches.end(),
                          [&](const connect::TagMatch& m) { return m.start <= run.start && run.start < m.end; });
    run.underline = underline && composingStart <= run.start && run.start < composingEnd;
    runs.push_back(run);
  }
  return runs;
}

}  // namespace velmor::app
