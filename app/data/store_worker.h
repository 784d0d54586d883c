#pragma once

#include <QCoro/QCoroTask>

#include <type_traits>
#include <utility>

#include "kit/worker_task.h"
#include "velmor_data/memo_store.h"

namespace velmor::app {

// Runs `work(store)` on the thread pool as kit::onWorker does, holding the
// store while it runs (MemoStore::Hold): the store does not close under it,
// and a store that closes (the app quits) stops it at its next step and waits
// for it. The hold is taken here, on the store's thread, and let go where the
// work ends, whether or not anyone still awaits the result. Start it in a
// statement of its own, as kit::onWorker.
template <class Fn>
QCoro::Task<std::invoke_result_t<Fn&, MemoStore&>> onStoreWorker(MemoStore& store, Fn work) {
  return kit::onWorker([hold = store.hold(), work = std::move(work)]() mutable {
    const MemoStore::Hold held = std::move(hold);
    return work(held.store());
  });
}

}  // namespace velmor::app
