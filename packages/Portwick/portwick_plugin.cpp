#include "portwick_plugin.h"

#include <QDebug>

#include <exception>
#include <memory>

namespace velmor::portwick {

void PortwickPlugin::registerWith(platform::PluginRegistrar& registrar, platform::SystemSettings& settings) {
  registrar.addMethodCallDelegate(std::make_unique<PortwickPlugin>(settings), kChannel);
}

QVariant PortwickPlugin::handleMethodCall(const platform::MethodCall&) {
  // The outcome is not looked at: a settings page that does not open is not reported.
  try {
    settings_.open();
  } catch (const std::exception& e) {
    qDebug().noquote() << "[Portwick] open settings failed:" << e.what();
  } catch (...) {
    qDebug().noquote() << "[Portwick] open settings failed";
  }
  return {};
}

}  // namespace velmor::portwick
