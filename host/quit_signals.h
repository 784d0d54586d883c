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
  explicit QuitSignals(std::function<void()> quit, QObject* parent = nullptr);
  ~QuitSignals() override;

 private:
  std::function<void()> quit_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace velmor::host
