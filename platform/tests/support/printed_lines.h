#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

namespace velmor::testing {

// Collects the debug lines printed while it lives (one at a time), as the
// default handler prints them ("velmor.home: setPinned failed"), and hands each
// on to the handler before it (which fails a test on a QML error).
class PrintedLines {
 public:
  PrintedLines() {
    lines_ = &lines;
    previous_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
      const bool named = context.category && qstrcmp(context.category, "default") != 0;
      lines_->push_back(named ? QString::fromUtf8(context.category) + QStringLiteral(": ") + text : text);
      if (previous_) previous_(type, context, text);
    });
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
  static inline QtMessageHandler previous_ = nullptr;
};

}  // namespace velmor::testing
