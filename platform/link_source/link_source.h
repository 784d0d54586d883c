#pragma once

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace velmor {
class OrderedWriter;
}

namespace velmor::platform {

class HandOverQueue;

// Links that ask the app to do something: the one the app was launched with
// and those that arrive while it runs. The host fills it; tests use it as is.
//
// With a hand-over queue, a request that holds text of the user's own (a
// shared text) is kept until the receiver is done with it: it waits for a
// receiver (none listens while the onboarding or the fallback screen shows),
// reaches it oldest first, also when kept by a process before this one, and
// is removed once the receiver settles it. Any other request (a new dot, a
// link to a dot) carries nothing of the user's: it is done with once it
// reaches the receiver, and dropped when none listens as it comes, so that
// it never acts at a later start.
class LinkSource : public QObject {
  Q_OBJECT

 public:
  // Whether a request holds text of the user's own. None: every request does.
  using HoldsUserText = std::function<bool(const QString& request)>;

  // Requests kept by processes before this one that hold nothing of the
  // user's are dropped here: none listened when they came.
  explicit LinkSource(std::optional<QString> initialLink = std::nullopt, HandOverQueue* queue = nullptr,
                      HoldsUserText holdsUserText = {}, QObject* parent = nullptr);
  // Writes out what is still behind (flushWrites).
  ~LinkSource() override;

  // The link the app was launched with, or nullopt.
  std::optional<QString> initialLink() const { return initialLink_; }

  // Hands over a link that arrived while the app runs (emits linkReceived).
  void receive(const QString& url);

  // The receiver is ready: every kept request not yet handed to it comes now
  // (requestKept, oldest first), and each later one as it is taken.
  void listen();
  // A request was taken into the queue under `name`.
  void taken(const QString& name);
  // The receiver is done with the request `name`: it leaves the queue (in
  // its turn after the notes on it, see keepNote). A process that is ending
  // settles nothing (its sheets went with it), so what it had not finished
  // comes back at the next start.
  void settle(const QString& name);
  void stopSettling() { settling_ = false; }

  // The receiver's note on a request it has not settled (what became of it
  // so far), kept with the request across starts. Also while the process
  // ends: what is written then comes back with the request.
  //
  // A note may hold a long text that the user is typing: it is made (`note`
  // runs) and written on a thread of its own, never the caller's, one write
  // after the other in the order handed over, and a newer note on a request
  // replaces one not yet begun; the request's settling goes the same way,
  // after its notes. A note that cannot be made or written is printed.
  void keepNote(const QString& name, std::function<std::string()> note);
  // The note last kept on a request, or none; raises when it cannot be read.
  std::optional<std::string> note(const QString& name);
  // Returns once every note and settling handed over is written (the
  // process quits).
  void flushWrites();

 signals:
  void linkReceived(const QString& url);
  // A kept request (a URL, or "--new-dot") for the receiver. One that holds
  // text of the user's is settled by the receiver, by name; any other is
  // done with already.
  void requestKept(const QString& name, const QString& request);

 private:
  bool holdsUserText(const QString& request) const { return !holdsUserText_ || holdsUserText_(request); }
  void handOut();
  // Drops the kept requests that hold nothing of the user's.
  void dropUnheard();

  std::optional<QString> initialLink_;
  HandOverQueue* queue_;
  HoldsUserText holdsUserText_;
  bool listening_ = false;
  bool settling_ = true;
  QSet<QString> handedOut_;
  std::unique_ptr<OrderedWriter> writes_;  // with a queue; last: it ends first
};

}  // namespace velmor::platform
