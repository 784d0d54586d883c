/*
 * Drives the QML page stack and card-sheet host by calling their QML methods and reading their
 * properties by name. The QML items register through attachStack and attachSheetHost and are held
 * as QPointers, so a destroyed item reads as null and each call falls back to a no-op or a null or
 * false result. push and showCardSheet wrap the returned page in a RouteHandle that completes when
 * the page object is destroyed. A filter on the stack's window turns the mouse's back button into
 * back() or a sheet close.
 */
#include "ui/navigation/navigator.h"

#include "kit/back_navigation.h"
#include "kit/provider_scope.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHash>
#include <QMouseEvent>
#include <QQuickWindow>

#include <QCoro/QCoroSignal>
#include "log/log.h"

namespace velmor::app {

void RouteHandle::complete() {
  finishOnce([&] { emit finished(); });
}

Navigator::Navigator(ProviderToken, QObject* parent) : QObject(parent) {
  // The design system's back buttons reach the navigator through the kit.
  ProviderScope::current().get<BackNavigation>().setHandler(this, [this] { return back(); });
}

Navigator& Navigator::instance() { return ProviderScope::current().get<Navigator>(); }

Navigator* Navigator::create(QQmlEngine*, QJSEngine*) { return ProviderScope::qmlInstance<Navigator>(); }

// An item that is not an object has no page to wait for, so the handle completes at once and is
// still returned.
RouteHandle* Navigator::track(const QVariant& item) {
  auto* handle = new RouteHandle(this);
  QObject* page = item.value<QObject*>();
  if (!page) {
    handle->complete();
    // Deletion waits for the event loop, so the caller still receives a live handle after it has
    // finished.
    handle->deleteLater();
    return handle;
  }
  // The stack destroys the pages it made once they are popped or replaced.
  connect(page, &QObject::destroyed, handle, [handle] {
    handle->complete();
    handle->deleteLater();
  });
  return handle;
}

RouteHandle* Navigator::push(const PageRoute& route) {
  if (!stack_) {
    qCDebug(velmor::log::category("Navigator")).noquote() << "no page stack for" << route.page;
    return nullptr;
  }
  QVariant item;
  QMetaObject::invokeMethod(stack_, "pushPage", Q_RETURN_ARG(QVariant, item), Q_ARG(QVariant, route.url()),
                            Q_ARG(QVariant, route.properties));
  return track(item);
}

void Navigator::replace(const PageRoute& route) {
  if (!stack_) return;
  QVariant item;
  // The pushed item is not tracked here, so a replace gives no handle.
  QMetaObject::invokeMethod(stack_, "replacePage", Q_RETURN_ARG(QVariant, item), Q_ARG(QVariant, route.url()),
                            Q_ARG(QVariant, route.properties));
}

bool Navigator::pop() {
  if (!stack_) return false;
  QVariant popped;
  QMetaObject::invokeMethod(stack_, "popPage", Q_RETURN_ARG(QVariant, popped));
  // If the call fails, popped stays an invalid QVariant, which reads as false.
  return popped.toBool();
}

RouteHandle* Navigator::showCardSheet(const PageRoute& route) {
  if (!sheetHost_) {
    qCDebug(velmor::log::category("Navigator")).noquote() << "no card-sheet host for" << route.page;
    return nullptr;
  }
  QVariant item;
  QMetaObject::invokeMethod(sheetHost_, "showCardSheet", Q_RETURN_ARG(QVariant, item), Q_ARG(QVariant, route.url()),
                            Q_ARG(QVariant, route.properties));
  return track(item);
}

void Navigator::closeCardSheet() {
  if (sheetHost_) QMetaObject::invokeMethod(sheetHost_, "closeCardSheet");
}

bool Navigator::back() {
  if (!stack_) return false;
  if (auto* page = stack_->property("currentItem").value<QQuickItem*>()) {
    const QMetaObject* meta = page->metaObject();
    // The method lookup guards the call, so a page without handleBack() falls through to pop().
    if (meta->indexOfMethod("handleBack()") >= 0) {
      QVariant handled;
      QMetaObject::invokeMethod(page, "handleBack", Q_RETURN_ARG(QVariant, handled));
      if (handled.toBool()) return true;
    }
  }
  return pop();
}

// With no stack attached, depth is 0, which makes the back-button filter fall through to the sheet
// check.
int Navigator::depth() const { return stack_ ? stack_->property("depth").toInt() : 0; }

RouteHandle* Navigator::push(const QString& page, const QVariantMap& properties) {
  return push(PageRoute{page, properties});
}
void Navigator::replace(const QString& page, const QVariantMap& properties) { replace(PageRoute{page, properties}); }
RouteHandle* Navigator::showCardSheet(const QString& page, const QVariantMap& properties) {
  return showCardSheet(PageRoute{page, properties});
}

void Navigator::attachStack(QQuickItem* stack) {
  // Drops every connection from the old stack to this navigator, so its depth and window signals
  // stop reaching here.
  if (stack_) disconnect(stack_, nullptr, this, nullptr);
  stack_ = stack;
  if (stack_) {
    // The string form connects to the QML item's depthChanged, which is not a C++ signal known at
    // compile time.
    connect(stack_, SIGNAL(depthChanged()), this, SIGNAL(depthChanged()));
    connect(stack_, &QQuickItem::windowChanged, this, &Navigator::watchWindow);
    // A stack that goes leaves no page to go back to (the pointer clears itself).
    connect(stack_, &QObject::destroyed, this, [this] {
      watchWindow(nullptr);
      emit depthChanged();
    });
  }
  // The stack may already sit in a window; later moves arrive through windowChanged.
  watchWindow(stack_ ? stack_->window() : nullptr);
  emit depthChanged();
}

void Navigator::watchWindow(QQuickWindow* window) {
  // Returning early avoids removing and reinstalling the same filter.
  if (window_ == window) return;
  if (window_) window_->removeEventFilter(this);
  window_ = window;
  if (window_) window_->installEventFilter(this);
}

bool Navigator::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::BackButton) {
    // Depth above 1 means a page sits over the root. For example, depth 2 backs to the root, while
    // depth 1 moves on to the sheet check.
    if (depth() > 1) {
      back();
      return true;
    }
    // With no page pushed, a card sheet over the home screen closes, as its Escape does.
    if (sheetHost_ && sheetHost_->property("sheetShown").toBool()) {
      closeCardSheet();
      return true;
    }
  }
  // Other events, and back presses that nothing took, go to the default handling unconsumed.
  return QObject::eventFilter(watched, event);
}
// This is a plain assignment with no signal connections; a destroyed host reads as null through
// the QPointer.
void Navigator::attachSheetHost(QQuickItem* host) { sheetHost_ = host; }

}  // namespace velmor::app
