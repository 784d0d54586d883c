#pragma once

#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace velmor::app::kit {

// Runs `work` on Qt's global thread pool and resumes the awaiting coroutine
// with its result, or rethrows there what it threw: an exception never
// crosses the pool by itself. The work starts at the call. Start it in a
// statement of its own and await the task after it, since under GCC 12 a
// lambda written inside a `co_await` expression may be destroyed twice:
//   auto encoding = kit::onWorker([image] { return encodePng(image); });
//   const QByteArray png = co_await std::move(encoding);
// Work on the store goes through onStoreWorker (data/store_worker.h), which
// keeps the store from closing under it.
template <class Fn>
QCoro::Task<std::invoke_result_t<Fn&>> onWorker(Fn work) {
  using T = std::invoke_result_t<Fn&>;
  struct Outcome {
    std::optional<T> value;
    std::exception_ptr error;
  };
  // `work` stays in this coroutine's frame until the run is awaited.
  auto running = QtConcurrent::run([&work] {
    Outcome out;
    try {
      out.value.emplace(work());
    } catch (...) {
      out.error = std::current_exception();
    }
    return out;
  });
  Outcome out = co_await running;
  if (out.error) std::rethrow_exception(out.error);
  co_return std::move(*out.value);
}

}  // namespace velmor::app::kit
