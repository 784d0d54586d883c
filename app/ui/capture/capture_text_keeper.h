#pragma once

#include <QString>

#include <string>

namespace velmor::app {

// Keeps the text of an open sheet for a new dot outside the process, for a
// sheet whose text is not the stored draft's (a shared text, kept with its
// request until its sheet is done), so that a quit or a kill brings the
// sheet back once with what the user had typed: never the opener's text
// alone, never a second copy. The sheet calls it as it calls the draft:
// 250 ms after the last change and when the app quits, and before each
// step that makes the text another copy's (a dot, the draft), so that a
// kill between that step and the end of the sheet is told apart later.
// Failures are the keeper's own: it prints them and never fails the sheet.
class CaptureTextKeeper {
 public:
  virtual ~CaptureTextKeeper() = default;
  // The sheet's text now (possibly empty).
  virtual void keep(const QString& text) = 0;
  // The text is about to be stored as the new dot `id`.
  virtual void saving(const QString& text, const std::string& id) = 0;
  // The text is about to be kept as the draft ("Keep Draft").
  virtual void drafting(const QString& text) = 0;
};

}  // namespace velmor::app
