#pragma once

#include <QString>
#include <QVariant>

#include "channels/plugin_registrar.h"
#include "system_settings/system_settings.h"

namespace velmor::portwick {

// The settings plug-in: on every call over its channel, whatever the method
// and arguments, it opens the system settings, and sends no reply of its own.
// It keeps no state between calls.
class PortwickPlugin : public platform::Plugin {
 public:
  static inline const QString kChannel = QStringLiteral("Portwick");

  // Creates the plug-in and registers it with the registrar as the handler
  // of the channel "Portwick".
  static void registerWith(platform::PluginRegistrar& registrar, platform::SystemSettings& settings);

  explicit PortwickPlugin(platform::SystemSettings& settings) : settings_(settings) {}

  QVariant handleMethodCall(const platform::MethodCall& call) override;

 private:
  platform::SystemSettings& settings_;
};

}  // namespace velmor::portwick
