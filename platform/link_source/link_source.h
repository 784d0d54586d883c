#pragma once

#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

namespace velmor::platform {

class HandOverQueue;

// Links that ask the app to do something: the one the app was launched with
// and those that arrive while it runs. The host fills it; tests use it as is.
//
// With a hand-over queue, the requests later starts handed over are kept
// until the app is done with each: they wait for a receiver (none listens
// while the onboarding or the fallback screen shows), reach it oldest first,
// also those kept by a process before this one, and each is removed once the
// receiver settles it.
class LinkSource : public QObject {
  Q_OBJECT

 public:
  explicit LinkSource(std::optional<QString> initialLink = std::nullopt, HandOverQueue* queue = nullptr,
                      QObject* parent = nullptr);

  // The link the app was launched with, or nullopt.
  std::optional<QString> initialLink() const { return initialLink_; }

  // Hands over a link that arrived while the app runs (emits linkReceived).
  void receive(const QString& url);

  // The receiver is ready: every kept request not yet handed to it comes now
  // (requestKept, oldest first), and each later one as it is taken.
  void listen();
  // A request was taken into the queue under `name`.
  void taken(const QString& name);
  // The receiver is done with the request `name`: it leaves the queue. A
  // process that is ending settles nothing (its sheets went with it), so what
  // it had not finished comes back at the next start.
  void settle(const QString& name);
  void stopSettling() { settling_ = false; }

 signals:
  void linkReceived(const QString& url);
  // A kept request (a URL, or "--new-dot") for the receiver; settle it by name.
  void requestKept(const QString& name, const QString& request);

 private:
  void handOut();

  std::optional<QString> initialLink_;
  HandOverQueue* queue_;
  bool listening_ = false;
  bool settling_ = true;
  QSet<QString> handedOut_;
};

}  // namespace velmor::platform
