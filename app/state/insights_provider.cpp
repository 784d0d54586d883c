#include "state/insights_provider.h"

#include <QMetaObject>
#include <QPointer>
#include <QRunnable>

#include "kit/guard.h"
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

InsightsSnapshotProvider::InsightsSnapshotProvider(ProviderToken, QObject* parent)
    : Provider(parent) {
  // One worker: computations never overlap, and a newer list waits for the
  // running one instead of racing it.
  pool_.setMaxThreadCount(1);
  snapshot_ = std::make_shared<const insights::InsightsSnapshot>(
      insights::InsightsEngine::compute({}, nowFromContainer()));
  ActiveMemosProvider& active = ProviderScope::current().get<ActiveMemosProvider>();
  connect(&active, &Provider::changed, this, [this] { listChanged(); });
  setValueState();
  listChanged();
}

InsightsSnapshotProvider::~InsightsSnapshotProvider() {
  *alive_ = false;
  pool_.waitForDone();
}

void InsightsSnapshotProvider::listChanged() {
  kit::guarded("Insights", "listChanged", [this] {
    ActiveMemosProvider& active = ProviderScope::current().get<ActiveMemosProvider>();
    // A list not available yet (loading or failed) counts as empty.
    pendingList_ = active.hasValue() ? std::make_shared<const std::vector<Memo>>(active.value())
                                     : std::make_shared<const std::vector<Memo>>();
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
  std::weak_ptr<bool> alive = alive_;
  pool_.start([self, alive, list = std::move(list), now] {
    std::shared_ptr<const insights::InsightsSnapshot> result;
    try {
      result = std::make_shared<const insights::InsightsSnapshot>(
          insights::InsightsEngine::compute(*list, now));
    } catch (const std::exception& e) {
      qDebug().noquote() << "[Insights] compute failed:" << e.what();
    }
    const auto flag = alive.lock();
    if (!flag || !*flag) return;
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

void InsightsSnapshotProvider::publish(std::shared_ptr<const insights::InsightsSnapshot> snapshot) {
  snapshot_ = std::move(snapshot);
  ++generation_;
  setValueState();
}

}  // namespace velmor::app
