/*
 * Keeps plug-ins alive and makes each one the host's handler of its channel through a lambda
 * holding a raw pointer; the destructor nulls those handlers so no call reaches a destroyed
 * plug-in.
 */
#include "channels/plugin_registrar.h"

namespace velmor::platform {

PluginRegistrar::~PluginRegistrar() {
  for (const QString& channel : channels_) messenger_.setHostHandler(channel, nullptr);
}

void PluginRegistrar::addMethodCallDelegate(std::unique_ptr<Plugin> plugin, const QString& channel) {
  Plugin* raw = plugin.get();
  plugins_.push_back(std::move(plugin));
  channels_ << channel;
  messenger_.setHostHandler(channel, [raw](const MethodCall& call) { return raw->handleMethodCall(call); });
}

}  // namespace velmor::platform
