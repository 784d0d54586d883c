#include "state/insights_provider.h"

#include <QMetaObject>
#include <QPointer>
#include <QRunnable>

#include "connect/revisit.h"
#include "kit/guard.h"
#include "log/log.h"
#include "state/store_providers.h"

namespace velmor::app {

namespace {

DateTime nowFromContainer() {
  if (const Clock* clock = ProviderScope::current().provided<Clock>(); clock && *clock) {
    return DateTime::local((*clock)());
  }
  return DateTime::local(systemNowMicros());
}

}  // namespace

InsightsSnapshotProvider::InsightsSnapshotProvider(ProviderToken, QObject* parent) : Provider(parent) {
  // One worker: computations never overlap, and a newer list waits for the
  // running one instead of racing it.
  pool_.setMaxThreadCount(1);
  snapshot_ =
      std::make_shared<const insights::InsightsSnapshot>(insights::InsightsEngine::compute({}, nowFromContainer()));
  ActiveMemosProvider& active = ProviderScope::current().get<ActiveMemosProvider>();
  connect(&active, &Provider::changed, this, [this] { listChanged(); });
  setValueState();
  listChanged();
}

// The running computation ends before the provider does: its result is
// posted to a provider still alive and dropped with the provider's events.
InsightsSnapshotProvider::~InsightsSnapshotProvider() { pool_.waitForDone(); }

void InsightsSnapshotProvider::listChanged() {
  kit::guarded("Insights", "listChanged", [this] {
    ActiveMemosProvider& active = ProviderScope::current().get<ActiveMemosProvider>();
    // A list not available yet (loading or failed) counts as empty.
    pendingList_ = active.hasValue() ? active.shared() : std::make_shared<const std::vector<Memo>>();
    pendingNow_ = nowFromContainer();
    hasPending_ = true;
    if (!running_) startNext();
  });
}

void InsightsSnapshotProvider::startNext() {
  if (!hasPending_) {
    if (running_) {
      running_ = false;
      emit computingChanged();
    }
    return;
  }
  hasPending_ = false;
  auto list = std::move(pendingList_);
  const DateTime now = pendingNow_;
  if (!running_) {
    running_ = true;
    emit computingChanged();
  }
  QPointer<InsightsSnapshotProvider> self(this);
  pool_.start([self, list = std::move(list), now] {
    std::shared_ptr<const InsightsResult> result;
    try {
      auto computed = std::make_shared<InsightsResult>();
      computed->snapshot = insights::InsightsEngine::compute(*list, now);
      // The random revisit's pick of the day, seeded by the snapshot's date.
      const CalendarFields today = computed->snapshot.today.localFields();
      connect::Revisit::RandomOptions options;
      options.seed = today.month * 31 + today.day;
      computed->seededPick = connect::Revisit::randomOne(*list, computed->snapshot.today, options);
      result = std::move(computed);
    } catch (const std::exception& e) {
      qCDebug(velmor::log::category("Insights")).noquote() << "compute failed:" << e.what();
    }
    // Published on the UI thread; dropped when the provider has gone.
    QMetaObject::invokeMethod(
        self.data(),
        [self, result] {
          if (!self) return;
          kit::guarded("Insights", "publish", [&] {
            if (result) self->publish(result);
          });
          self->startNext();
        },
        Qt::QueuedConnection);
  });
}

void InsightsSnapshotProvider::publish(std::shared_ptr<const InsightsResult> result) {
  std::shared_ptr<const InsightsResult> previous = std::move(result_);
  std::shared_ptr<const insights::InsightsSnapshot> previousSnapshot = std::move(snapshot_);
  result_ = result;
  snapshot_ = std::shared_ptr<const insights::InsightsSnapshot>(result, &result->snapshot);
  ++generation_;
  setValueState();
  // The screens have let go of the previous snapshot by now; a large one is
  // freed on the worker rather than here.
  previousSnapshot.reset();
  pool_.start([previous = std::move(previous)]() mutable { previous.reset(); });
}

}  // namespace velmor::app
