#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>

#include <QCoro/QCoroTask>

namespace velmor::app {

// The base of every awaitable one-shot request (a sheet, a confirm dialog, a
// context menu, a route): it finishes exactly once, and C++ flows wait on it
// with `co_await OneShotRequest::wait(request)`, which resumes at once when
// the request has already finished or is gone.
//
// A subclass keeps its own result and its own `finished(...)` signal for QML,
// and finishes through finishOnce():
//   finishOnce([&] { result_ = value; emit finished(result_); });
class OneShotRequest : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("a base of the requests")
  Q_PROPERTY(bool isFinished READ isFinished NOTIFY settled)

 public:
  using QObject::QObject;

  bool isFinished() const { return finished_; }

  static QCoro::Task<void> wait(QPointer<OneShotRequest> request);

 signals:
  // After the subclass's own signal; waiters resume here.
  void settled();

 protected:
  // Marks the request finished and runs `store` (which sets the result and
  // emits the subclass's signal), then resumes the waiters. False, and
  // nothing runs, when it had finished already.
  template <class F>
  bool finishOnce(F&& store) {
    if (finished_) return false;
    finished_ = true;
    store();
    emit settled();
    return true;
  }

 private:
  bool finished_ = false;
};

}  // namespace velmor::app
