#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "velmor_data/stamp.h"

namespace velmor {

class Row;  // velmor_data/sqlite_db.h

using OptText = std::optional<std::string>;

// The one record of the system: a dot. Immutable value; equality covers
// every field but `upload`. Copies share one set of fields (never changed
// after construction), so the lists every screen keeps of 100,000 dots cost a
// pointer per dot rather than the texts again.
class Memo {
 public:
  Memo() = default;
  Memo(std::string id, std::string content, OptText createTime, OptText updateTime, OptText stickTime, bool pinned,
       std::int64_t upload, OptText deleteTime, OptText source, OptText parentId);

  const std::string& id() const { return fields().id; }
  const std::string& content() const { return fields().content; }
  const OptText& createTime() const { return fields().createTime; }
  const OptText& updateTime() const { return fields().updateTime; }
  const OptText& stickTime() const { return fields().stickTime; }
  bool pinned() const { return fields().pinned; }
  std::int64_t upload() const { return fields().upload; }
  const OptText& deleteTime() const { return fields().deleteTime; }
  const OptText& source() const { return fields().source; }
  const OptText& parentId() const { return fields().parentId; }

  // Derived values, parsed on every call.
  std::optional<DateTime> createdAt() const;
  std::optional<DateTime> updatedAt() const;  // update time, else creation time
  std::optional<DateTime> pinnedAt() const;
  std::optional<DateTime> deletedAt() const;
  DateTime sortTime() const;  // creation, else update time, else the epoch
  bool isDeleted() const;     // deleteTime present and not empty
  bool isAnnotation() const;  // parentId present and not empty

  // A copy with `pinned` replaced and, when given, `content` replaced.
  Memo copyWith(bool pinned, const std::optional<std::string>& content = std::nullopt) const;

  // The column map, keys in the order id, createTime, updateTime, stickTime,
  // content, stick, upload, deleteTime, source, parentId.
  Row toRow() const;
  // Builds a memo from a column map; never fails (see the field rules).
  static Memo fromRow(const Row& row);
  // The same, moving the texts out of `row` instead of copying them.
  static Memo fromRow(Row&& row);

  // "Memo(<id>, <n> chars, <createTime>[, pinned][, deleted])"
  std::string toString() const;

  friend bool operator==(const Memo& a, const Memo& b);
  std::size_t hash() const;

 private:
  struct Fields {
    std::string id;
    std::string content;
    OptText createTime;
    OptText updateTime;
    OptText stickTime;
    bool pinned = false;
    std::int64_t upload = 0;
    OptText deleteTime;
    OptText source;
    OptText parentId;
  };
  static const Fields& emptyFields();
  // A default-made or moved-from dot reads as the empty one.
  const Fields& fields() const { return f_ ? *f_ : emptyFields(); }

  std::shared_ptr<const Fields> f_;
};
}  // namespace velmor

template <>
struct std::hash<velmor::Memo> {
  std::size_t operator()(const velmor::Memo& m) const { return m.hash(); }
};
