#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QThreadPool>

#include <memory>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "insights/insights_engine.h"
#include "kit/provider_scope.h"
#include "state/provider.h"
#include "velmor_data/memo.h"

namespace velmor::app {

// One computation: the snapshot and the random revisit's seeded pick of the
// list it was computed over (month × 31 + day of its date). The list itself
// is not kept: the active list, when no one else holds it, is patched where
// it stands.
struct InsightsResult {
  insights::InsightsSnapshot snapshot;
  std::optional<Memo> seededPick;
};

// The insights of the active dots, recomputed after every new list of
// `ActiveMemosProvider` (and only then). The computation runs on a worker
// thread over an immutable copy of the list and the "now" read on the UI
// thread when the list arrived; the previous snapshot stays the value until
// the new one is published on the UI thread. When newer lists arrive during a
// computation only the newest is computed next. Always in the value state
// (an empty snapshot before the first computation has finished).
//
// "now" comes from the container's clock (`provide<Clock>`), else the system's.
class InsightsSnapshotProvider : public Provider {
  Q_OBJECT
  QML_NAMED_ELEMENT(InsightsSnapshotProvider)
  QML_SINGLETON
  Q_PROPERTY(int generation READ generation NOTIFY changed)
  Q_PROPERTY(bool computing READ computing NOTIFY computingChanged)

 public:
  explicit InsightsSnapshotProvider(ProviderToken, QObject* parent = nullptr);
  ~InsightsSnapshotProvider() override;
  static InsightsSnapshotProvider* create(QQmlEngine*, QJSEngine*) {
    return ProviderScope::qmlInstance<InsightsSnapshotProvider>();
  }

  // The shown snapshot; never null.
  std::shared_ptr<const insights::InsightsSnapshot> value() const { return snapshot_; }
  // The seeded pick of the random revisit over the list of the shown
  // snapshot; none before the first computation or when no dot is eligible.
  const std::optional<Memo>& seededPick() const { return result_->seededPick; }
  // Raised with every published snapshot.
  int generation() const { return generation_; }
  bool computing() const { return running_; }

 signals:
  void computingChanged();

 private:
  void listChanged();
  void startNext();
  void publish(std::shared_ptr<const InsightsResult> result);

  QThreadPool pool_;
  std::shared_ptr<const InsightsResult> result_ = std::make_shared<const InsightsResult>();
  std::shared_ptr<const insights::InsightsSnapshot> snapshot_;
  std::shared_ptr<const std::vector<Memo>> pendingList_;
  DateTime pendingNow_;
  bool hasPending_ = false;
  bool running_ = false;
  int generation_ = 0;
};

}  // namespace velmor::app
