#include "kit/one_shot_request.h"

#include <utility>

namespace velmor::app {

struct OneShotRequest::Settling::State {
  QPointer<OneShotRequest> request;
  std::function<void()> keep;
  std::coroutine_handle<> waiter;
  bool resuming = false;
  // The resumption is posted to this, not to the request: a posted event
  // goes with its receiver.
  QObject receiver;

  void resumeLater() {
    if (std::exchange(resuming, true)) return;
    // From the event loop, as after a queued signal: the request's signal is
    // still being emitted (the popup that finished it goes on with its close).
    QMetaObject::invokeMethod(
        &receiver, [handle = waiter] { handle.resume(); }, Qt::QueuedConnection);
  }
};

QCoro::Task<void> OneShotRequest::wait(QPointer<OneShotRequest> request) {
  const Settling settling(request.data(), {});
  co_await settling;
}

OneShotRequest::Settling::Settling(OneShotRequest* request, std::function<void()> keep)
    : state_(std::make_shared<State>()) {
  state_->request = request;
  state_->keep = std::move(keep);
}

bool OneShotRequest::Settling::await_ready() const {
  if (!state_->request) return true;
  if (!state_->request->isFinished()) return false;
  if (state_->keep) state_->keep();
  return true;
}

void OneShotRequest::Settling::await_suspend(std::coroutine_handle<> waiter) const {
  State* state = state_.get();
  state->waiter = waiter;
  QObject::connect(state->request.data(), &OneShotRequest::settled, &state->receiver, [state] {
    if (state->keep) state->keep();
    state->resumeLater();
  });
  QObject::connect(state->request.data(), &QObject::destroyed, &state->receiver, [state] { state->resumeLater(); });
}

}  // namespace velmor::app
