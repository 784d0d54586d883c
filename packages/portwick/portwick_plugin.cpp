#include "portwick/portwick_plugin.h"

#include <memory>

#include "kit/guard.h"
#include "strings/platform_strings.h"

namespace velmor::portwick {

void PortwickPlugin::registerWith(platform::PluginRegistrar& registrar, platform::SystemSettings& settings, Tell tell) {
  registrar.addMethodCallDelegate(std::make_unique<PortwickPlugin>(settings, std::move(tell)), kChannel);
}

QVariant PortwickPlugin::handleMethodCall(const platform::MethodCall&) {
  // The caller gets no reply either way; the user hears of settings that did not open.
  const bool opened = app::kit::guardedOr("Portwick", "open settings", false, [&] { return settings_.open(); });
  if (!opened && tell_) tell_(QString::fromUtf8(platform::platformText(platform::PlatformText::settingsNotOpened)));
  return {};
}

}  // namespace velmor::portwick
