#pragma once

// Data for the benchmarks: a store of dots written straight through SQL
// (fast), and a data folder laid out the way the app's start-up looks for it.
#include <QDir>
#include <QFile>
#include <QString>

#include <chrono>
#include <string>

#include "realistic_dots.h"
#include "velmor_data/memo.h"
#include "velmor_data/memo_store.h"
#include "velmor_data/sqlite_db.h"

namespace velmor::bench {

// The i-th of `count` bench dots: its text and its time (microseconds since
// the epoch). The dots are spread evenly over the three whole years 2021 to
// 2023, the oldest first, so that every day of the year has dots of earlier
// years at any count: a dot saved today finds the same kind of "on this day"
// at 1,000 dots as at 100,000, and the actions compare like with like.
inline std::string dotText(int i) {
  return std::string("A thought worth keeping, number ") + std::to_string(i) + " #idea";
}
inline long long dotMicros(int i, int count) {
  constexpr long long kFirst = 1609459200000000LL;       // 2021-01-01 00:00 UTC
  constexpr long long kSpan = 1095LL * 86400 * 1000000;  // to 2024-01-01
  return kFirst + static_cast<long long>(i) * (kSpan / count);
}

// Adds `count` dots (see dotMicros), each with a tag, to the store's file
// through a connection of its own.
inline void fillDots(const MemoStore& store, int count) {
  SqliteDatabaseFactory factory;
  const auto db = factory.open(store.paths().databaseFile(), OpenMode::ReadWrite);
  db->transaction([&] {
    for (int i = 0; i < count; ++i) {
      const std::string t = Stamp::formatMicros(dotMicros(i, count));
      db->execute(
          "INSERT INTO MemoTable (id, createTime, updateTime, content, stick, upload) VALUES (?, ?, ?, ?, 0, 0)",
          {std::string("id-") + std::to_string(i), t, t, dotText(i)});
    }
  });
}

// The two kinds of store: every dot alike (above), or shaped like a user's
// (realistic_dots.h).
enum class DotShape { uniform, realistic };

inline const char* shapeName(DotShape shape) { return shape == DotShape::uniform ? "uniform" : "realistic"; }

// The start of the current hour: the realistic dots are made relative to it,
// so every store made in one run has the same dates.
inline long long fixtureNow() {
  using namespace std::chrono;
  const long long micros = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  return micros - micros % (3600LL * 1000000);
}

// Adds `count` realistic dots (see realisticDots) to the store's file through
// a connection of its own; returns how many are outside the Trash.
inline int fillRealisticDots(const MemoStore& store, int count) {
  SqliteDatabaseFactory factory;
  const auto db = factory.open(store.paths().databaseFile(), OpenMode::ReadWrite);
  int active = 0;
  const auto stamp = [](const std::optional<long long>& micros) {
    return micros ? Value(Stamp::formatMicros(*micros)) : Value();
  };
  db->transaction([&] {
    for (const RealisticDot& d : realisticDots(count, fixtureNow())) {
      db->execute(
          "INSERT INTO MemoTable (id, createTime, updateTime, stickTime, content, stick, upload, deleteTime, parentId) "
          "VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?)",
          {d.id, Stamp::formatMicros(d.created), Stamp::formatMicros(d.updated), stamp(d.pinnedAt), d.content,
           std::int64_t{d.pinnedAt ? 1 : 0}, stamp(d.deletedAt), d.parentId ? Value(*d.parentId) : Value()});
      if (!d.deletedAt) ++active;
    }
  });
  return active;
}

// Under `root`: the shared container with `count` dots of the given shape,
// today's safety snapshot (start-up then copies nothing) and preferences past
// onboarding; returns how many dots are outside the Trash. Start the app with
// VELMOR_APP_GROUP_ROOT=root/groups, XDG_DATA_HOME=root/xdg and
// XDG_RUNTIME_DIR=root/run.
// `topDot`, when given, is saved last, as the newest dot on top of the list.
inline int makeAppFolder(const QString& root, int count, DotShape shape = DotShape::uniform,
                         const std::string& topDot = {}) {
  const QString group = root + "/groups/group.brisvander.velmor.past";
  QDir().mkpath(group);
  SqliteDatabaseFactory factory;
  DataPaths paths{group.toStdString(), (root + "/support/velmor_safety").toStdString(),
                  (group + "/inbox").toStdString(), (root + "/tmp/velmor").toStdString()};
  auto store = MemoStore::open(factory, paths);
  int active = count;
  if (shape == DotShape::realistic) {
    active = fillRealisticDots(*store, count);
  } else {
    fillDots(*store, count);
  }
  if (!topDot.empty()) {
    store->add(topDot, "share");
    ++active;
  }
  store->dailySnapshotIfNeeded();
  const QString support = root + "/xdg/velmor/ApplicationSupport";
  QDir().mkpath(support);
  QFile prefs(support + "/preferences.json");
  prefs.open(QIODevice::WriteOnly);
  prefs.write(R"({"guide": false, "open_create_record": false})");
  QDir().mkpath(root + "/run");
  QFile::setPermissions(root + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return active;
}

}  // namespace velmor::bench
