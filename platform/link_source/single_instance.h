#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace velmor::platform {

class StandardDirs;

// One running host per user. The first process listens on a local socket in
// the private temporary folder; a later one connects, sends its request, waits
// for the answer and exits, and the first receives the request as a signal.
// A socket whose process does not answer is taken over.
class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // The request of a process started to write a new dot.
  static inline const QString kNewDotRequest = QStringLiteral("--new-dot");
  // The longest single argument Linux hands a program (MAX_ARG_STRLEN, 32
  // pages of 4 KiB, its terminating NUL included).
  static constexpr qint64 kMaxArgumentBytes = 128 * 1024;
  // Longest request accepted, a longer one is dropped: any one argument, as
  // the UTF-8 of its decoded text (a byte that is not UTF-8 reads as U+FFFD,
  // three bytes), so every request a start can receive is handed over.
  static constexpr qint64 kMaxRequestBytes = 3 * kMaxArgumentBytes;
  // What the running process answers once it has a request.
  static constexpr char kAck = '\x06';

  // "<private temporary folder>/host" ($XDG_RUNTIME_DIR/velmor/host, else
  // /tmp/velmor-<uid>/host); the folder is created and checked on the way.
  static QString defaultSocketPath(const StandardDirs& dirs);

  explicit SingleInstance(QString socketPath, QObject* parent = nullptr);
  ~SingleInstance() override;

  enum class Role { Primary, Secondary };

  // Hands `request` (a URL, kNewDotRequest, or empty to bring the running
  // window forward) to the running process and answers Secondary; or, when
  // none runs, starts listening and answers Primary. A socket file left by a
  // process that died is replaced. Raises std::runtime_error when neither works.
  Role start(const QString& request);

  // Stops listening and removes the socket file: a process that is ending
  // takes no more requests, and the next start shows its own window.
  void stop();

  bool isPrimary() const { return server_ != nullptr; }
  const QString& socketPath() const { return path_; }

 signals:
  // A later process handed over its request (already decoded from UTF-8).
  void requestReceived(const QString& request);

 private:
  bool handOver(const QString& request);
  void listen();
  void accept();

  QString path_;
  QLocalServer* server_ = nullptr;
};

}  // namespace velmor::platform
