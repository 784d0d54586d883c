#include "data/app_data.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <stdexcept>

#include "app_group/app_group.h"
#include "config/app_global.h"
#include "io/data_export.h"
#include "util/app_settings.h"
#include "standard_dirs/standard_dirs.h"
#include "base/unicode_text.h"

namespace velmor::app {

namespace {

struct State {
  std::unique_ptr<MemoStore> store;
  DataPaths paths;
  bool opening = false;
  std::optional<AppData::Environment> environment;
};

State& state() {
  static State s;
  return s;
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
  env.startLater = [](std::function<void()> work) {
    QTimer::singleShot(0, QCoreApplication::instance(), std::move(work));
  };
  return env;
}

const AppData::Environment& environment() {
  auto& s = state();
  if (!s.environment) s.environment = defaultEnvironment();
  return *s.environment;
}

// Runs one optional step; a failure is printed under the step's own name
// ("[AppData] ingestInbox failed: …") and the step yields none.
template <class Fn>
auto safe(const char* step, Fn&& fn) -> std::optional<decltype(fn())> {
  try {
    return fn();
  } catch (const std::exception& e) {
    qDebug().noquote() << QStringLiteral("[AppData] %1 failed: %2")
                              .arg(QLatin1String(step), QString::fromStdString(e.what()));
  } catch (...) {
    qDebug().noquote() << QStringLiteral("[AppData] %1 failed: unknown error").arg(QLatin1String(step));
  }
  return std::nullopt;
}

// A draft that equals a dot after a migration was saved by an older build
// that had already stored it; keeping it would offer the same text again.
bool dropStaleDraft(MemoStore& store) {
  auto* prefs = AppGlobal::prefs();
  if (!prefs) return false;
  const std::string draft = trimUnicode(prefs->getString(QString::fromLatin1(prefkeys::kDraft)).value_or(QString()).toStdString());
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
  // Exports and share images handed to other programs lie in the private
  // temporary folder (RAM-backed under $XDG_RUNTIME_DIR): a day is enough.
  safe("removeStaleExports", [&] {
    const std::string temp = store.paths().temp;
    const auto parent = QFileInfo(QString::fromStdString(temp)).absolutePath().toStdString();
    return io::removeStaleExports(temp, store.clock()()) + io::removeStaleExports(parent, store.clock()());
  });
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

  const auto& env = environment();
  const auto group = env.appGroup(QString::fromLatin1(kAppGroupId));
  if (!group || group->isEmpty()) {
    throw std::logic_error("App Group group.brisvander.velmor.past 不可用，拒绝在其他位置建库");
  }
  const QString support = env.applicationSupport();
  DataPaths paths;
  std::unique_ptr<MemoStore> store;
  try {
    const QString temp = env.temporary();
    paths = DataPaths{group->toStdString(), QDir(support).filePath(QStringLiteral("velmor_safety")).toStdString(),
                      QDir(*group).filePath(QStringLiteral("inbox")).toStdString(),
                      QDir(temp).filePath(QStringLiteral("velmor")).toStdString()};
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
  s.paths = paths;
  s.store = std::move(store);
  MemoStore& opened = *s.store;
  const OpenReport report = opened.openReport();
  qDebug().noquote() << "[AppData]" << QString::fromStdString(report.toString());

  safe("ingestInbox", [&] { return opened.ingestInbox(); });
  if (report.status == OpenStatus::migrated) {
    safe("dropStaleDraft", [&] { return dropStaleDraft(opened); });
  }
  env.startLater([] {
    if (state().store) housekeeping(*state().store);
  });
  return report;
}

bool AppData::isOpen() { return state().store != nullptr; }

MemoStore& AppData::store() {
  if (!state().store) throw std::logic_error("AppData.init() 尚未完成");
  return *state().store;
}

const DataPaths& AppData::paths() {
  if (!state().store) throw std::logic_error("AppData.init() 尚未完成");
  return state().paths;
}

std::optional<IngestReport> AppData::onResume() {
  if (!state().store) return std::nullopt;
  return safe("ingestInbox", [] { return state().store->ingestInbox(); });
}

void AppData::setEnvironmentForTesting(Environment env) {
  auto defaults = defaultEnvironment();
  if (!env.appGroup) env.appGroup = defaults.appGroup;
  if (!env.applicationSupport) env.applicationSupport = defaults.applicationSupport;
  if (!env.temporary) env.temporary = defaults.temporary;
  if (!env.factory) env.factory = defaults.factory;
  if (!env.files) env.files = defaults.files;
  if (!env.clock) env.clock = defaults.clock;
  if (!env.startLater) env.startLater = defaults.startLater;
  state().environment = std::move(env);
}

void AppData::resetForTesting() {
  auto& s = state();
  s.store.reset();
  s.paths = {};
  s.environment.reset();
}

}  // namespace velmor::app
