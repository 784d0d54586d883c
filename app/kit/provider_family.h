#pragma once

#include <QObject>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "kit/provider_scope.h"

namespace velmor::app {

// A family of keyed providers (one per root id, ...), kept in the root
// container: watch(key) gives the member for `key`, made when no watcher
// holds it now; the member is released when its last watcher lets go.
//   using ThingOfFamily = ProviderFamily<std::string, ThingOfProvider>;
//   auto thing = ProviderScope::current().get<ThingOfFamily>().watch(id);
// P is made as P(key).
template <class Key, class P>
class ProviderFamily : public QObject {
 public:
  explicit ProviderFamily(ProviderToken, QObject* parent = nullptr) : QObject(parent) {}

  std::shared_ptr<P> watch(const Key& key) {
    dropExpired();
    if (auto live = members_[key].lock()) return live;
    // Released later on the event loop: the last watcher may let go from
    // inside a slot of the member's own change signal.
    std::shared_ptr<P> made(new P(key), [](P* p) { p->deleteLater(); });
    members_[key] = made;
    return made;
  }

  // How many members are alive.
  int liveMembers() const {
    return static_cast<int>(
        std::count_if(members_.begin(), members_.end(), [](const auto& m) { return !m.second.expired(); }));
  }

 private:
  void dropExpired() {
    for (auto it = members_.begin(); it != members_.end();) {
      it = it->second.expired() ? members_.erase(it) : std::next(it);
    }
  }

  std::map<Key, std::weak_ptr<P>> members_;
};

}  // namespace velmor::app
