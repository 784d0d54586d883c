/*
 * Keeps safety copies of the memo database in the safety folder, each a ".db" file with a ".json"
 * metadata file beside it that shares its base name. create copies the database file and its
 * non-empty sidecars as they lie on disk, while createFrom takes an online backup of an open
 * Database. Both end in finish, which writes the metadata atomically and then prunes that kind
 * down to its keep count. list rebuilds Snapshot records from the metadata files alone, skipping
 * any entry that fails to parse or whose ".db" is gone, and returns them newest first; prune and
 * hasDailyFor depend on that. removeLeftovers deletes the temporary names of interrupted copies
 * and metadata writes.
 */
#include "velmor_data/snapshot_store.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "base/json_reading.h"
#include "online_copy.h"
#include "velmor_data/memo.h"

namespace velmor {

namespace {

// Files SQLite may keep beside a database: create copies the non-empty ones with the snapshot, and
// prune removes them with it.
constexpr const char* kSidecars[] = {"-journal", "-wal", "-shm"};
// A metadata file is a few hundred bytes; anything far larger is not ours.
constexpr std::int64_t kMaxMetadataBytes = 64 * 1024;

// Zero-pads to at least `width` digits and keeps any longer value whole: pad(7, 2) gives "07",
// pad(123, 2) gives "123".
std::string pad(long long value, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*lld", width, value);
  return buf;
}

// Years outside 0..9999 take the extended ISO form (sign and six digits).
std::string isoYear(int year) {
  // Year 12345 becomes "+012345" and year -12 becomes "-000012".
  if (year >= 0 && year <= 9999) return pad(year, 4);
  std::string text(1, year < 0 ? '-' : '+');
  text += pad(std::llabs(year), 6);
  return text;
}

std::string optText(const std::optional<std::int64_t>& v) { return v ? std::to_string(*v) : "null"; }

bool endsWith(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A metadata number: integers as they are, reals truncated toward zero.
// Anything else (or a value beyond 64 bits) rejects the entry.
std::optional<std::int64_t> truncatedNumber(const nlohmann::json& v) {
  if (v.is_number_integer()) {
    // An unsigned value above the int64 maximum, such as 2^63, is rejected here rather than read
    // back as a negative number.
    if (v.is_number_unsigned() &&
        v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return std::nullopt;
    }
    return v.get<std::int64_t>();
  }
  if (v.is_number_float()) {
    const double d = std::trunc(v.get<double>());
    // The bounds are ±2^63, so -2^63 passes but 2^63 does not, since it cannot be held in an
    // int64. Truncation turns 3.9 into 3 and -3.9 into -3.
    if (!std::isfinite(d) || d < -9.2233720368547758e18 || d >= 9.2233720368547758e18) return std::nullopt;
    return static_cast<std::int64_t>(d);
  }
  return std::nullopt;
}

// Thrown by optionalNumber to drop the whole entry. list's catch-all swallows it.
struct BadEntry {};

// "rowCount"/"userVersion": a number or null/missing.
std::optional<std::int64_t> optionalNumber(const nlohmann::json& obj, const char* key) {
  const auto it = obj.find(key);
  // A missing or null field reads as "not known", but a present non-number, such as a string,
  // rejects the entry.
  if (it == obj.end() || it->is_null()) return std::nullopt;
  auto n = truncatedNumber(*it);
  if (!n) throw BadEntry{};
  return n;
}

}  // namespace

const char* snapshotLabel(SnapshotKind kind) {
  switch (kind) {
    case SnapshotKind::preMigration:
      return "pre_migration";
    case SnapshotKind::preRestore:
      return "pre_restore";
    case SnapshotKind::preImport:
      return "pre_import";
    case SnapshotKind::prePurge:
      return "pre_purge";
    case SnapshotKind::corrupt:
      return "corrupt";
    case SnapshotKind::daily:
      return "daily";
  }
  return "";
}

int snapshotKeep(SnapshotKind kind) {
  switch (kind) {
    case SnapshotKind::preMigration:
      return 5;
    case SnapshotKind::preRestore:
      return 10;
    case SnapshotKind::preImport:
      return 10;
    case SnapshotKind::prePurge:
      return 10;
    case SnapshotKind::corrupt:
      return 1073741824;  // in effect never pruned
    case SnapshotKind::daily:
      return 7;
  }
  return 0;
}

// The inverse of snapshotLabel, found by a linear search over kAllSnapshotKinds. list accepts only
// a label that one of those kinds produces.
std::optional<SnapshotKind> snapshotKindFromLabel(std::string_view label) {
  for (SnapshotKind kind : kAllSnapshotKinds) {
    if (label == snapshotLabel(kind)) return kind;
  }
  return std::nullopt;
}

std::string Snapshot::toString() const {
  return std::string("Snapshot(") + snapshotLabel(kind) + ", " + SnapshotStore::createdAtText(createdAt.micros) +
         ", rows=" + optText(rowCount) + ", v=" + optText(userVersion) + ", " + path + ")";
}

SnapshotStore::SnapshotStore(DataPaths paths, FileOps& files, Clock clock)
    : paths_(std::move(paths)), files_(files), clock_(std::move(clock)) {}

// Gives the label, the local date as eight digits, the time as six digits, and then the raw
// microsecond count. That count separates two snapshots of one kind taken in the same second.
std::string SnapshotStore::baseName(SnapshotKind kind, std::int64_t micros) {
  const CalendarFields f = localFieldsOf(micros);
  return std::string(snapshotLabel(kind)) + "_" + pad(f.year, 4) + pad(f.month, 2) + pad(f.day, 2) + "-" +
         pad(f.hour, 2) + pad(f.minute, 2) + pad(f.second, 2) + "-" + std::to_string(micros);
}

std::string SnapshotStore::createdAtText(std::int64_t micros) {
  const CalendarFields f = localFieldsOf(micros);
  std::string text = isoYear(f.year) + "-" + pad(f.month, 2) + "-" + pad(f.day, 2) + "T" + pad(f.hour, 2) + ":" +
                     pad(f.minute, 2) + ":" + pad(f.second, 2) + "." + pad(f.micros / 1000, 3);
  // Milliseconds are always written. Three more digits are added only when the sub-millisecond
  // part is nonzero, so 123000 micros gives ".123" and 123456 gives ".123456".
  if (f.micros % 1000 != 0) text += pad(f.micros % 1000, 3);
  return text;
}

std::string SnapshotStore::metadataJson(const Snapshot& s) {
  nlohmann::ordered_json j;
  j["kind"] = snapshotLabel(s.kind);
  j["createdAt"] = createdAtText(s.createdAt.micros);
  j["rowCount"] = s.rowCount ? nlohmann::ordered_json(*s.rowCount) : nlohmann::ordered_json(nullptr);
  j["userVersion"] = s.userVersion ? nlohmann::ordered_json(*s.userVersion) : nlohmann::ordered_json(nullptr);
  j["sizeBytes"] = s.sizeBytes;
  return j.dump();
}

std::optional<Snapshot> SnapshotStore::create(SnapshotKind kind, std::optional<std::int64_t> rowCount,
                                              std::optional<std::int64_t> userVersion) {
  const std::string db = paths_.databaseFile();
  // With no database file, or an empty one, nothing is written and there is no snapshot to return.
  if (!files_.exists(db) || files_.length(db) == 0) return std::nullopt;

  files_.createDirectories(paths_.safety);
  const std::int64_t now = clock_();
  const std::string base = joinPath(paths_.safety, baseName(kind, now));
  const std::string copy = base + ".db";

  // Only a complete copy ever carries the ".db" name. A partial one goes at
  // once: on a nearly full disk it would hold the last free space.
  try {
    // Copying under a ".tmp" name and then renaming means a ".db" name only ever appears on a
    // finished copy.
    files_.copy(db, copy + ".tmp");
    files_.rename(copy + ".tmp", copy);
  } catch (...) {
    try {
      files_.remove(copy + ".tmp");
    } catch (...) {
    }
    throw;
  }
  // This runs after the rename and outside the try, so a failed sidecar copy raises with the ".db"
  // already in place.
  for (const char* suffix : kSidecars) {
    const std::string side = db + suffix;
    if (files_.exists(side) && files_.length(side) > 0) files_.copy(side, copy + suffix);
  }
  return finish(base, kind, now, rowCount, userVersion);
}

Snapshot SnapshotStore::createFrom(Database& source, DatabaseFactory& factory, SnapshotKind kind,
                                   std::optional<std::int64_t> rowCount, std::optional<std::int64_t> userVersion) {
  files_.createDirectories(paths_.safety);
  const std::int64_t now = clock_();
  const std::string base = joinPath(paths_.safety, baseName(kind, now));
  const std::string copy = base + ".db";
  const std::string temp = copy + ".tmp";
  // SQLite flushes the copy before the backup returns; the metadata's atomic
  // write then flushes the folder, so the rename survives a crash too.
  try {
    // The online copy ends as one self-contained file, so unlike create there are no sidecars to
    // carry over.
    writeOnlineCopy(source, factory, files_, temp);
    files_.rename(temp, copy);
  } catch (...) {
    // This also clears the temporary files when the copy succeeded but the rename failed.
    removeDatabaseFiles(files_, temp);
    throw;
  }
  return finish(base, kind, now, rowCount, userVersion);
}

Snapshot SnapshotStore::finish(const std::string& base, SnapshotKind kind, std::int64_t now,
                               std::optional<std::int64_t> rowCount, std::optional<std::int64_t> userVersion) {
  const std::string copy = base + ".db";
  Snapshot snapshot;
  snapshot.path = copy;
  snapshot.kind = kind;
  snapshot.createdAt = DateTime::local(now);
  snapshot.rowCount = rowCount;
  snapshot.userVersion = userVersion;
  // The recorded size covers the ".db" file only, not any sidecars copied beside it.
  snapshot.sizeBytes = files_.length(copy);
  files_.writeAtomically(base + ".json", metadataJson(snapshot));

  // Pruning runs after the metadata is written, so the new snapshot appears in list and, as the
  // newest, falls within the kept count.
  prune(kind);
  return snapshot;
}

void SnapshotStore::prune(SnapshotKind kind) {
  const std::vector<Snapshot> all = list(kind);
  const auto keep = static_cast<std::size_t>(snapshotKeep(kind));
  // list returns newest first, so every index from `keep` onward is older than the kept ones. For
  // example, nine daily entries with a keep of 7 lose the two oldest.
  for (std::size_t i = keep; i < all.size(); ++i) {
    const std::string& db = all[i].path;
    files_.remove(db);
    // Paths from list always end in ".db", so dropping three characters gives the base name.
    files_.remove(db.substr(0, db.size() - 3) + ".json");
    for (const char* suffix : kSidecars) files_.remove(db + suffix);
  }
}

std::vector<Snapshot> SnapshotStore::list(std::optional<SnapshotKind> kind) {
  std::vector<Snapshot> out;
  // A missing safety folder lists as empty rather than raising.
  if (!files_.exists(paths_.safety)) return out;

  for (const std::string& entry : files_.list(paths_.safety)) {
    if (!endsWith(entry, ".json")) continue;
    // One unreadable entry must not hide the others.
    try {
      // A link, a FIFO or an oversized file raises, unread.
      const auto meta = parseJson(files_.readRegularFile(entry, kMaxMetadataBytes));
      if (!meta.is_object()) continue;

      std::string label;
      if (const auto it = meta.find("kind"); it != meta.end() && !it->is_null()) {
        // A kind that is present but not a string skips the entry.
        if (!it->is_string()) continue;
        label = it->get<std::string>();
      }
      const auto entryKind = snapshotKindFromLabel(label);
      if (!entryKind || (kind && *kind != *entryKind)) continue;

      // Swaps ".json" (five characters) for ".db". Metadata whose database copy has been removed
      // is passed over.
      const std::string db = entry.substr(0, entry.size() - 5) + ".db";
      if (!files_.exists(db)) continue;

      const auto created = meta.find("createdAt");
      if (created == meta.end() || !created->is_string()) continue;
      const auto createdAt = Stamp::parseIso(created->get<std::string>());
      if (!createdAt) continue;

      // A missing or null size is recorded as 0. A non-numeric size skips the entry.
      std::int64_t size = 0;
      if (const auto it = meta.find("sizeBytes"); it != meta.end() && !it->is_null()) {
        const auto n = truncatedNumber(*it);
        if (!n) continue;
        size = *n;
      }

      Snapshot s;
      s.path = db;
      s.kind = *entryKind;
      s.createdAt = *createdAt;
      // These calls may throw BadEntry, which the catch below turns into skipping this entry.
      s.rowCount = optionalNumber(meta, "rowCount");
      s.userVersion = optionalNumber(meta, "userVersion");
      s.sizeBytes = size;
      out.push_back(std::move(s));
    } catch (...) {
      continue;
    }
  }

  // Sorts newest first, and on equal times by path in descending order, so the order is the same
  // on every call and prune removes the same files each time.
  std::sort(out.begin(), out.end(), [](const Snapshot& a, const Snapshot& b) {
    if (a.createdAt != b.createdAt) return a.createdAt > b.createdAt;
    return a.path > b.path;
  });
  return out;
}

void SnapshotStore::removeLeftovers() {
  if (!files_.exists(paths_.safety)) return;
  for (const std::string& entry : files_.list(paths_.safety)) {
    // Copies that never got their final name, and metadata files that never
    // got theirs (the atomic write's temporary names).
    const bool copyLeftover = endsWith(entry, ".db.tmp") || endsWith(entry, ".db.tmp-journal") ||
                              endsWith(entry, ".db.tmp-wal") || endsWith(entry, ".db.tmp-shm");
    // The atomic write's temporary names contain ".json.tmp-" followed by some suffix, so a
    // substring match finds them.
    if (!copyLeftover && entry.find(".json.tmp-") == std::string::npos) continue;
    try {
      files_.remove(entry);
    } catch (...) {
    }
  }
}

bool SnapshotStore::hasDailyFor(const DateTime& day) {
  for (const Snapshot& s : list(SnapshotKind::daily)) {
    // Any daily snapshot whose creation time falls on the same local day as `day` counts.
    if (sameLocalDay(s.createdAt, day)) return true;
  }
  return false;
}

}  // namespace velmor
