#pragma once

#include <QString>

namespace velmor::platform {

// The system clipboard as the app sees it: its text and a change count that
// differs whenever the content differs. The count is derived from the content
// rather than counted, so it is the same after a restart and a restart
// neither hides nor repeats a paste.
class Clipboard {
 public:
  virtual ~Clipboard() = default;

  // The plain text on the clipboard; empty when it holds none.
  virtual QString text() const = 0;
  // Whether the clipboard holds text, where that can be asked without
  // reading it; by default it reads the text.
  virtual bool hasText() const { return !text().isEmpty(); }
  virtual void setText(const QString& text) = 0;
  // A non-negative number that changes with the clipboard's content.
  virtual qint64 changeCount() const = 0;
};

}  // namespace velmor::platform
