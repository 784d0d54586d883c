#pragma once

// The running app for the benchmarks: start-up as the host does it (items
// of its window are found with the tests' item search).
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

}  // namespace velmor::bench
