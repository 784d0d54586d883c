#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>

#include <QCoro/QCoroTask>

namespace velmor::app {

// The base of every awaitable one-shot request (a sheet, a confirm dialog, a
// context menu, a route): it finishes exactly once, and C++ flows wait on it
// with `co_await OneShotRequest::wait(request)`, which resumes at once when
// the request has already finished or is gone, or with the typed `waitFor`,
// which also gives its result.
//
// A subclass keeps its own result and its own `finished(...)` signal for QML,
// and finishes through finishOnce():
//   finishOnce([&] { result_ = value; emit finished(result_); });
//
// A request may go right after it has finished (its popup destroys itself
// then, and the request with it), before its waiters resume from the event
// loop: a waiter takes the result as the request finishes and is resumed
// through an object of its own, so neither goes with the request.
class OneShotRequest : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("a base of the requests")
  Q_PROPERTY(bool isFinished READ isFinished NOTIFY settled)

 public:
  using QObject::QObject;

  bool isFinished() const { return finished_; }

  static QCoro::Task<void> wait(QPointer<OneShotRequest> request);

  // Waits as wait() does and gives what `read` read from the request as it
  // finished, or `gone` when it went without finishing.
  template <class Request, class Result>
  static QCoro::Task<Result> waitFor(QPointer<Request> request, Result (Request::*read)() const, Result gone) {
    std::optional<Result> result;
    const Settling settling(request.data(), [&] { result = (request.data()->*read)(); });
    co_await settling;
    co_return result.value_or(std::move(gone));
  }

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
  // The awaiter of one waiter: runs `keep` as the request finishes (at once
  // when it has), and resumes the waiter from the event loop after that or
  // after the request went, once. Copies share one state (GCC copies an
  // awaiter into the co_await).
  class Settling {
   public:
    Settling(OneShotRequest* request, std::function<void()> keep);

    bool await_ready() const;
    void await_suspend(std::coroutine_handle<> waiter) const;
    void await_resume() const noexcept {}

   private:
    struct State;
    std::shared_ptr<State> state_;
  };

  bool finished_ = false;
};

}  // namespace velmor::app
