#pragma once

// The running app for the benchmarks: start-up as the host does it (items
// of its window are found with the tests' item search).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QString>

#include "item_search.h"
#include "link_source/link_source.h"
#include "main/app_main.h"

namespace velmor::bench {

// Runs the app's start-up (English, no launch link) on the data folder the
// environment names; 0 when a screen is up.
inline int startApp(platform::LinkSource& links) {
  app::HostServices services;
  services.linkSource = &links;
  services.systemLanguage = QStringLiteral("en");
  services.preferredLocales = {QStringLiteral("en-US")};
  return app::appMain(services);
}

// Runs the event loop until `done` holds or `ms` pass; returns whether it
// held. Unlike the tests' wait it never sleeps, so the time it ends at is the
// time `done` came true.
template <class Done>
bool spinUntil(Done done, int ms = 30000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

}  // namespace velmor::bench
