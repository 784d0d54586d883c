/*
 * Tests DesktopSystemSettings against a fake desktop that resolves installed programs and records
 * each start, and DesktopUrlOpener against FakeSystemSettings.
 */
#include <gtest/gtest.h>

#include "system_settings/system_settings.h"
#include "url_opener/url_opener.h"

namespace velmor::platform {
namespace {

// Settings whose PATH holds `installed` and whose start succeeds unless `startFails`.
struct FakeDesktop {
  explicit FakeDesktop(QStringList installed = {}, bool startFails = false)
      : installed(std::move(installed)), startFails(startFails) {}

  QStringList installed;
  bool startFails;
  QStringList started;  // "program args..."

  // Installed names resolve to "/usr/bin/<name>" and others to an empty string. Each start is
  // recorded as one space-joined line, e.g. "/usr/bin/gnome-control-center applications". The
  // lambdas capture this, so the settings must not outlive the fake.
  DesktopSystemSettings settings(const QString& currentDesktop) {
    return DesktopSystemSettings({
        [this](const QString& name) { return installed.contains(name) ? "/usr/bin/" + name : QString(); },
        [this](const QString& program, const QStringList& args) {
          started << (QStringList{program} + args).join(' ');
          return !startFails;
        },
        currentDesktop,
    });
  }
};

TEST(SystemSettingsTest, StartsTheDesktopsOwnSettingsFirst) {
  // The cases expect the desktop name to match case-insensitively and by its colon-separated
  // parts. They expect another installed program to start when the desktop is unknown or its own
  // program is missing.
  struct Case {
    QString desktop;
    QStringList installed;
    QString expected;
  } cases[] = {
      {"GNOME", {"systemsettings", "gnome-control-center"}, "/usr/bin/gnome-control-center applications"},
      {"ubuntu:GNOME", {"systemsettings", "gnome-control-center"}, "/usr/bin/gnome-control-center applications"},
      {"KDE", {"systemsettings", "gnome-control-center"}, "/usr/bin/systemsettings"},
      {"kde", {"systemsettings", "gnome-control-center"}, "/usr/bin/systemsettings"},
      {"", {"xfce4-settings-manager", "systemsettings"}, "/usr/bin/systemsettings"},
      {"XFCE", {"gnome-control-center"}, "/usr/bin/gnome-control-center applications"},
  };
  for (const Case& c : cases) {
    FakeDesktop desktop(c.installed);
    EXPECT_TRUE(desktop.settings(c.desktop).open()) << c.desktop.toStdString();
    EXPECT_EQ(desktop.started, QStringList{c.expected}) << c.desktop.toStdString();
  }
}

TEST(SystemSettingsTest, NothingKnownOrNothingStartedOpensNothing) {
  FakeDesktop none;
  EXPECT_FALSE(none.settings("GNOME").open());
  EXPECT_TRUE(none.started.isEmpty());

  // Both programs resolve and every start reports failure, so finding a program is not success by
  // itself: open() is false.
  FakeDesktop broken({"gnome-control-center", "systemsettings"}, /*startFails=*/true);
  EXPECT_FALSE(broken.settings("GNOME").open());
  EXPECT_EQ(broken.started.size(), 2);  // tried each one found
}

TEST(UrlOpenerTest, AppSettingsGoesToTheSystemSettings) {
  FakeSystemSettings settings;
  DesktopUrlOpener opener(settings);
  EXPECT_TRUE(opener.open("app-settings:"));
  EXPECT_EQ(settings.openCount, 1);
  settings.opens = false;
  // Scheme matching ignores case. A false from the settings is passed on but still counted, and a
  // string without a scheme never reaches them.
  EXPECT_FALSE(opener.open("APP-SETTINGS:"));
  EXPECT_EQ(settings.openCount, 2);
  EXPECT_FALSE(opener.open("no scheme at all"));
  EXPECT_EQ(settings.openCount, 2);
}

}  // namespace
}  // namespace velmor::platform
