#pragma once

#include <vector>

#include "kit/provider_scope.h"
#include "ui/navigation/navigator.h"

namespace velmor::app::testing {

// A navigator that records the routes pushed on it instead of showing them;
// each push gets a handle of its own, kept in `handles`. Tests that watch
// other moves (pop, the card sheet) add them in a subclass.
class RecordingNavigator : public Navigator {
 public:
  RecordingNavigator() : Navigator(ProviderToken{}) {}
  RouteHandle* push(const PageRoute& route) override {
    pushed.push_back(route);
    handles.push_back(new RouteHandle(this));
    return handles.back();
  }
  std::vector<PageRoute> pushed;
  std::vector<RouteHandle*> handles;
};

}  // namespace velmor::app::testing
