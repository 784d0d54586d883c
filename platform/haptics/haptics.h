#pragma once

namespace velmor::platform {

// Fire-and-forget haptic requests. Nothing is reported back, also on
// machines without haptics.
class Haptics {
 public:
  enum class Kind { LightImpact, MediumImpact, SelectionClick };

  virtual ~Haptics() = default;
  virtual void perform(Kind kind) noexcept = 0;
};

// The Linux implementation: there is no actuator to drive.
class NoopHaptics : public Haptics {
 public:
  void perform(Kind) noexcept override {}
};

// The process-wide instance (a NoopHaptics unless one was installed). The
// installed object must outlive its use; installing nullptr restores the default.
Haptics& haptics();
void installHaptics(Haptics* haptics);

}  // namespace velmor::platform
