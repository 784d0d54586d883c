/*
 * Maps each of the three strengths onto a Haptics kind and performs it on the platform's haptics
 * object.
 */
#include "ds/ds_haptics.h"

#include "haptics/haptics.h"

namespace velmor::app {

using platform::Haptics;

void DSHaptics::light() { platform::haptics().perform(Haptics::Kind::LightImpact); }
void DSHaptics::medium() { platform::haptics().perform(Haptics::Kind::MediumImpact); }
void DSHaptics::selection() { platform::haptics().perform(Haptics::Kind::SelectionClick); }

}  // namespace velmor::app
