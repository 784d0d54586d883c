// The store's bulk operations: the extensions' inbox, the JSON import, merges
// of backups and snapshots, the consistent export copy and the daily snapshot.

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <unicode/unistr.h>

#include "base/unicode_text.h"
#include "base/uuid.h"
#include "online_copy.h"
#include "schema.h"
#include "sql_forms.h"
#include "velmor_data/memo_store.h"

namespace velmor {

namespace {

using nlohmann::json;

// Structured values are written out as JSON text, which recurses; deeper
// input than this is refused rather than risking the stack.
constexpr std::size_t kMaxTextFormDepth = 256;

bool nestedDeeperThan(const json& value, std::size_t limit) {
  std::vector<std::pair<const json*, std::size_t>> stack{{&value, 1}};
  while (!stack.empty()) {
    auto [node, depth] = stack.back();
    stack.pop_back();
    if (depth > limit) return true;
    if (node->is_structured()) {
      for (const auto& child : *node) stack.emplace_back(&child, depth + 1);
    }
  }
  return false;
}

// A JSON number as decimal text. Integral reals are written as integers, so
// that 1700000000.0 is read as epoch seconds like 1700000000.
std::string numberText(const json& number) {
  if (number.is_number_integer()) {
    return number.is_number_unsigned() ? std::to_string(number.get<std::uint64_t>())
                                       : std::to_string(number.get<std::int64_t>());
  }
  const double v = number.get<double>();
  if (std::isfinite(v) && std::trunc(v) == v && std::fabs(v) < 9.2e18) {
    return std::to_string(static_cast<std::int64_t>(v));
  }
  return number.dump();
}

struct NoTextForm : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The text form of an inbox value: text as is, numbers and booleans as their
// JSON text, objects and arrays as compact JSON; null has none.
OptText inboxTextForm(const json& value) {
  if (value.is_null()) return std::nullopt;
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number()) return numberText(value);
  if (value.is_structured() && nestedDeeperThan(value, kMaxTextFormDepth)) {
    throw NoTextForm("value nested too deeply");
  }
  return value.dump();
}

OptText inboxField(const json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end()) return std::nullopt;
  return inboxTextForm(*it);
}

// The longest time text an import keeps; every form Stamp reads fits in far
// fewer bytes.
constexpr std::size_t kMaxImportTimeBytes = 64;

// A time field of an imported row: text as is, a number as its decimal text,
// kept only when Stamp reads it; anything else (another type, a text no
// time can be read from, a text longer than kMaxImportTimeBytes) is absent,
// as a missing time is.
OptText importTimeField(const json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end()) return std::nullopt;
  OptText text;
  if (it->is_string()) text = it->get<std::string>();
  if (it->is_number()) text = numberText(*it);
  if (!text || text->size() > kMaxImportTimeBytes || !Stamp::parse(*text)) return std::nullopt;
  return text;
}

bool isTrue(const json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_boolean() && it->get<bool>();
}

bool isNumberOne(const json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_number() && it->get<double>() == 1.0;
}

// The import's duplicate key: the instant when the time parses (so different
// spellings of one instant match), else the raw text; then the content. The
// time part is tagged with its kind and prefixed with its length, so no two
// different (time, content) pairs give one key, whatever bytes they hold.
std::string dedupeKey(const std::string& content, const OptText& createTime) {
  std::string time = createTime.value_or("");
  char kind = 't';  // text (none counts as empty)
  if (auto t = Stamp::parse(createTime ? std::optional<std::string_view>(*createTime) : std::nullopt)) {
    time = std::to_string(t->micros), kind = 'i';
  }
  std::string key(1, kind);
  key += std::to_string(time.size());
  key += ':';
  key += time;
  key += content;
  return key;
}

std::string baseName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Inbox files are taken in UTF-16 code-unit order, which differs from byte
// order for characters above U+E000.
void sortByUtf16(std::vector<std::string>& paths) {
  std::vector<std::pair<icu::UnicodeString, std::string>> keyed;
  keyed.reserve(paths.size());
  for (auto& p : paths) keyed.emplace_back(icu::UnicodeString::fromUTF8(p), std::move(p));
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    const int c = a.first.compare(b.first);
    return c != 0 ? c < 0 : a.second < b.second;
  });
  for (std::size_t i = 0; i < keyed.size(); ++i) paths[i] = std::move(keyed[i].second);
}

// One inbox file, decoded.
struct InboxEntry {
  std::string id;
  std::string content;
  OptText createTime;
  std::string source;
};

// Reads and decodes one inbox file; any exception means the file is unusable.
InboxEntry readInboxFile(FileOps& files, const std::string& path) {
  // A link, a FIFO or an oversized file (swapped in after the listing, too)
  // raises here and goes to "failed" unread.
  const std::string text = files.readRegularFile(path, MemoStore::kMaxInboxFileBytes);
  if (!isValidUtf8(text)) throw std::runtime_error("not valid UTF-8");
  const json object = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (object.is_discarded()) throw std::runtime_error("not valid JSON");
  if (!object.is_object()) throw std::runtime_error("not a JSON object");

  InboxEntry entry;
  entry.content = inboxField(object, "content").value_or("");
  if (isBlank(entry.content)) throw std::runtime_error("empty content");

  OptText id = inboxField(object, "id");
  if (id && !id->empty()) {
    entry.id = std::move(*id);
  } else {
    // The file name without ".json"; a bare ".json" is its own stem.
    const std::string name = baseName(path);
    entry.id = name.size() > 5 ? name.substr(0, name.size() - 5) : name;
    if (!isValidUtf8(entry.id)) throw std::runtime_error("file name is not valid UTF-8");
  }
  entry.createTime = inboxField(object, "createTime");
  entry.source = inboxField(object, "source").value_or("share");
  return entry;
}

// A writer killed mid-write leaves its ".json.tmp" file; once nobody can
// still be writing it, it goes. Failing to tell or to remove is no failure of
// the intake (the writer may just have renamed it).
void removeIfStale(FileOps& files, const std::string& path, std::int64_t staleBeforeNanos) {
  try {
    if (files.isRegularFile(path) && files.modifiedNanos(path) < staleBeforeNanos) files.remove(path);
  } catch (const std::exception&) {
  }
}

// The import reads these fields; their texts must be UTF-8 before anything
// is written.
void checkImportTexts(const json& list) {
  static constexpr const char* kTextKeys[] = {"content", "createTime", "updateTime", "stickTime"};
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& item = list[i];
    if (!item.is_object()) continue;
    for (const char* key : kTextKeys) {
      auto it = item.find(key);
      if (it != item.end() && it->is_string() && !isValidUtf8(it->get_ref<const std::string&>())) {
        throw std::invalid_argument("importJsonList: item " + std::to_string(i) + " has a " + key +
                                    " that is not valid UTF-8");
      }
    }
  }
}

Value optValue(const OptText& text) { return text ? Value(*text) : Value(); }

}  // namespace

std::string IngestReport::toString() const {
  return "IngestReport(ingested=" + std::to_string(ingested) + ", duplicates=" + std::to_string(duplicates) +
         ", failed=" + std::to_string(failed) + ")";
}

std::string ImportReport::toString() const {
  return "ImportReport(imported=" + std::to_string(imported) + ", duplicates=" + std::to_string(duplicates) +
         ", invalid=" + std::to_string(invalid) + ")";
}

std::string MergeReport::toString() const {
  return "MergeReport(added=" + std::to_string(added) + ", updated=" + std::to_string(updated) +
         ", unchanged=" + std::to_string(unchanged) + ")";
}

IngestReport MemoStore::ingestInbox() {
  std::lock_guard guard(lock_);
  IngestReport report;
  if (!files_.exists(paths_.inbox)) return report;

  std::vector<std::string> paths;
  const std::int64_t staleBeforeNanos = (clock_() - kStaleInboxTempMicros) * 1000;
  for (auto& path : files_.list(paths_.inbox)) {
    if (endsWith(path, ".json") && files_.isRegularFile(path)) {
      paths.push_back(std::move(path));
    } else if (endsWith(path, ".json.tmp")) {
      removeIfStale(files_, path, staleBeforeNanos);
    }
  }
  sortByUtf16(paths);

  const std::string failedDir = joinPath(paths_.inbox, "failed");
  bool failedDirReady = false;
  try {
    for (const auto& path : paths) {
      InboxEntry entry;
      try {
        entry = readInboxFile(files_, path);
      } catch (const std::exception&) {
        if (!failedDirReady) {
          // Only a real folder of ours: a link would carry the files out of
          // the container, and a file at that name would stop every run.
          if (files_.exists(failedDir) && !files_.isDirectory(failedDir)) files_.remove(failedDir);
          files_.createDirectories(failedDir);
          failedDirReady = true;
        }
        files_.rename(path, joinPath(failedDir, baseName(path)));
        ++report.failed;
        continue;
      }

      const auto existing = db_->query(sql::select({"id"}, "id = ?", 1), {Value(entry.id)});
      if (!existing.empty()) {
        ++report.duplicates;
      } else {
        const auto created =
            Stamp::parse(entry.createTime ? std::optional<std::string_view>(*entry.createTime) : std::nullopt);
        const std::string time = Stamp::format(created ? *created : DateTime::local(clock_()));
        insertRow(Row({{"id", entry.id},
                       {"createTime", time},
                       {"updateTime", time},
                       {"content", entry.content},
                       {"stick", std::int64_t{0}},
                       {"upload", std::int64_t{0}},
                       {"source", entry.source}}));
        ++report.ingested;
      }
      files_.remove(path);
    }
  } catch (...) {
    // Rows inserted before the failure are in the table; the lists must see them.
    if (report.ingested > 0) notify();
    throw;
  }

  if (report.ingested > 0) notify();
  return report;
}

ImportReport MemoStore::importJsonList(const nlohmann::json& list) {
  if (!list.is_array()) throw std::invalid_argument("importJsonList: not a JSON array");
  checkImportTexts(list);

  std::lock_guard guard(lock_);
  snapshots_.createFrom(*db_, factory_, SnapshotKind::preImport, countAll());

  std::unordered_set<std::string> keys;
  // An item without a creation time is stored with the import's own time, so
  // its time-and-content key could never match again; such items are matched
  // by their content alone, or importing the same list twice would double them.
  std::unordered_set<std::string> contents;
  if (columns_.count("content")) {
    const bool hasCreateTime = columns_.count("createTime") > 0;
    std::vector<std::string> cols{"content"};
    if (hasCreateTime) cols.push_back("createTime");
    db_->forEach(sql::select(cols), {}, [&](const Row& row) {
      const OptText content = textOf(row.at(0));
      const OptText createTime = hasCreateTime ? textOf(row.at(1)) : std::nullopt;
      keys.insert(dedupeKey(content.value_or(""), createTime));
      contents.insert(content.value_or(""));
    });
  }

  const std::string now = nowStamp();
  ImportReport report;
  db_->transaction([&] {
    for (const auto& item : list) {
      if (!item.is_object()) {
        ++report.invalid;
        continue;
      }
      auto contentIt = item.find("content");
      if (contentIt == item.end() || !contentIt->is_string() || isBlank(contentIt->get_ref<const std::string&>())) {
        ++report.invalid;
        continue;
      }
      const std::string& content = contentIt->get_ref<const std::string&>();
      const OptText raw = importTimeField(item, "createTime");
      std::string key = dedupeKey(content, raw);
      if (keys.count(key) || (!raw && contents.count(content))) {
        ++report.duplicates;
        continue;
      }
      keys.insert(std::move(key));
      contents.insert(content);

      const OptText updateTime = importTimeField(item, "updateTime");
      const bool pinned = isNumberOne(item, "stick") || isTrue(item, "stick") || isTrue(item, "isStick");
      insertRow(Row({{"id", newRandomUuid()},
                     {"createTime", raw.value_or(now)},
                     {"updateTime", updateTime ? *updateTime : raw.value_or(now)},
                     {"stickTime", optValue(importTimeField(item, "stickTime"))},
                     {"content", content},
                     {"stick", std::int64_t{pinned ? 1 : 0}},
                     {"upload", std::int64_t{0}},
                     {"source", std::string("tolvane")}}));
      ++report.imported;
    }
  });

  notify();
  return report;
}

MergeReport MemoStore::mergeMemos(const std::vector<Memo>& memos) {
  std::lock_guard guard(lock_);
  snapshots_.createFrom(*db_, factory_, SnapshotKind::preRestore, countAll());

  MergeReport report;
  const std::string lookup = sql::select({}, "id = ?", 1);
  db_->transaction([&] {
    for (const auto& memo : memos) {
      if (memo.id().empty()) continue;
      const auto rows = db_->query(lookup, {Value(memo.id())});
      if (rows.empty()) {
        const Row full = memo.toRow();
        Row row;
        for (std::size_t i = 0; i < full.size(); ++i) {
          if (full.nameAt(i) == "source" && isNull(full.at(i))) {
            row.add("source", std::string("restore"));
          } else {
            row.add(full.nameAt(i), full.at(i));
          }
        }
        insertRow(row);
        ++report.added;
        continue;
      }

      const Memo existing = Memo::fromRow(rows.front());
      const auto incomingAt = memo.updatedAt();
      const auto existingAt = existing.updatedAt();
      const bool newer = incomingAt && (!existingAt || *existingAt < *incomingAt);
      const Row values = fit(Row({{"content", memo.content()}, {"updateTime", optValue(memo.updateTime())}}));
      if (newer && existing.content() != memo.content() && !values.empty()) {
        const auto st = sql::updateById(values, memo.id());
        db_->execute(st.text, st.params);
        ++report.updated;
      } else {
        ++report.unchanged;
      }
    }
  });

  notify();
  return report;
}

MergeReport MemoStore::restoreFromFile(const std::string& path) {
  // Validation works on its own copy and needs no lock; only the merge writes.
  ValidatedBackup backup = validator_.validate(path);
  return mergeMemos(backup.memos);
}

MergeReport MemoStore::restoreFromSnapshot(const Snapshot& snapshot) { return restoreFromFile(snapshot.path); }

std::string MemoStore::exportConsistentCopy(const std::string& fileName) {
  if (fileName.empty() || fileName == "." || fileName == ".." || fileName.find('/') != std::string::npos) {
    throw std::invalid_argument("exportConsistentCopy: bad file name \"" + fileName + "\"");
  }

  std::lock_guard guard(lock_);
  files_.createDirectories(paths_.temp);
  const std::string copy = joinPath(paths_.temp, fileName);
  // A stale copy or sidecar left at this name must not be mixed into the new one.
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) files_.remove(copy + suffix);

  // SQLite's online backup reads one consistent snapshot of the store's
  // connection; a file copy after a checkpoint cannot promise that.
  writeOnlineCopy(*db_, factory_, files_, copy);

  const std::int64_t expected = countAll();
  const ValidatedBackup validated = validator_.validate(copy);
  const auto n = static_cast<std::int64_t>(validated.memos.size());
  if (n != expected) {
    removeDatabaseFiles(files_, copy);
    throw std::logic_error("backup copy has " + std::to_string(n) + " rows, expected " + std::to_string(expected));
  }
  return copy;
}

std::optional<Snapshot> MemoStore::dailySnapshotIfNeeded() {
  std::lock_guard guard(lock_);
  if (snapshots_.hasDailyFor(DateTime::local(clock_()))) return std::nullopt;
  const std::int64_t count = countAll();
  if (count == 0) return std::nullopt;
  // A damaged file may still open and read; as a daily it would push the
  // good dailies out one by one. The copy is taken under the lock, so the
  // file it copies is the one checked here.
  std::string problems;
  try {
    for (const Row& row : db_->query("PRAGMA quick_check(20)")) {
      const std::string line = row.empty() ? "" : textOf(row.at(0)).value_or("null");
      if (line == "ok") continue;
      if (!problems.empty()) problems += "; ";
      problems += line;
    }
  } catch (const SqliteError& e) {
    problems = e.what();
  }
  if (!problems.empty()) {
    throw std::runtime_error("daily snapshot skipped: the database fails quick_check: " + problems);
  }
  return snapshots_.createFrom(*db_, factory_, SnapshotKind::daily, count, db_->userVersion());
}

}  // namespace velmor
