/*
 * Tests the appearance layer: the VELMOR_APPEARANCE override, the mapping from portal values to
 * schemes, a disconnected bus, and a live exchange with a portal over a private D-Bus peer
 * connection. It also covers the fake's change signal and the recording haptics. PortalFixture
 * runs the server and FakePortal on a worker thread, so the appearance's blocking calls from the
 * test thread can be answered. Each step on the portal side is queued to that thread and waited
 * for.
 */
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServer>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QThread>

#include "appearance/appearance.h"
#include "appearance/fake_appearance.h"
#include "appearance/portal_appearance.h"
#include "haptics/haptics.h"
#include "haptics/recording_haptics.h"
#include "qt_wait.h"

namespace velmor::platform {
namespace {

using Scheme = Appearance::Scheme;

TEST(AppearanceTest, EnvironmentOverride) {
  // Surrounding spaces and letter case are ignored (" Dark " gives Dark); an empty value or an
  // unknown word gives no override.
  const std::pair<const char*, std::optional<Scheme>> cases[] = {{"light", Scheme::Light},
                                                                 {"dark", Scheme::Dark},
                                                                 {" Dark ", Scheme::Dark},
                                                                 {"", std::nullopt},
                                                                 {"auto", std::nullopt}};
  for (auto [value, expected] : cases) {
    qputenv("VELMOR_APPEARANCE", value);
    EXPECT_EQ(appearanceOverrideFromEnvironment(), expected) << value;
  }
  // The override also decides what createSystemAppearance returns. The variable is removed
  // afterwards so later tests see the system's value.
  qputenv("VELMOR_APPEARANCE", "dark");
  EXPECT_TRUE(createSystemAppearance()->isDark());
  qunsetenv("VELMOR_APPEARANCE");
}

TEST(AppearanceTest, PortalValuesMapToSchemes) {
  // Adds one QDBusVariant layer, the way a D-Bus variant arrives.
  const auto wrap = [](const QVariant& v) { return QVariant::fromValue(QDBusVariant(v)); };
  // 1 means dark whether bare or wrapped twice; 2, 0, a string and an empty value all map to
  // light.
  EXPECT_EQ(PortalAppearance::schemeFromPortalValue(QVariant(1u)), Scheme::Dark);
  EXPECT_EQ(PortalAppearance::schemeFromPortalValue(wrap(wrap(QVariant(1u)))), Scheme::Dark);
  EXPECT_EQ(PortalAppearance::schemeFromPortalValue(wrap(QVariant(2u))), Scheme::Light);
  EXPECT_EQ(PortalAppearance::schemeFromPortalValue(wrap(QVariant(0u))), Scheme::Light);
  EXPECT_EQ(PortalAppearance::schemeFromPortalValue(QVariant(QStringLiteral("dark"))), Scheme::Light);
  EXPECT_EQ(PortalAppearance::schemeFromPortalValue(QVariant()), Scheme::Light);
}

TEST(AppearanceTest, NoBusMeansLight) {
  // A connection by a name never opened is not connected; the appearance then reports light
  // instead of failing.
  PortalAppearance appearance(QDBusConnection(QStringLiteral("not-connected")));
  EXPECT_EQ(appearance.scheme(), Scheme::Light);
}

// A stand-in portal on a peer-to-peer connection, served from its own thread
// so the appearance's blocking Read can be answered.
class FakePortal : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

 public:
  // What Read answers for the colour scheme; 1 maps to dark.
  uint value = 1;
  // The client's connection, set when it arrives; emitChange sends over it, so it must be set
  // first.
  std::optional<QDBusConnection> peer;

 public slots:
  // ExportAllSlots makes this a D-Bus method; any other namespace or key answers 0.
  QDBusVariant Read(const QString& nameSpace, const QString& key) {
    if (nameSpace != "org.freedesktop.appearance" || key != "color-scheme") return QDBusVariant(QVariant(0u));
    // The portal wraps the value twice.
    return QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant(value))));
  }

  // Sends SettingChanged on the portal's object path with the value wrapped once.
  void emitChange(const QString& nameSpace, const QString& key, uint newValue) {
    QDBusMessage signal = QDBusMessage::createSignal("/org/freedesktop/portal/desktop",
                                                     "org.freedesktop.portal.Settings", "SettingChanged");
    signal << nameSpace << key << QVariant::fromValue(QDBusVariant(QVariant(newValue)));
    peer->send(signal);
  }
};

class PortalFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // context lives on the worker thread, so lambdas queued to it run there.
    // BlockingQueuedConnection makes SetUp wait until the server exists and its address is set.
    context = new QObject;
    context->moveToThread(&thread);
    thread.start();
    QMetaObject::invokeMethod(
        context,
        [this] {
          // Listens on a Unix socket in a temporary spot under /tmp; the address is read back for
          // the client.
          server = new QDBusServer(QStringLiteral("unix:tmpdir=/tmp"));
          portal = new FakePortal;
          // Runs on the worker thread, with portal as context, and exports the portal on the
          // incoming connection there.
          QObject::connect(server, &QDBusServer::newConnection, portal, [this](const QDBusConnection& c) {
            portal->peer = c;
            portal->peer->registerObject("/org/freedesktop/portal/desktop", portal, QDBusConnection::ExportAllSlots);
          });
          address = server->address();
        },
        Qt::BlockingQueuedConnection);
    ASSERT_FALSE(address.isEmpty());
    // The client connects from the test thread under the name "portal-test". SetUp then waits for
    // the server side to see it; without a peer, emitChange has nothing to send on.
    client.emplace(QDBusConnection::connectToPeer(address, QStringLiteral("portal-test")));
    ASSERT_TRUE(client->isConnected());
    ASSERT_TRUE(testing::waitUntil([&] { return hasPeer(); }));
  }

  void TearDown() override {
    // The client goes first and its named connection is dropped. Then the portal and server are
    // deleted on their own thread, before the thread stops.
    client.reset();
    QDBusConnection::disconnectFromPeer(QStringLiteral("portal-test"));
    QMetaObject::invokeMethod(
        context,
        [this] {
          delete portal;
          delete server;
        },
        Qt::BlockingQueuedConnection);
    context->deleteLater();
    thread.quit();
    thread.wait();
  }

  // Reads peer on the worker thread, where the connection handler writes it, so the two never
  // race.
  bool hasPeer() {
    bool has = false;
    QMetaObject::invokeMethod(
        context, [&] { has = portal->peer.has_value(); }, Qt::BlockingQueuedConnection);
    return has;
  }

  // Copies the arguments and blocks until the signal is sent. Delivery to the appearance still
  // happens later, hence the waits after each change.
  void change(const QString& nameSpace, const QString& key, uint value) {
    QMetaObject::invokeMethod(
        context, [=, this] { portal->emitChange(nameSpace, key, value); }, Qt::BlockingQueuedConnection);
  }

  QThread thread;
  QObject* context = nullptr;  // lives in `thread`; work for the portal is queued to it
  QDBusServer* server = nullptr;
  FakePortal* portal = nullptr;
  QString address;
  std::optional<QDBusConnection> client;
};

TEST_F(PortalFixture, ReadsTheSchemeThenFollowsChanges) {
  // Reads at construction: FakePortal answers 1, so the scheme starts dark.
  PortalAppearance appearance(*client, QString());
  EXPECT_EQ(appearance.scheme(), Scheme::Dark);
  QSignalSpy spy(&appearance, &Appearance::schemeChanged);

  // 2 maps to light, a real change, so one schemeChanged follows.
  change("org.freedesktop.appearance", "color-scheme", 2);
  ASSERT_TRUE(testing::waitUntil([&] { return spy.count() == 1; }));
  EXPECT_EQ(appearance.scheme(), Scheme::Light);

  // Other settings and repeats of the same value change nothing.
  change("org.freedesktop.appearance", "accent-color", 1);
  // Same key under another namespace is ignored.
  change("org.gnome.desktop.interface", "color-scheme", 1);
  // 0 maps to light like 2, so it repeats the current scheme and emits nothing.
  change("org.freedesktop.appearance", "color-scheme", 0);
  // Spins the event loop so any wrongly emitted signal would have arrived before the count is
  // checked.
  testing::spin(100);
  EXPECT_EQ(spy.count(), 1);

  change("org.freedesktop.appearance", "color-scheme", 1);
  ASSERT_TRUE(testing::waitUntil([&] { return spy.count() == 2; }));
  // The signal's first argument is the new scheme.
  EXPECT_EQ(spy.at(1).at(0).value<Scheme>(), Scheme::Dark);
}

TEST(FakeAppearanceTest, SignalsOnlyRealChanges) {
  FakeAppearance fake;
  QSignalSpy spy(&fake, &Appearance::schemeChanged);
  // Only the switch to dark counts: setting light, the fake's starting scheme, and repeating dark
  // emit nothing.
  fake.setScheme(Scheme::Light);
  fake.setScheme(Scheme::Dark);
  fake.setScheme(Scheme::Dark);
  EXPECT_EQ(spy.count(), 1);
  EXPECT_TRUE(fake.isDark());
}

TEST(HapticsTest, RecordingFakeInstallsItselfForItsLifetime) {
  // No recorder exists yet, so this goes to the default.
  haptics().perform(Haptics::Kind::LightImpact);  // the no-op default
  {
    // Installs itself on construction and is removed when it goes out of scope, so only the two
    // calls inside this block are recorded.
    RecordingHaptics recorder;
    haptics().perform(Haptics::Kind::MediumImpact);
    haptics().perform(Haptics::Kind::SelectionClick);
    EXPECT_EQ(recorder.calls, (std::vector<Haptics::Kind>{Haptics::Kind::MediumImpact, Haptics::Kind::SelectionClick}));
  }
  haptics().perform(Haptics::Kind::LightImpact);  // back to the default, no dangling fake
}

}  // namespace
}  // namespace velmor::platform

#include "appearance_test.moc"
