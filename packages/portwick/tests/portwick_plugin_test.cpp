/*
 * Drives the Portwick plug-in through a real messenger, registrar and channel: every call opens
 * the settings once with no reply, a false or throwing open reaches the user through the tell
 * callback, and the handler goes with the registrar.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include <stdexcept>

#include "channels/method_channel.h"
#include "channels/plugin_registrar.h"
#include "portwick/portwick_plugin.h"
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

// Settings that do not open (or whose start fails) are told to the user,
// once per call; the caller still gets no reply.
TEST(PortwickPluginTest, SettingsThatDoNotOpenAreToldToTheUser) {
  // told is how many messages one call should give the callback: zero when the settings opened,
  // one otherwise.
  struct Case {
    const char* what;
    bool opens;
    bool throws;
    int told;
  };
  // The throwing case keeps opens true: a thrown open still counts as not opened, because
  // guardedOr then gives its fallback false.
  for (const Case& c : {Case{"opened", true, false, 0}, Case{"nothing opened", false, false, 1},
                        Case{"the start failed", true, true, 1}}) {
    SCOPED_TRACE(c.what);
    BinaryMessenger messenger;
    // Built inside the loop, so each case gets fresh settings whose open returns or throws as that
    // case says.
    struct Settings : platform::SystemSettings {
      bool opens = true, throws = false;
      bool open() override {
        if (throws) throw std::runtime_error("no settings program");
        return opens;
      }
    } settings;
    settings.opens = c.opens;
    settings.throws = c.throws;
    QStringList told;
    platform::PluginRegistrar registrar(messenger);
    // The callback only collects what it is given, so a failed call must add exactly one message.
    PortwickPlugin::registerWith(registrar, settings, [&](const QString& message) { told << message; });

    EXPECT_FALSE(MethodChannel(QStringLiteral("Portwick"), messenger).invokeMethod({}).isValid());
    EXPECT_EQ(told.size(), c.told);
    // The message is platformText(settingsNotOpened), checked here by its English text.
    for (const QString& message : told) EXPECT_EQ(message, "The system settings could not be opened.");
  }
}

TEST(PortwickPluginTest, TheChannelGoesWithTheRegistrar) {
  BinaryMessenger messenger;
  platform::FakeSystemSettings settings;
  {
    // Registered without tell; once the registrar ends at the brace, the call throws
    // MissingPluginException and open never runs.
    platform::PluginRegistrar registrar(messenger);
    PortwickPlugin::registerWith(registrar, settings);
  }
  EXPECT_THROW(MethodChannel(QStringLiteral("Portwick"), messenger).invokeMethod(QStringLiteral("x")),
               platform::MissingPluginException);
  EXPECT_EQ(settings.openCount, 0);
}

}  // namespace
}  // namespace velmor::portwick
