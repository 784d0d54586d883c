#include "data/app_data.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <memory>
#include <stdexcept>

#include "app_group/app_group.h"
#include "base/shared_folder_use.h"
#include "base/unicode_text.h"
#include "config/app_global.h"
#include "data/first_frame.h"
#include "io/data_export.h"
#include "kit/guard.h"
#include "kit/provider_scope.h"
#include "kit/qt_text.h"
#include "link_source/single_instance.h"
#include "log/log.h"
#include "standard_dirs/standard_dirs.h"
#include "util/app_settings.h"

namespace velmor::app {

namespace {

// What processes that have ended (or, at a quit, this one's stopped work)
// left in the private temporary folder: the copy of a backup or a download
// of a host killed during it, a validation copy, anything else written
// there. Exports stay for the programs they were handed to until their day
// is over (housekeeping).
void removeLeftovers(FileOps& files, const std::string& temp) {
  for (const std::string& path : files.list(temp)) {
    const std::string name = path.substr(path.rfind('/') + 1);
    if (name == SharedFolderUse::kLockFileName || io::isOwnTemporaryExport(name)) continue;
    try {
      if (!files.isDirectory(path)) files.remove(path);
    } catch (const std::exception&) {
    }
  }
}

// The opened data, held by the root container.
struct State : QObject {
  explicit State(ProviderToken) {}
  // The store closes first (stopping its workers and waiting for them);
  // then the last process to leave the temporary folder removes what that
  // work left there (the copy of a backup the quit stopped), as a start
  // does.
  ~State() override {
    store.reset();
    if (files) temporaryUse.leave([&] { removeLeftovers(*files, paths.temp); });
  }
  // Held while the app may write into the private temporary folder.
  SharedFolderUse temporaryUse;
  FileOps* files = nullptr;
  // Shared so that the housekeeping, started later, can tell whether it is
  // still there; work on a worker holds it (MemoStore::Hold), and the store
  // closes (stopping that work and waiting for it) when the container lets
  // it go.
  std::shared_ptr<MemoStore> store;
  DataPaths paths;
  bool opening = false;
};

State& state() { return ProviderScope::current().get<State>(); }

// The state when the container holds one; reads never make it (a provider
// that goes while the container is cleared may still ask).
State* existingState() {
  auto& scope = ProviderScope::current();
  return scope.has<State>() ? &scope.get<State>() : nullptr;
}

MemoStore* openStore() {
  auto* s = existingState();
  return s ? s->store.get() : nullptr;
}

AppData::Environment defaultEnvironment() {
  static SqliteDatabaseFactory factory;
  AppData::Environment env;
  env.appGroup = [](const QString& id) { return platform::LinuxAppGroup().containerPath(id); };
  env.applicationSupport = [] { return platform::LinuxStandardDirs().applicationSupportDirectory(); };
  env.temporary = [] { return platform::LinuxStandardDirs().temporaryDirectory(); };
  env.factory = &factory;
  env.files = &realFileOps();
  env.clock = systemClock();
  // Once the window's first frame is on screen (first_frame.h): the
  // integrity check and the daily copy read the whole database (tens of
  // milliseconds at 100,000 dots), and the Trash's purge copies it first.
  env.startLater = [](std::function<void()> begin) {
    auto* app = QCoreApplication::instance();
    QTimer::singleShot(0, app, [app, begin = std::move(begin)] { firstframe::after(app, begin); });
  };
  return env;
}

// The environment provided to the container, its empty fields filled from
// the running app's.
AppData::Environment environment() {
  auto env = defaultEnvironment();
  if (const auto* given = ProviderScope::current().provided<AppData::Environment>()) {
    if (given->appGroup) env.appGroup = given->appGroup;
    if (given->applicationSupport) env.applicationSupport = given->applicationSupport;
    if (given->temporary) env.temporary = given->temporary;
    if (given->factory) env.factory = given->factory;
    if (given->files) env.files = given->files;
    if (given->clock) env.clock = given->clock;
    if (given->startLater) env.startLater = given->startLater;
  }
  return env;
}

// Runs one optional step; a failure is printed under the step's own name
// ("velmor.appdata: ingestInbox failed: …") and the step yields none.
template <class Fn>
auto safe(const char* step, Fn&& fn) -> std::optional<decltype(fn())> {
  return kit::guardedOr<std::optional<decltype(fn())>>("AppData", step, std::nullopt, std::forward<Fn>(fn));
}

// A draft that equals a dot after a migration was saved by an older build
// that had already stored it; keeping it would offer the same text again.
bool dropStaleDraft(MemoStore& store) {
  auto* prefs = AppGlobal::prefs();
  if (!prefs) return false;
  const std::string draft =
      trimUnicode(prefs->getString(QString::fromLatin1(prefkeys::kDraft)).value_or(QString()).toStdString());
  if (draft.empty()) return false;
  for (const auto& memo : store.listActive()) {
    if (trimUnicode(memo.content()) == draft) {
      prefs->setString(QString::fromLatin1(prefkeys::kDraft), QString());
      return true;
    }
  }
  return false;
}

void housekeeping(MemoStore& store) {
  safe("dailySnapshotIfNeeded", [&] { return store.dailySnapshotIfNeeded(); });
  safe("purgeExpired", [&] { return store.purgeExpired(); });
  // The writes of the start are done: what they (and an earlier run ended by
  // a signal) left in the log goes into the file, so the next open has no
  // log to read.
  store.checkpoint();
  // Exports and share images handed to other programs lie in the private
  // temporary folder (RAM-backed under $XDG_RUNTIME_DIR): a day is enough.
  safe("removeStaleExports", [&] {
    const std::string temp = store.paths().temp;
    const auto parent = QFileInfo(QString::fromStdString(temp)).absolutePath().toStdString();
    return io::removeStaleExports(temp, store.clock()()) + io::removeStaleExports(parent, store.clock()());
  });
  store.releaseMemory();
  qCDebug(velmor::log::category("AppData")).noquote() << "housekeeping done";
}

}  // namespace

OpenReport AppData::init() {
  auto& s = state();
  if (s.store) return s.store->openReport();
  if (s.opening) throw std::logic_error("AppData.init() 尚未完成");
  s.opening = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{s.opening};

  const auto env = environment();
  const auto group = env.appGroup(QString::fromLatin1(kAppGroupId));
  if (!group || group->isEmpty()) {
    throw std::logic_error("App Group group.brisvander.velmor.past 不可用，拒绝在其他位置建库");
  }
  const QString support = env.applicationSupport();
  DataPaths paths;
  std::unique_ptr<MemoStore> store;
  try {
    // The store's own working folder: apps of two stores run side by side on
    // one runtime folder, and an export of one (named by the minute) must not
    // replace the other's while its share menu still offers it.
    const QString work = QStringLiteral("work-") + platform::SingleInstance::storeKey(*group);
    paths = DataPaths{group->toStdString(), QDir(support).filePath(QStringLiteral("velmor_safety")).toStdString(),
                      QDir(*group).filePath(QStringLiteral("inbox")).toStdString(),
                      QDir(env.temporary()).filePath(work).toStdString()};
    store = MemoStore::open(*env.factory, paths, *env.files, env.clock);
  } catch (const DataFolderRefused& e) {
    // A planted symlink or a foreign folder stays refused, but as data that
    // cannot be opened: the fallback screen shows why and offers a retry.
    throw DataUnavailable(QDir(*group).filePath(QStringLiteral("Velmor.db")).toStdString(), e.what());
  }
  // Change events reach listeners through the event loop, after the write.
  store->changes().setPoster([](std::function<void()> deliver) {
    if (auto* app = QCoreApplication::instance()) {
      QMetaObject::invokeMethod(app, std::move(deliver), Qt::QueuedConnection);
    }
  });
  s.temporaryUse = SharedFolderUse::take(paths.temp, [&] { removeLeftovers(*env.files, paths.temp); });
  s.files = env.files;
  s.paths = paths;
  s.store = std::move(store);
  MemoStore& opened = *s.store;
  const OpenReport report = opened.openReport();
  qCDebug(velmor::log::category("AppData")).noquote() << kit::qstr(report.toString());

  safe("ingestInbox", [&] { return opened.ingestInbox(); });
  if (report.status == OpenStatus::migrated) {
    safe("dropStaleDraft", [&] { return dropStaleDraft(opened); });
  }
  // On a worker, holding the store while it runs: a quit stops it and waits
  // for it before the store closes. The application waits for the global
  // pool when it ends.
  env.startLater([weak = std::weak_ptr<MemoStore>(s.store)] {
    kit::guarded("AppData", "housekeeping", [&] {
      const auto store = weak.lock();
      if (!store) return;
      QThreadPool::globalInstance()->start([hold = std::make_shared<MemoStore::Hold>(store->hold())] {
        const MemoStore::Hold held = std::move(*hold);
        housekeeping(held.store());
      });
    });
  });
  return report;
}

bool AppData::isOpen() { return openStore() != nullptr; }

MemoStore& AppData::store() {
  auto* store = openStore();
  if (!store) throw std::logic_error("AppData.init() 尚未完成");
  return *store;
}

const DataPaths& AppData::paths() {
  if (!openStore()) throw std::logic_error("AppData.init() 尚未完成");
  return existingState()->paths;
}

void AppData::stop() {
  if (auto* store = openStore()) store->stop();
}

std::optional<IngestReport> AppData::onResume() {
  auto* store = openStore();
  if (!store) return std::nullopt;
  return safe("ingestInbox", [store] { return store->ingestInbox(); });
}

}  // namespace velmor::app
