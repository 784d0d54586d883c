/*
 * Drives the Portwick plug-in through a real messenger, registrar and channel over fake settings,
 * checking after each call the fake's open count and that the reply is empty.
 */
#include <gtest/gtest.h>

#include "channels/method_channel.h"
#include "channels/plugin_registrar.h"
#include "portwick_plugin.h"
#include "system_settings/system_settings.h"

namespace velmor::portwick {
namespace {

using platform::BinaryMessenger;
using platform::MethodChannel;

TEST(PortwickPluginTest, EveryCallOpensTheSettingsOnceAndSendsNoReply) {
  BinaryMessenger messenger;
  platform::FakeSystemSettings settings;
  platform::PluginRegistrar registrar(messenger);
  PortwickPlugin::registerWith(registrar, settings);

  MethodChannel channel(QStringLiteral("Portwick"), messenger);
  // An empty method, a named one and an unknown one with a map: the handler reads neither name nor
  // arguments, so each opens the settings once.
  const std::vector<std::pair<QString, QVariant>> calls = {
      {QString(), QVariant()},
      {QStringLiteral("openSettings"), QVariant()},
      {QStringLiteral("anything"), QVariantMap{{QStringLiteral("a"), 1}}},
  };
  int expected = 0;
  for (const auto& [method, arguments] : calls) {
    const QVariant reply = channel.invokeMethod(method, arguments);
    EXPECT_FALSE(reply.isValid()) << method.toStdString();
    EXPECT_EQ(settings.openCount, ++expected) << method.toStdString();
  }
}

TEST(PortwickPluginTest, ASettingsPageThatDoesNotOpenIsNotReported) {
  BinaryMessenger messenger;
  platform::FakeSystemSettings settings;
  // The fake says nothing opened; the handler discards that result and returns {}, so the call
  // neither throws nor reports anything.
  settings.opens = false;
  platform::PluginRegistrar registrar(messenger);
  PortwickPlugin::registerWith(registrar, settings);

  EXPECT_NO_THROW(MethodChannel(QStringLiteral("Portwick"), messenger).invokeMethod({}));
  EXPECT_EQ(settings.openCount, 1);
}

TEST(PortwickPluginTest, TheChannelGoesWithTheRegistrar) {
  BinaryMessenger messenger;
  platform::FakeSystemSettings settings;
  {
    platform::PluginRegistrar registrar(messenger);
    PortwickPlugin::registerWith(registrar, settings);
  }
  EXPECT_THROW(MethodChannel(QStringLiteral("Portwick"), messenger).invokeMethod(QStringLiteral("x")),
               platform::MissingPluginException);
  EXPECT_EQ(settings.openCount, 0);
}

}  // namespace
}  // namespace velmor::portwick
