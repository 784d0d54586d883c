#pragma once

#include "clipboard/clipboard.h"

namespace velmor::platform {

// A clipboard in memory for tests: every setText counts one change.
class FakeClipboard : public Clipboard {
 public:
  QString text() const override { return text_; }
  void setText(const QString& text) override {
    text_ = text;
    ++count_;
  }
  qint64 changeCount() const override { return count_; }

  // Another program changed the clipboard.
  void setChangeCount(qint64 count) { count_ = count; }

 private:
  QString text_;
  qint64 count_ = 0;
};

}  // namespace velmor::platform
