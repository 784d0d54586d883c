/*
 * Holds one pending New Dot request under a mutex and announces it with a queued openNewDot
 * signal.
 */
#include "glanceboard/ui/dot_intent_bridge.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace velmor::glanceboard {

DotIntentBridge& DotIntentBridge::shared() {
  // Created once on first use and never deleted, so the reference stays valid during static
  // destruction.
  static DotIntentBridge* bridge = new DotIntentBridge;
  return *bridge;
}

void DotIntentBridge::requestNewDot() {
  {
    std::lock_guard guard(lock_);
    pendingAction_ = QVariantMap{{QStringLiteral("type"), QStringLiteral("new")}};
  }
  // The lock is released before the call is queued, and the signal fires only when the bridge's
  // event loop runs.
  QMetaObject::invokeMethod(
      this, [this] { emit openNewDot(); }, Qt::QueuedConnection);
}

std::optional<QVariantMap> DotIntentBridge::pendingAction() const {
  std::lock_guard guard(lock_);
  return pendingAction_;
}

void performNewDotIntent() { DotIntentBridge::shared().requestNewDot(); }

}  // namespace velmor::glanceboard
