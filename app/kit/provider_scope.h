#pragma once

#include <QObject>
#include <QQmlEngine>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <typeindex>

namespace velmor::app {

// The root container of the app's shared state: one instance of each
// provider type, made on its first read and kept until the scope goes. The
// running app has one scope for the whole process; a test installs a scope of
// its own (ScopedProviderScope) so that every test starts empty.
//
// A provider type P is a QObject made with a ProviderToken (and no parent);
// to be read from QML it declares QML_SINGLETON and
//   static P* create(QQmlEngine*, QJSEngine*) { return ProviderScope::qmlInstance<P>(); }
//
// The token keeps providers from being default-constructible: Qt 6.4 builds a
// QML singleton that has a default constructor itself and never calls its
// create(), which would give QML a second instance beside the container's.
struct ProviderToken {
  explicit ProviderToken() = default;
};

class ProviderScope {
 public:
  static ProviderScope& current();

  template <class P>
  P& get() {
    auto it = providers_.find(typeid(P));
    if (it == providers_.end()) {
      std::unique_ptr<P> made;
      if constexpr (std::is_constructible_v<P, ProviderToken>) {
        made = std::make_unique<P>(ProviderToken{});
      } else {
        made = std::make_unique<P>();
      }
      P* raw = made.get();
      providers_.emplace(typeid(P), Holder(made.release(), [](QObject* o) { delete o; }));
      order_.push_back(typeid(P));
      return *raw;
    }
    return *static_cast<P*>(it->second.get());
  }

  // Installs `instance` as the scope's P, in place of any made before: the
  // one way a test hands a fake service or provider to the code under test.
  template <class P, class Impl>
  Impl& put(std::unique_ptr<Impl> instance) {
    static_assert(std::is_base_of_v<P, Impl>);
    Impl* raw = instance.get();
    if (providers_.count(typeid(P))) {
      providers_.erase(typeid(P));
      order_.erase(std::find(order_.begin(), order_.end(), std::type_index(typeid(P))));
    }
    providers_.emplace(typeid(P), Holder(instance.release(), [](QObject* o) { delete o; }));
    order_.push_back(typeid(P));
    return *raw;
  }

  // Plain services (platform layers: the preference store, the URL opener,
  // ...) handed in from outside, a test's fakes among them. A service given
  // as null stands for "none"; provided() cannot tell that from "not given",
  // isProvided() can.
  template <class T>
  void provide(T* service) {
    services_[typeid(T)] = service;
  }
  template <class T>
  T* provided() const {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }
  template <class T>
  bool isProvided() const {
    return services_.count(typeid(T)) > 0;
  }

  template <class P>
  bool has() const {
    return providers_.count(typeid(P)) > 0;
  }

  // The instance for a QML singleton: owned by the scope, never by the engine.
  template <class P>
  static P* qmlInstance() {
    P* p = &current().template get<P>();
    QJSEngine::setObjectOwnership(p, QJSEngine::CppOwnership);
    return p;
  }

  // Removes every provider, newest first.
  void clear();

  ProviderScope() = default;
  ~ProviderScope();
  ProviderScope(const ProviderScope&) = delete;
  ProviderScope& operator=(const ProviderScope&) = delete;

 private:
  friend class ScopedProviderScope;
  using Holder = std::unique_ptr<QObject, void (*)(QObject*)>;
  std::map<std::type_index, Holder> providers_;
  std::vector<std::type_index> order_;  // providers go in reverse order of making
  std::map<std::type_index, void*> services_;
  static ProviderScope* installed_;
};

// Installs a fresh scope for its lifetime (tests), restoring the previous one.
// The fresh scope starts without providers but with the services provided to
// the scope it replaces.
class ScopedProviderScope {
 public:
  ScopedProviderScope() : previous_(ProviderScope::installed_) {
    if (previous_) scope_.services_ = previous_->services_;
    ProviderScope::installed_ = &scope_;
  }
  ~ScopedProviderScope() { ProviderScope::installed_ = previous_; }
  ProviderScope& scope() { return scope_; }

 private:
  ProviderScope scope_;
  ProviderScope* previous_;
};

}  // namespace velmor::app
