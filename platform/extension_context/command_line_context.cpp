/*
 * Turns velmor-share's command line into at most one extension item and ends its request once.
 * ShareArguments::parse walks the arguments into ordered sources, folding the words that are not
 * links into a single text. The context's constructor maps each source to one attachment provider:
 * a fixed value, a standard-input reader or a clipboard reader. Standard input and the clipboard
 * are read only when their attachment's load is asked for. completeRequest and cancelRequest share
 * one ended flag, so only the first of them reaches a callback.
 */
#include "extension_context/command_line_context.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/unicode_text.h"

namespace velmor::platform {

namespace {

// Reads a file descriptor to its end on the event loop: regular files at
// once (they never block), anything else (a pipe, a terminal) through a
// socket notifier on a non-blocking descriptor, so the window stays live.
// More than `maxBytes` fails the load, as do bytes that are not UTF-8.
class StdinItemProvider : public ItemProvider {
 public:
  // The provider never closes `fd`; its destructor only deletes a notifier still pending.
  StdinItemProvider(int fd, std::int64_t maxBytes) : fd_(fd), maxBytes_(maxBytes) {}
  ~StdinItemProvider() override { delete notifier_; }

  bool hasItem(ItemType type) const override { return type == ItemType::PlainText; }

  void loadItem(ItemType type, Completion done) override {
    // done_ stays non-empty after finish (it becomes a no-op), so a load that already completed
    // also makes any later load fail here.
    if (type != ItemType::PlainText || done_) {
      done({}, LoadError::failed(QStringLiteral("Standard input holds plain text only, read once.")));
      return;
    }
    done_ = std::move(done);
    struct stat st {};
    // A regular file is read in one queued call: its reads end with 0 at end of file, never with
    // EAGAIN.
    if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) {
      // Delivered on the event loop like every other load.
      QMetaObject::invokeMethod(
          QCoreApplication::instance(), [this] { readAvailable(); }, Qt::QueuedConnection);
      return;
    }
    const int flags = ::fcntl(fd_, F_GETFL);
    // Without O_NONBLOCK, draining a pipe would block the event loop in read(); if F_GETFL fails
    // the descriptor stays as it was.
    if (flags >= 0) ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read);
    // The connection goes with notifier_, which finish or the destructor deletes.
    QObject::connect(notifier_, &QSocketNotifier::activated, [this] { readAvailable(); });
  }

 private:
  void readAvailable() {
    char buffer[65536];
    // Reads until the descriptor has nothing more to give right now, not just one chunk per
    // notification.
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n > 0) {
        bytes_.append(buffer, n);
        // A longer text is refused, not held (/dev/zero never ends).
        if (bytes_.size() > maxBytes_) {
          bytes_.clear();
          finish(LoadError::tooLarge(maxBytes_));
          return;
        }
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      // The pipe is drained but still open: the notifier calls again when more arrives.
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;  // more later
      // n == 0 is the end of the stream and completes without error; any other error is reported
      // with the system's message.
      finish(n < 0 ? std::optional(LoadError::failed(QString::fromLocal8Bit(strerror(errno)))) : std::nullopt);
      return;
    }
  }

  void finish(const std::optional<LoadError>& error) {
    if (notifier_) {
      notifier_->setEnabled(false);
      // deleteLater, since finish may run inside the notifier's own activated signal.
      notifier_->deleteLater();
      notifier_ = nullptr;
    }
    if (!done_) return;
    auto done = std::move(done_);
    // The no-op keeps done_ set, which keeps loadItem's read-once check working.
    done_ = [](const QVariant&, const std::optional<LoadError>&) {};
    const std::string_view bytes(bytes_.constData(), static_cast<std::size_t>(bytes_.size()));
    // The bytes are checked only when reading succeeded; a failed read reports its error with an
    // empty value.
    if (const auto bad = error ? std::nullopt : firstInvalidUtf8(bytes)) {
      // Refused, never decoded with replacement characters.
      done({}, LoadError::invalidUtf8(bytes, *bad));
    } else {
      // Handed on as read: the window takes UTF-8 (megabytes need no trip
      // through UTF-16).
      done(error ? QVariant() : QVariant(bytes_), error);
    }
    // The delivered QVariant keeps its own QByteArray, so clearing bytes_ leaves it intact.
    bytes_.clear();
  }

  int fd_;
  std::int64_t maxBytes_;
  QSocketNotifier* notifier_ = nullptr;
  QByteArray bytes_;
  Completion done_;
};

// The clipboard or the X11 selection, read when the load is asked for.
class ClipboardItemProvider : public ItemProvider {
 public:
  explicit ClipboardItemProvider(QClipboard::Mode mode) : mode_(mode) {}

  bool hasItem(ItemType type) const override { return type == ItemType::PlainText; }

  void loadItem(ItemType type, Completion done) override {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // A plain QCoreApplication has no clipboard, so the cast fails and the load is refused.
    if (type != ItemType::PlainText || !app) {
      done({}, LoadError::failed(QStringLiteral("No clipboard.")));
      return;
    }
    const QClipboard::Mode mode = mode_;
    // Queued on the application, so the clipboard's text is taken on the event loop when the load
    // is asked for.
    QMetaObject::invokeMethod(
        app,
        [mode, done = std::move(done)] {
          QClipboard* clipboard = QGuiApplication::clipboard();
          if (mode == QClipboard::Selection && !clipboard->supportsSelection()) {
            done({}, LoadError::failed(QStringLiteral("This desktop has no selection.")));
            return;
          }
          const QString text = clipboard->text(mode);
          // A link on the clipboard is shared as a link.
          if (ShareArguments::isAbsoluteUrl(text.trimmed())) {
            done(QUrl(text.trimmed()), std::nullopt);
          } else {
            done(text, std::nullopt);
          }
        },
        Qt::QueuedConnection);
  }

 private:
  QClipboard::Mode mode_;
};

// A URL attachment whose value is read as a link; a text it holds that is
// not a URL is still taken as a link.
std::shared_ptr<ItemProvider> urlProvider(const QString& value) {
  const QUrl url(value, QUrl::StrictMode);
  // A value that is invalid or relative in strict mode is kept as its raw string, still typed as a
  // URL.
  if (url.isValid() && !url.isRelative()) {
    return std::make_shared<ValueItemProvider>(ItemType::Url, url);
  }
  return std::make_shared<ValueItemProvider>(ItemType::Url, value);
}

}  // namespace

bool ShareArguments::isAbsoluteUrl(const QString& text) {
  static const QRegularExpression shape(
      QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]*:(//[^\\s/?#]+[^\\s]*|[^\\s/][^\\s]*)$"));
  const auto match = shape.match(text);
  if (!match.hasMatch()) return false;
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid() || url.isRelative()) return false;
  if (!url.host().isEmpty()) return true;
  // Schemes whose addresses have no authority.
  static const QStringList opaque = {QStringLiteral("mailto"), QStringLiteral("tel"),    QStringLiteral("sms"),
                                     QStringLiteral("urn"),    QStringLiteral("magnet"), QStringLiteral("geo")};
  // "mailto:a@b" passes the shape with an empty host and is accepted through this list.
  return opaque.contains(url.scheme().toLower());
}

ShareArguments ShareArguments::parse(const QStringList& arguments, bool readStdinImplicitly) {
  ShareArguments out;
  bool optionsEnded = false;
  bool stdinNamed = false;
  // The words that are not links are one text, joined by spaces, where the
  // first of them stands (an unquoted sentence is one text).
  std::optional<std::size_t> words;
  auto positional = [&](const QString& value) {
    if (value == QLatin1String("-")) {
      if (!stdinNamed) out.sources.push_back({Source::Kind::StandardInput, {}});
      stdinNamed = true;
    } else if (isAbsoluteUrl(value)) {
      out.sources.push_back({Source::Kind::Url, value});
    } else if (words) {
      out.sources[*words].value += QLatin1Char(' ') + value;
    } else {
      words = out.sources.size();
      out.sources.push_back({Source::Kind::Text, value});
    }
  };
  // Index 0, the program's name, is skipped.
  for (int i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    // After "--", every argument, "-x" included, is positional; a lone "-" always is.
    if (optionsEnded || !a.startsWith(QLatin1Char('-')) || a == QLatin1String("-")) {
      positional(a);
      continue;
    }
    if (a == QLatin1String("--")) {
      optionsEnded = true;
      continue;
    }
    QString name = a;
    std::optional<QString> inlineValue;
    // Only long options are split at "=": "--title=x" gives "--title" and "x", while "--=x" (eq is
    // 2) and "-h=1" stay whole and end as unknown options.
    if (const int eq = a.indexOf(QLatin1Char('=')); a.startsWith(QLatin1String("--")) && eq > 2) {
      name = a.left(eq);
      inlineValue = a.mid(eq + 1);
    }
    auto value = [&]() -> std::optional<QString> {
      if (inlineValue) return inlineValue;
      // Consumes the next argument whatever it is: "--title --url" sets the title to "--url".
      if (i + 1 < arguments.size()) return arguments[++i];
      out.usageError = QStringLiteral("%1 needs a value").arg(name);
      return std::nullopt;
    };
    auto flag = [&]() {
      if (inlineValue) out.usageError = QStringLiteral("%1 takes no value").arg(name);
      return !inlineValue;
    };
    if (name == QLatin1String("--title") || name == QLatin1String("--text")) {
      auto& slot = name == QLatin1String("--title") ? out.title : out.text;
      // A repeated --title or --text stops parsing at once.
      if (slot) {
        out.usageError = QStringLiteral("%1 given twice").arg(name);
        return out;
      }
      // If the value is missing, the slot stays empty and usageError ends the parse below.
      slot = value();
    } else if (name == QLatin1String("--url")) {
      if (auto v = value()) out.sources.push_back({Source::Kind::Url, *v});
    } else if (name == QLatin1String("--clipboard")) {
      if (flag()) out.sources.push_back({Source::Kind::Clipboard, {}});
    } else if (name == QLatin1String("--selection")) {
      if (flag()) out.sources.push_back({Source::Kind::Selection, {}});
    } else if (name == QLatin1String("-h") || name == QLatin1String("--help")) {
      // Help does not stop the parse, so a later usage error is still reported.
      out.help = true;
    } else {
      out.usageError = QStringLiteral("unknown option %1").arg(a);
    }
    if (!out.usageError.isEmpty()) return out;
  }
  // Implicit standard input comes after every named source.
  if (readStdinImplicitly && !stdinNamed) {
    out.sources.push_back({Source::Kind::StandardInput, {}});
  }
  return out;
}

QString ShareArguments::usage() {
  return QStringLiteral(
      "Usage: velmor-share [--title T] [--text T] [--url U] [--clipboard] [--selection] [--] "
      "[ITEM…] [-]\n"
      "Drops what is shared into velmor's inbox after you confirm it in a small window.\n"
      "  ITEM         an absolute URL is shared as a link; the other items are one text, joined by spaces\n"
      "  -            read text from standard input (also read when it is a pipe or a file)\n"
      "  --clipboard  share the clipboard's text\n"
      "  --selection  share the selected text (X11 primary selection)\n"
      "Exit status: 0 saved, 1 cancelled, 2 usage error.\n");
}

CommandLineExtensionContext::CommandLineExtensionContext(const ShareArguments& arguments, Ends ends,
                                                         std::int64_t maxTextBytes, int stdinFd)
    : ends_(std::move(ends)) {
  ExtensionItem item;
  if (arguments.title) item.attributedTitle = *arguments.title;
  if (arguments.text) item.attributedContentText = *arguments.text;
  using Kind = ShareArguments::Source::Kind;
  for (const auto& source : arguments.sources) {
    switch (source.kind) {
      case Kind::Text:
        item.attachments.push_back(std::make_shared<ValueItemProvider>(ItemType::PlainText, source.value));
        break;
      case Kind::Url:
        item.attachments.push_back(urlProvider(source.value));
        break;
      case Kind::StandardInput:
        item.attachments.push_back(std::make_shared<StdinItemProvider>(stdinFd, maxTextBytes));
        break;
      case Kind::Clipboard:
        item.attachments.push_back(std::make_shared<ClipboardItemProvider>(QClipboard::Clipboard));
        break;
      case Kind::Selection:
        item.attachments.push_back(std::make_shared<ClipboardItemProvider>(QClipboard::Selection));
        break;
    }
  }
  // An empty command line gives no input items at all.
  if (arguments.title || arguments.text || !item.attachments.empty()) {
    items_.push_back(std::move(item));
  }
}

void CommandLineExtensionContext::completeRequest() {
  // Both ends share ended_: after the first, complete and cancel are ignored, and a missing
  // callback is skipped.
  if (ended_) return;
  ended_ = true;
  if (ends_.completed) ends_.completed();
}

void CommandLineExtensionContext::cancelRequest(const ExtensionError& error) {
  if (ended_) return;
  ended_ = true;
  if (ends_.cancelled) ends_.cancelled(error);
}

bool CommandLineExtensionContext::stdinIsPipeOrFile(int fd) {
  // A terminal is left alone so that an interactive run does not wait for typing; sockets, other
  // devices and a failing fstat also give false.
  if (::isatty(fd)) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  return S_ISFIFO(st.st_mode) || S_ISREG(st.st_mode);
}

}  // namespace velmor::platform
