#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace velmor::host {

// SIGTERM (sent at logout) and SIGINT end the program the way its own quit
// does: the handler only writes a byte to a pipe, and `quit` runs on the
// event loop once it reads it. One at a time per process.
class QuitSignals : public QObject {
  Q_OBJECT

 public:
  // Called first thing in main: the two signals wait (blocked) until a
  // QuitSignals takes them, instead of ending the program while it starts.
  // The threads started meanwhile keep them blocked, so they reach the
  // main thread.
  static void holdUntilTaken();

  // Takes the signals, also one that came since holdUntilTaken().
  explicit QuitSignals(std::function<void()> quit, QObject* parent = nullptr);
  ~QuitSignals() override;

  // While one lives, the signals end the program at once, as they would by
  // default: a start that waits for the running app to take its request
  // has nothing to close (its request, kept in the queue, is the app's at
  // its next start).
  class EndAtOnce {
   public:
    EndAtOnce();
    ~EndAtOnce();
    EndAtOnce(const EndAtOnce&) = delete;
    EndAtOnce& operator=(const EndAtOnce&) = delete;
  };

 private:
  std::function<void()> quit_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace velmor::host
