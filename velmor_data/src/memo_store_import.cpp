// The import of a list of dots: new rows for the items not yet stored.

#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/uuid.h"
#include "sql_forms.h"
#include "velmor_data/memo_store.h"

namespace velmor {

namespace {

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

}  // namespace

std::string ImportReport::toString() const {
  return "ImportReport(imported=" + std::to_string(imported) + ", duplicates=" + std::to_string(duplicates) +
         ", invalid=" + std::to_string(invalid) + ")";
}

ImportReport MemoStore::importItems(const std::vector<ImportItem>& items) {
  std::lock_guard guard(lock_);
  snapshots_.createFrom(*db_, factory_, SnapshotKind::preImport, countAll());

  std::unordered_set<std::string> keys;
  // An item without a creation time is stored with the import's own time, so
  // its time-and-content key could never match again; such items are matched
  // by their content alone, or importing the same list twice would double them.
  // The contents are the ends of the keys (which stay where they are in the
  // set), so each text is held once.
  std::unordered_set<std::string_view> contents;
  const auto remember = [&](std::string key, std::size_t contentSize) {
    const std::string& kept = *keys.insert(std::move(key)).first;
    contents.insert(std::string_view(kept).substr(kept.size() - contentSize));
  };
  if (columns_.count("content")) {
    const bool hasCreateTime = columns_.count("createTime") > 0;
    std::vector<std::string> cols{"content"};
    if (hasCreateTime) cols.push_back("createTime");
    db_->forEach(sql::select(cols), {}, [&](const Row& row) {
      const std::string content = textOf(row.at(0)).value_or("");
      const OptText createTime = hasCreateTime ? textOf(row.at(1)) : std::nullopt;
      remember(dedupeKey(content, createTime), content.size());
    });
  }

  const std::string now = nowStamp();
  ImportReport report;
  db_->transaction([&] {
    for (const ImportItem& item : items) {
      if (!item.content) {
        ++report.invalid;
        continue;
      }
      const std::string& content = *item.content;
      const OptText& raw = item.createTime;
      std::string key = dedupeKey(content, raw);
      if (keys.count(key) || (!raw && contents.count(content))) {
        ++report.duplicates;
        continue;
      }
      remember(std::move(key), content.size());

      insertRow(Row({{"id", newRandomUuid()},
                     {"createTime", raw.value_or(now)},
                     {"updateTime", item.updateTime ? *item.updateTime : raw.value_or(now)},
                     {"stickTime", textValue(item.stickTime)},
                     {"content", content},
                     {"stick", std::int64_t{item.pinned ? 1 : 0}},
                     {"upload", std::int64_t{0}},
                     {"source", std::string("tolvane")}}));
      ++report.imported;
    }
  });

  notify();
  return report;
}

}  // namespace velmor
