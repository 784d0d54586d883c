/*
 * PointerTracker filters one window's events and, for each mouse, touch or tablet press, stores
 * the first point's scene position in the PointerPosition that the current ProviderScope holds.
 * lastDownPosition reads it back from there. Setting a new window moves the filter to it.
 */
#include "ds/pointer_tracker.h"

#include <QEvent>
#include <QPointerEvent>

namespace velmor::app {

PointerTracker::PointerTracker(QObject* parent) : QObject(parent) {}

PointerTracker::~PointerTracker() {
  if (window_) window_->removeEventFilter(this);
}

void PointerTracker::setWindow(QQuickWindow* window) {
  if (window_ == window) return;
  // The previous window loses the filter first, so only one window's presses are recorded.
  if (window_) window_->removeEventFilter(this);
  window_ = window;
  if (window_) window_->installEventFilter(this);
  emit windowChanged();
}

std::optional<QPointF> PointerTracker::lastDownPosition() {
  return ProviderScope::current().get<PointerPosition>().lastDown;
}

bool PointerTracker::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::TabletPress: {
      auto* pointer = static_cast<QPointerEvent*>(event);
      // A press that carries no points leaves the stored position as it was.
      if (pointer->pointCount() > 0)
        ProviderScope::current().get<PointerPosition>().lastDown = pointer->point(0).scenePosition();
      break;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);  // never consumes the event
}

}  // namespace velmor::app
