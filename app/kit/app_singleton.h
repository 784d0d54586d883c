#pragma once

#include <QCoreApplication>
#include <QJSEngine>
#include <QPointer>

// The app-wide instances outside the root container (the design system's
// theme, context and toast): one object of T, a child of the application
// (deleted with it), shared by every engine. Call from one out-of-line
// instance() per type, so that one library holds the instance.
namespace velmor::app::kit {

template <class T>
T& appSingleton() {
  static QPointer<T> instance;
  if (!instance) instance = new T(QCoreApplication::instance());
  return *instance;
}

// The object for a QML singleton's create(): owned by C++, never by the engine.
template <class T>
T* cppOwned(T& object) {
  QJSEngine::setObjectOwnership(&object, QJSEngine::CppOwnership);
  return &object;
}

}  // namespace velmor::app::kit
