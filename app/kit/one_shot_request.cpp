#include "kit/one_shot_request.h"

#include <QCoro/QCoroSignal>

namespace velmor::app {

QCoro::Task<void> OneShotRequest::wait(QPointer<OneShotRequest> request) {
  if (!request || request->isFinished()) co_return;
  co_await qCoro(request.data(), &OneShotRequest::settled);
}

}  // namespace velmor::app
