#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "base/date_time.h"
#include "base/file_ops.h"
#include "velmor_data/data_paths.h"
#include "velmor_data/memo_store.h"
#include "velmor_data/sqlite_db.h"

namespace velmor::app {

// The holder of the opened data: the one MemoStore and its DataPaths, set
// together once the store has opened and never replaced. Both live in the root
// container (ProviderScope), so a test's own scope starts with the data closed
// and closes it when it goes.
class AppData {
 public:
  static constexpr const char* kAppGroupId = "group.brisvander.velmor.past";

  // Opens the data once per process: App Group lookup, paths, the store, the
  // inbox, the stale-draft check after a migration; starts the housekeeping
  // without waiting for it. Later calls return the first report. Raises
  // DataUnavailable (also for a refused data folder, such as a symlinked
  // inbox), the logic error of a missing App Group, or the store's other
  // errors (the data then stays closed).
  static OpenReport init();

  static bool isOpen();
  // Raise std::logic_error("AppData.init() 尚未完成") before init() succeeded.
  static MemoStore& store();
  static const DataPaths& paths();

  // Takes in the inbox again (the app came back to the foreground); none when
  // the data is not open or the ingestion failed.
  static std::optional<IngestReport> onResume();

  // The app quits: the work under way on the store stops at its next step
  // (MemoStore::stop: copies, checks, merges, the lists' reads). Called
  // before the container lets the providers and the data go, so that they
  // wait only briefly for their workers; the store closes with the data,
  // once its work has ended.
  static void stop();

  // Where the data lives and how it is opened; the running app uses the
  // platform layers. A test provides its own to the root container
  // (ProviderScope::provide<AppData::Environment>); fields left empty take
  // the running app's.
  struct Environment {
    std::function<std::optional<QString>(const QString& id)> appGroup;
    std::function<QString()> applicationSupport;
    std::function<QString()> temporary;
    DatabaseFactory* factory = nullptr;
    FileOps* files = nullptr;
    Clock clock;
    // Calls `begin` later on this thread, by default once the window's first
    // frame is on screen; `begin` hands the housekeeping to a worker.
    std::function<void(std::function<void()>)> startLater;
  };
};

}  // namespace velmor::app
