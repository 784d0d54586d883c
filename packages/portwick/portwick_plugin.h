#pragma once

#include <QString>
#include <QVariant>

#include <functional>

#include "channels/plugin_registrar.h"
#include "system_settings/system_settings.h"

namespace velmor::portwick {

// The settings plug-in: on every call over its channel, whatever the method
// and arguments, it opens the system settings, and sends no reply of its own.
// When nothing opened, the user is told through `tell` (the host shows a
// toast in the app). It keeps no state between calls.
class PortwickPlugin : public platform::Plugin {
 public:
  static inline const QString kChannel = QStringLiteral("Portwick");

  // Creates the plug-in and registers it with the registrar as the handler
  // of the channel "Portwick".
  using Tell = std::function<void(const QString& message)>;

  static void registerWith(platform::PluginRegistrar& registrar, platform::SystemSettings& settings, Tell tell = {});

  explicit PortwickPlugin(platform::SystemSettings& settings, Tell tell = {})
      : settings_(settings), tell_(std::move(tell)) {}

  QVariant handleMethodCall(const platform::MethodCall& call) override;

 private:
  platform::SystemSettings& settings_;
  Tell tell_;
};

}  // namespace velmor::portwick
