#include "portwick/portwick_plugin.h"

#include <QDebug>

#include <exception>
#include <memory>

#include "log/log.h"
#include "strings/platform_strings.h"

namespace velmor::portwick {

void PortwickPlugin::registerWith(platform::PluginRegistrar& registrar, platform::SystemSettings& settings, Tell tell) {
  registrar.addMethodCallDelegate(std::make_unique<PortwickPlugin>(settings, std::move(tell)), kChannel);
}

QVariant PortwickPlugin::handleMethodCall(const platform::MethodCall&) {
  // The caller gets no reply either way; the user hears of settings that did not open.
  bool opened = false;
  try {
    opened = settings_.open();
  } catch (const std::exception& e) {
    qCDebug(velmor::log::category("Portwick")).noquote() << "open settings failed:" << e.what();
  } catch (...) {
    qCDebug(velmor::log::category("Portwick")).noquote() << "open settings failed";
  }
  if (!opened && tell_) tell_(QString::fromUtf8(platform::platformText(platform::PlatformText::settingsNotOpened)));
  return {};
}

}  // namespace velmor::portwick
