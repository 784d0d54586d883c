/*
 * Serves the installed haptics object, or a static no-op one when none is installed.
 */
#include "haptics/haptics.h"

namespace velmor::platform {

namespace {
NoopHaptics defaultHaptics;
Haptics* installed = nullptr;
}  // namespace

Haptics& haptics() { return installed ? *installed : defaultHaptics; }

void installHaptics(Haptics* haptics) { installed = haptics; }

}  // namespace velmor::platform
