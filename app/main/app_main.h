#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace velmor::platform {
class LaunchScreen;
class LinkSource;
}  // namespace velmor::platform

namespace velmor::app {

// What the host program hands to the app.
struct HostServices {
  platform::LaunchScreen* launchScreen = nullptr;  // held by the host at start
  platform::LinkSource* linkSource = nullptr;      // launch link and links while running
  // The language code of the system's primary locale ("zh", "en", ...).
  QString systemLanguage;
  // The system's preferred locales in order (BCP 47 names such as "zh-Hant-TW").
  QStringList preferredLocales;
};

// The App deliverable's entry, run by the host on its QGuiApplication before
// the event loop starts: loads the globals, opens the data, and shows the root
// view, or the fallback screen when the database cannot be opened. Returns
// 0 when a screen is up; otherwise prints the start-up error and returns 1
// (the host then exits: no root view ever runs without an open store).
int appMain(HostServices& host);

// The quit's end, the one path whether the window was closed or a signal
// came: windows, engines and providers go while the application still
// exists. The work on the store stops first; the providers and the data then
// wait for their workers, and the store closes last. The preference store's
// writes still behind are written out before it returns. appMain makes it a post
// routine (it runs as the application goes, after the event loop has ended
// and aboutToQuit was emitted); a program that cannot get there (the display
// ended under it) runs it itself. Running it again does nothing.
void tearDown();

// The window on screen after appMain (the root view's or the fallback's), for
// tests and the host; nullptr before.
QObject* currentWindow();

}  // namespace velmor::app
