#pragma once

#include <QStringList>

namespace velmor::platform {

// The screen shown from process start until the first screen of the app (or
// its fallback) is up.
class LaunchScreen {
 public:
  virtual ~LaunchScreen() = default;

  // Shows the launch screen; holding it again changes nothing.
  virtual void hold() = 0;
  // Takes it away; nothing happens when it is not held.
  virtual void remove() = 0;
  virtual bool isHeld() const = 0;
};

// Records the calls, for tests: "hold" and "remove" in order.
class FakeLaunchScreen : public LaunchScreen {
 public:
  void hold() override {
    calls << QStringLiteral("hold");
    held_ = true;
  }
  void remove() override {
    calls << QStringLiteral("remove");
    held_ = false;
  }
  bool isHeld() const override { return held_; }

  QStringList calls;

 private:
  bool held_ = false;
};

}  // namespace velmor::platform
