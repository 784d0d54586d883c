/*
 * Holds the app's single toast and the hosts that draw it. DSToast's static calls and the QML
 * singleton both reach the one DSToastState from instance(). show() first dismisses whatever is on
 * screen, then fills the fields, bumps serial_ and starts a one-shot timer that dismisses the
 * toast. Hosts sit in a list of weak pointers: the last live one is the active host, and losing
 * every host dismisses the toast. Toast changes emit changed(); host changes emit hostChanged().
 */
#include "ds/components/ds_toast.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJSEngine>

#include "ds/ds_haptics.h"
#include "kit/app_singleton.h"
#include "kit/guard.h"
#include "log/log.h"

namespace velmor::app {

void DSToast::show(const QString& message, DSToastOptions options) {
  DSToastState::instance().show(message, std::move(options));
}

void DSToast::dismiss() { DSToastState::instance().dismiss(); }

DSToastState::DSToastState(QObject* parent) : QObject(parent) {}

DSToastState& DSToastState::instance() { return kit::appSingleton<DSToastState>(); }

// QML gets the same object that C++ callers reach through instance(), so both see one toast.
DSToastState* DSToastState::create(QQmlEngine*, QJSEngine*) { return kit::cppOwned(instance()); }

// Walks the list from the end, so the most recently registered host that is still alive wins;
// entries whose object is gone read as null and are skipped.
QObject* DSToastState::activeHost() const {
  for (auto it = hosts_.crbegin(); it != hosts_.crend(); ++it) {
    if (*it) return *it;
  }
  return nullptr;
}

bool DSToastState::hasHost() const {
  for (const auto& host : hosts_) {
    if (host) return true;
  }
  return false;
}

void DSToastState::show(const QString& message, DSToastOptions options) {
  dismiss();
  // With no live host the toast stays dismissed. The dismiss() above has already removed any
  // earlier toast, so nothing shows.
  if (!hasHost()) return;
  message_ = message;
  icon_ = options.icon;
  accentColor_ = options.accentColor;
  // A label without an action, or the reverse, shows no action.
  if (!options.actionLabel.isEmpty() && options.onAction) {
    actionLabel_ = options.actionLabel;
    action_ = std::move(options.onAction);
  }
  shown_ = true;
  ++serial_;
  // Started after dismiss() stopped the previous one, so no earlier timer
  // can remove this toast.
  timer_.setService(ProviderScope::current().get<TimerService>());
  // Negative durations start the timer at 0, so the toast goes on the next timeout; e.g. -500 ms
  // becomes 0.
  timer_.start(static_cast<int>(std::max<qint64>(0, options.duration.count())), [this] { dismiss(); });
  emit changed();
}

// Reads the JS options field by field. A field of the wrong type, or an invalid colour, keeps the
// DSToastOptions default; e.g. {duration: "5"} keeps 3000 ms. A fractional duration is truncated,
// so 1500.9 becomes 1500 ms.
void DSToastState::show(const QString& message, const QJSValue& options) {
  kit::guarded("DSToast", "show", [&] {
    DSToastOptions o;
    if (options.isObject()) {
      const QJSValue accent = options.property(QStringLiteral("accentColor"));
      if (!accent.isUndefined() && !accent.isNull()) {
        const QColor c = accent.toVariant().value<QColor>();
        if (c.isValid()) o.accentColor = c;
      }
      const QJSValue label = options.property(QStringLiteral("actionLabel"));
      if (label.isString()) o.actionLabel = label.toString();
      const QJSValue duration = options.property(QStringLiteral("duration"));
      if (duration.isNumber()) o.duration = std::chrono::milliseconds(qint64(duration.toNumber()));
      const QJSValue icon = options.property(QStringLiteral("icon"));
      if (icon.isString()) o.icon = icon.toString();
      const QJSValue action = options.property(QStringLiteral("onAction"));
      if (action.isCallable()) {
        // The callable is captured by value. An error it returns is logged, not thrown.
        o.onAction = [action]() mutable {
          const QJSValue result = action.call();
          if (result.isError()) qCDebug(velmor::log::category("DSToast")) << "action failed:" << result.toString();
        };
      }
    }
    show(message, std::move(o));
  });
}

// Cancels the timer even when nothing is shown. When already hidden it returns before changed(),
// so repeated calls emit nothing.
void DSToastState::dismiss() {
  timer_.cancel();
  if (!shown_) return;
  shown_ = false;
  message_.clear();
  icon_.clear();
  accentColor_.reset();
  actionLabel_.clear();
  action_ = nullptr;
  emit changed();
}

void DSToastState::triggerAction() {
  kit::guarded("DSToast", "action", [&] {
    if (!shown_ || !action_) return;
    DSHaptics::light();
    // The action is moved out before dismiss() clears action_, so it still runs after the toast
    // has gone; a toast the action shows is not cleared by this dismiss.
    auto action = std::move(action_);
    dismiss();
    action();
  });
}

void DSToastState::registerHost(QObject* host) {
  if (!host) return;
  // Null entries left by destroyed hosts are pruned before the duplicate check. Registering the
  // same host twice keeps one entry and emits nothing.
  hosts_.removeAll(nullptr);
  if (hosts_.contains(host)) return;
  hosts_.append(host);
  connect(host, &QObject::destroyed, this, [this] {
    hosts_.removeAll(nullptr);
    // A toast without a host to draw it would never be seen.
    if (!hasHost()) dismiss();
    emit hostChanged();
  });
  emit hostChanged();
}

// Emits hostChanged() even when `host` was not registered, and dismisses the toast once no live
// host remains.
void DSToastState::unregisterHost(QObject* host) {
  hosts_.removeAll(host);
  hosts_.removeAll(nullptr);
  if (!hasHost()) dismiss();
  emit hostChanged();
}

}  // namespace velmor::app
