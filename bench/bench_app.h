#pragma once

// The running app for the benchmarks: start-up as the host does it (items
// of its window are found with the tests' item search).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "bench_fixture.h"
#include "item_search.h"
#include "link_source/link_source.h"
#include "main/app_main.h"
#include "state/store_providers.h"
#include "ui_thread_time.h"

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

// Runs the event loop for `ms` of wall time.
inline void settle(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The running app (offscreen) on a data folder of 10,000 dots, or as many as
// the argument --dots=N says, alike or, with --fixture=realistic, shaped like
// a user's (both taken out of the arguments), started as the program starts
// it, with the home list up and complete; `topDot`, when given, is the
// newest dot, on top of the list.
class HomeApp {
 public:
  HomeApp(int& argc, char** argv, const std::string& topDot = {})
      : dots_(std::atoi(takeArgument(argc, argv, "--dots=", "10000"))),
        shape_(std::strcmp(takeArgument(argc, argv, "--fixture=", "uniform"), "realistic") == 0 ? DotShape::realistic
                                                                                                : DotShape::uniform) {
    const int active = velmor::bench::makeAppFolder(root_.path(), dots_, shape_, topDot);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VELMOR_APP_GROUP_ROOT", (root_.path() + "/groups").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root_.path() + "/xdg").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (root_.path() + "/run").toLocal8Bit());
    app_ = std::make_unique<UiThreadTimingApp>(argc, argv);
    app::StoreQueryProvider::setReadsOffUiThread(true);  // as the program does
    if (startApp(links_) != 0) return;
    std::printf("%d dots (%s), %d outside the Trash\n", dots_, shapeName(shape_), active);
    window_ = qobject_cast<QQuickWindow*>(app::currentWindow());
    if (!window_ || !spinUntil([this, active] {
          list_ = app::testing::findItem(window_->contentItem(), QStringLiteral("homeList"));
          return list_ && list_->property("count").toInt() == active;
        })) {
      std::fprintf(stderr, "the home list did not come up\n");
      window_ = nullptr;
    }
  }
  bool started() const { return window_ != nullptr; }
  QQuickWindow* window() const { return window_; }
  QQuickItem* list() const { return list_; }
  UiThreadTimingApp& app() { return *app_; }

 private:
  // The value of the argument `prefix`<value>, taken out of the arguments,
  // else `fallback`.
  static const char* takeArgument(int& argc, char** argv, const char* prefix, const char* fallback) {
    const std::size_t length = std::strlen(prefix);
    for (int i = 1; i < argc; ++i) {
      if (std::strncmp(argv[i], prefix, length) != 0) continue;
      const char* value = argv[i] + length;
      for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
      --argc;
      return value;
    }
    return fallback;
  }

  int dots_;
  DotShape shape_;
  QTemporaryDir root_;
  std::unique_ptr<UiThreadTimingApp> app_;
  platform::LinkSource links_;
  QQuickWindow* window_ = nullptr;
  QQuickItem* list_ = nullptr;
};

}  // namespace velmor::bench
