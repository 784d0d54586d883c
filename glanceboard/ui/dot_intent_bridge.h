#pragma once

#include <QObject>
#include <QVariantMap>

#include <mutex>
#include <optional>

namespace velmor::glanceboard {

// The in-process mailbox of "New Dot": the request waits in pendingAction and
// the notification "brisvander.velmor.openNewDot" (the signal openNewDot) is
// posted on the event loop after the lock is released, so a receiver finds
// the new value. The program delivers it by starting "velmor --new-dot".
class DotIntentBridge : public QObject {
  Q_OBJECT

 public:
  static inline const QString kNotification = QStringLiteral("brisvander.velmor.openNewDot");

  static DotIntentBridge& shared();

  // Any thread: stores {"type": "new"} (replacing an earlier request) and
  // queues one openNewDot.
  void requestNewDot();
  std::optional<QVariantMap> pendingAction() const;

 signals:
  void openNewDot();

 private:
  DotIntentBridge() = default;
  mutable std::mutex lock_;
  std::optional<QVariantMap> pendingAction_;
};

// "New Dot": asks the bridge for a new dot.
void performNewDotIntent();

}  // namespace velmor::glanceboard
