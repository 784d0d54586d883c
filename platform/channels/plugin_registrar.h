#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

#include "channels/method_channel.h"

namespace velmor::platform {

// A host plug-in: the handler of the calls on the channels it registered.
class Plugin {
 public:
  virtual ~Plugin() = default;
  // Answers a call; a null QVariant is no reply.
  virtual QVariant handleMethodCall(const MethodCall& call) = 0;
};

// The host's registry of plug-ins: a plug-in registers itself once at
// start-up as the host's handler of its channel, and the registrar keeps it
// for the life of the registrar (the process). Its handlers are removed when
// the registrar goes.
class PluginRegistrar {
 public:
  explicit PluginRegistrar(BinaryMessenger& messenger = BinaryMessenger::instance()) : messenger_(messenger) {}
  ~PluginRegistrar();
  PluginRegistrar(const PluginRegistrar&) = delete;
  PluginRegistrar& operator=(const PluginRegistrar&) = delete;

  BinaryMessenger& messenger() { return messenger_; }
  // Keeps `plugin` and makes it the host's handler of `channel`.
  void addMethodCallDelegate(std::unique_ptr<Plugin> plugin, const QString& channel);

 private:
  BinaryMessenger& messenger_;
  std::vector<std::unique_ptr<Plugin>> plugins_;
  QStringList channels_;
};

}  // namespace velmor::platform
