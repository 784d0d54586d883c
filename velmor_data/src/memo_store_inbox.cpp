// The extensions' inbox: hand-off files of new dots, taken into the table.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <unicode/unistr.h>

#include "base/json_reading.h"
#include "base/unicode_text.h"
#include "json_fields.h"
#include "sql_forms.h"
#include "velmor_data/memo_store.h"

namespace velmor {

namespace {

using nlohmann::json;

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
  // A content that is a number, an object or a list is taken as the file
  // writes it.
  const json object = parseJson(text, "content");
  if (object.is_discarded()) throw std::runtime_error("not valid JSON, or nested too deeply");
  if (!object.is_object()) throw std::runtime_error("not a JSON object");

  InboxEntry entry;
  entry.content = textField(object, "content").value_or("");
  if (isBlank(entry.content)) throw std::runtime_error("empty content");
  if (static_cast<std::int64_t>(entry.content.size()) > MemoStore::kMaxDotTextBytes) {
    throw std::runtime_error("content larger than a new dot may be");
  }

  OptText id = textField(object, "id");
  if (id && !id->empty()) {
    entry.id = std::move(*id);
  } else {
    // The file name without ".json"; a bare ".json" is its own stem.
    const std::string name = baseName(path);
    entry.id = name.size() > 5 ? name.substr(0, name.size() - 5) : name;
    if (!isValidUtf8(entry.id)) throw std::runtime_error("file name is not valid UTF-8");
  }
  entry.createTime = textField(object, "createTime");
  entry.source = textField(object, "source").value_or("share");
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

}  // namespace

std::string IngestReport::toString() const {
  return "IngestReport(ingested=" + std::to_string(ingested) + ", duplicates=" + std::to_string(duplicates) +
         ", failed=" + std::to_string(failed) + ")";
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

}  // namespace velmor
