#pragma once

#include <vector>

#include "haptics/haptics.h"

namespace velmor::platform {

// Test stand-in: remembers every request in order. Installs itself as the
// process-wide instance for its lifetime.
class RecordingHaptics : public Haptics {
 public:
  RecordingHaptics() { installHaptics(this); }
  ~RecordingHaptics() override { installHaptics(nullptr); }
  RecordingHaptics(const RecordingHaptics&) = delete;
  RecordingHaptics& operator=(const RecordingHaptics&) = delete;

  void perform(Kind kind) noexcept override { calls.push_back(kind); }
  void clear() { calls.clear(); }

  std::vector<Kind> calls;
};

}  // namespace velmor::platform
