#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QQuickWindow>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include "data/app_data.h"
#include "kit/provider_scope.h"
#include "launch_screen/launch_screen.h"
#include "link_source/link_source.h"
#include "main/app_main.h"
#include "preferences/memory_preference_store.h"
#include "stepped_animations.h"
#include "test_support.h"

namespace velmor::app::testing {

// A start of the app on a folder of its own, offscreen: the data paths there,
// preferences in memory, a launch screen and link source that record what
// they see, English as the system's language.
class AppStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppData::Environment& env = environment;
    const QString root = dir.path();
    env.appGroup = [root](const QString& id) -> std::optional<QString> { return root + "/groups/" + id; };
    env.applicationSupport = [root] { return root + "/support"; };
    env.temporary = [root] { return root + "/tmp"; };
    providers.scope().provide<AppData::Environment>(&env);
    providers.scope().provide<platform::PreferenceStore>(&prefs);
    host.launchScreen = &launch;
    host.linkSource = &links;
    host.systemLanguage = QStringLiteral("en");
    host.preferredLocales = {QStringLiteral("en-US")};
  }

  // A database of `rows` dots where start-up looks for it, and the
  // preferences of a user past onboarding.
  void createReturningUser(int rows) {
    const QString group = dir.path() + "/groups/group.brisvander.velmor.past";
    QDir().mkpath(group);
    velmor::testing::DbFixture::create((group + "/Velmor.db").toStdString(), 3, 3, rows);
    prefs.setBool(QStringLiteral("guide"), false);
    prefs.setBool(QStringLiteral("open_create_record"), false);
  }

  // The app's window at `width` x `height`, shown and active, as a user
  // finds it before touching it (on a display server a resize and the focus
  // come later than asked for).
  static void showAt(QQuickWindow* window, int width, int height) {
    window->resize(width, height);
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_TRUE(QTest::qWaitFor([&] {
      return window->width() == width && window->height() == height && window->contentItem()->width() == width &&
             window->contentItem()->height() == height;
    }));
  }

  QTemporaryDir dir;
  AppData::Environment environment;
  // The data opens in this scope and closes with it.
  ScopedProviderScope providers;
  platform::MemoryPreferenceStore prefs;
  platform::FakeLaunchScreen launch;
  platform::LinkSource links;
  HostServices host;
  velmor::testing::SteppedAnimations animations;
};

}  // namespace velmor::app::testing
