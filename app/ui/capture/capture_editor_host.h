#pragma once

#include <QString>

namespace velmor::app {

// What the parts of the sheet (dictation, automatic paste, draft keeping)
// see of the sheet: its editor text and whether it is still shown.
class CaptureEditorHost {
 public:
  virtual ~CaptureEditorHost() = default;
  virtual const QString& editorText() const = 0;
  // Puts `text` into the editor with the caret at `caret`.
  virtual void replaceEditorText(const QString& text, int caret) = 0;
  virtual bool sheetShown() const = 0;
  // Gives the editor the keyboard focus.
  virtual void focusEditor() = 0;
  // A part's own state changed (the view redraws).
  virtual void partChanged() = 0;
};

}  // namespace velmor::app
