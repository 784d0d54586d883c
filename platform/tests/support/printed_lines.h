#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

namespace velmor::testing {

// Collects the debug lines printed while it lives (one at a time).
class PrintedLines {
 public:
  PrintedLines() {
    lines_ = &lines;
    previous_ = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { lines_->push_back(text); });
  }
  ~PrintedLines() {
    qInstallMessageHandler(previous_);
    lines_ = nullptr;
  }
  PrintedLines(const PrintedLines&) = delete;
  PrintedLines& operator=(const PrintedLines&) = delete;

  std::vector<QString> lines;

 private:
  static inline std::vector<QString>* lines_ = nullptr;
  QtMessageHandler previous_;
};

}  // namespace velmor::testing
