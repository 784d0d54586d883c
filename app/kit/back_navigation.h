#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>

#include <functional>

#include "kit/provider_scope.h"

namespace velmor::app {

// The user's back, for controls that lie below the app (the design system's
// app bar): they ask this object, and the app's navigator, which registers
// itself as the handler, decides what going back means (a page's own
// handleBack() first, then a pop). QML reads it as the singleton
// `BackNavigation` of Velmor.Kit.
class BackNavigation : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit BackNavigation(ProviderToken, QObject* parent = nullptr);
  static BackNavigation* create(QQmlEngine*, QJSEngine*) { return ProviderScope::qmlInstance<BackNavigation>(); }

  // `owner` handles the back with `back` until it is destroyed or another
  // handler takes over.
  void setHandler(QObject* owner, std::function<bool()> back);

  // Goes back; false when nothing did (no handler, or nothing to go back to).
  Q_INVOKABLE bool goBack();

 private:
  QPointer<QObject> owner_;
  std::function<bool()> back_;
};

}  // namespace velmor::app
