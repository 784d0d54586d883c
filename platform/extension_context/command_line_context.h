#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "extension_context/extension_context.h"

namespace velmor::platform {

// What the command line of velmor-share asks to share.
struct ShareArguments {
  // One source of an attachment, in command-line order.
  struct Source {
    enum class Kind { Text, Url, StandardInput, Clipboard, Selection };
    Kind kind;
    QString value;  // the text or URL for Text and Url
  };

  std::optional<QString> title;
  std::optional<QString> text;
  std::vector<Source> sources;
  bool help = false;
  QString usageError;  // set when the command line is not understood

  // --title T, --text T, --url U (also --opt=value), positional items (an
  // absolute URL becomes a URL; the others form one plain text, joined by
  // spaces, at the place of the first), "-" for standard
  // input, --clipboard, --selection, -h/--help, and "--" ending the options.
  // Standard input is also read, without "-", when `readStdinImplicitly`
  // (a pipe or a file on standard input).
  static ShareArguments parse(const QStringList& arguments, bool readStdinImplicitly);

  // True for a text that is one absolute URL with a scheme and an authority
  // ("https://…") or a scheme that needs none ("mailto:…").
  static bool isAbsoluteUrl(const QString& text);

  static QString usage();
};

// The request of velmor-share: items built from its arguments; standard
// input is read without blocking the event loop (bytes that are not UTF-8
// fail its load with a message naming the first bad byte, and so does more
// than `maxTextBytes`, read no further; its text loads as those UTF-8 bytes,
// a QByteArray); the clipboard and the X11 selection are read when their
// attachment loads. The request's end is handed to the callbacks (the
// program's exit).
class CommandLineExtensionContext : public ExtensionContext {
 public:
  struct Ends {
    std::function<void()> completed;
    std::function<void(const ExtensionError&)> cancelled;
  };

  CommandLineExtensionContext(const ShareArguments& arguments, Ends ends, std::int64_t maxTextBytes, int stdinFd = 0);

  std::vector<ExtensionItem> inputItems() const override { return items_; }
  void completeRequest() override;
  void cancelRequest(const ExtensionError& error) override;

  // Whether standard input should be read without "-": a pipe or a file.
  static bool stdinIsPipeOrFile(int fd = 0);

 private:
  std::vector<ExtensionItem> items_;
  Ends ends_;
  bool ended_ = false;
};

}  // namespace velmor::platform
