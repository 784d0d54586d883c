#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "data/app_data.h"
#include "kit/provider_scope.h"
#include "link_source/single_instance.h"
#include "test_support.h"

namespace velmor::app::testing {

// The app's data in a temporary folder: AppData's paths there, a settable
// clock, and a factory and file operations that tests can make fail, given to
// AppData through the root container. The data opens in the scope current at
// open() and closes with it; the fixture's own scope closes it at the latest.
struct AppDataEnv {
  velmor::testing::TempDir dir;
  velmor::testing::FakeClock clock;
  velmor::testing::ScriptedFactory factory;
  velmor::testing::FaultyFileOps files;

  AppData::Environment environment;
  // Declared last: goes first, with the data opened in it.
  ScopedProviderScope scope;

  std::string groupDir() const { return dir.path() + "/groups/group.brisvander.velmor.past"; }
  // The store's working folder in the temporary folder.
  std::string workDir() const {
    return dir.path() + "/tmp/work-" +
           platform::SingleInstance::storeKey(QString::fromStdString(groupDir())).toStdString();
  }

  // Points AppData at the folder (provided to the current scope);
  // housekeeping goes to `startLater` (dropped when none is given).
  void install(bool withAppGroup = true, std::function<void(std::function<void()>)> startLater = {}) {
    AppData::Environment& env = environment;
    env = {};
    const QString root = QString::fromStdString(dir.path());
    env.appGroup = [root, withAppGroup](const QString& id) -> std::optional<QString> {
      if (!withAppGroup) return std::nullopt;
      return root + "/groups/" + id;
    };
    env.applicationSupport = [root] { return root + "/support"; };
    env.temporary = [root] { return root + "/tmp"; };
    env.factory = &factory;
    env.files = &files;
    env.clock = clock.clock();
    env.startLater = startLater ? std::move(startLater) : [](std::function<void()>) {};
    ProviderScope::current().provide<AppData::Environment>(&env);
  }

  // Installs the folder and opens the data.
  MemoStore& open() {
    install();
    AppData::init();
    return AppData::store();
  }
};

}  // namespace velmor::app::testing
