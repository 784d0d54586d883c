#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <chrono>
#include <functional>
#include <optional>

#include "kit/timer_service.h"

namespace velmor::app {

struct DSToastOptions {
  std::optional<QColor> accentColor{};  // colours the icon only
  QString actionLabel{};                // shown only together with onAction
  std::chrono::milliseconds duration{3000};
  QString icon{};  // an icon name of the set, or empty
  std::function<void()> onAction{};
};

// The one toast of the app (C++ callers). show() replaces any toast on screen
// (no exit animation) and gives the new one its full duration; without a
// DSToastHost in a window nothing shows (the previous toast is gone anyway).
class DSToast {
 public:
  static void show(const QString& message, DSToastOptions options = {});
  static void dismiss();
};

// The toast's state, which DSToastHost draws; QML calls it as the singleton
// DSToast: DSToast.show(message, {accentColor, actionLabel, duration (ms),
// icon, onAction}) and DSToast.dismiss().
class DSToastState : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(DSToast)
  QML_SINGLETON
  Q_PROPERTY(bool shown READ shown NOTIFY changed)
  Q_PROPERTY(QString message READ message NOTIFY changed)
  Q_PROPERTY(QString icon READ icon NOTIFY changed)
  Q_PROPERTY(bool hasAccentColor READ hasAccentColor NOTIFY changed)
  Q_PROPERTY(QColor accentColor READ accentColor NOTIFY changed)
  Q_PROPERTY(bool hasAction READ hasAction NOTIFY changed)
  Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY changed)
  // Increases with every toast shown, so the view replays its entrance.
  Q_PROPERTY(int serial READ serial NOTIFY changed)
  Q_PROPERTY(bool hasHost READ hasHost NOTIFY hostChanged)
  Q_PROPERTY(QObject* activeHost READ activeHost NOTIFY hostChanged)

 public:
  // No default constructor: Qt 6.4 would construct the QML singleton with it
  // and ignore create(), giving QML an instance of its own.
  explicit DSToastState(QObject* parent);

  static DSToastState& instance();
  static DSToastState* create(QQmlEngine*, QJSEngine*);

  void show(const QString& message, DSToastOptions options);
  Q_INVOKABLE void show(const QString& message, const QJSValue& options = QJSValue());
  Q_INVOKABLE void dismiss();
  // The toast's action button: a light haptic, the toast goes, then the action runs.
  Q_INVOKABLE void triggerAction();

  // DSToastHost announces itself; the most recent live host draws the toast.
  Q_INVOKABLE void registerHost(QObject* host);
  Q_INVOKABLE void unregisterHost(QObject* host);

  bool shown() const { return shown_; }
  const QString& message() const { return message_; }
  const QString& icon() const { return icon_; }
  bool hasAccentColor() const { return accentColor_.has_value(); }
  QColor accentColor() const { return accentColor_.value_or(QColor()); }
  bool hasAction() const { return bool(action_); }
  QString actionLabel() const { return hasAction() ? actionLabel_ : QString(); }
  int serial() const { return serial_; }
  bool hasHost() const;
  QObject* activeHost() const;
  bool timerActive() const { return timer_.isActive(); }

 signals:
  void changed();
  void hostChanged();

 private:
  bool shown_ = false;
  QString message_;
  QString icon_;
  std::optional<QColor> accentColor_;
  QString actionLabel_;
  std::function<void()> action_;
  int serial_ = 0;
  OneShotTimer timer_;  // on the container's TimerService, taken at each show
  QList<QPointer<QObject>> hosts_;
};

}  // namespace velmor::app
