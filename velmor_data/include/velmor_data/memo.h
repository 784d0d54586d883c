#pragma once

#include <atomic>
#include <bit>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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
  Memo(const Memo& other) noexcept : f_(other.f_) { retain(); }
  Memo(Memo&& other) noexcept : f_(std::exchange(other.f_, nullptr)) {}
  Memo& operator=(const Memo& other) noexcept {
    Memo(other).swap(*this);
    return *this;
  }
  Memo& operator=(Memo&& other) noexcept {
    Memo(std::move(other)).swap(*this);
    return *this;
  }
  ~Memo() { release(); }
  void swap(Memo& other) noexcept { std::swap(f_, other.f_); }
  // Asks the processor for the shared fields ahead of a copy, whose count it
  // changes: a loop copying a long list waits on one such read at a time
  // otherwise.
  void prefetchForCopy() const noexcept { __builtin_prefetch(f_, 1, 3); }

  const std::string& id() const { return fields().id; }
  const std::string& content() const { return fields().content; }
  const OptText& createTime() const { return fields().text(kCreateTime); }
  const OptText& updateTime() const { return fields().text(kUpdateTime); }
  const OptText& stickTime() const { return fields().text(kStickTime); }
  bool pinned() const { return fields().pinned; }
  std::int64_t upload() const { return fields().upload; }
  const OptText& deleteTime() const { return fields().text(kDeleteTime); }
  const OptText& source() const { return fields().text(kSource); }
  const OptText& parentId() const { return fields().text(kParentId); }

  // Derived values, parsed on every call.
  std::optional<DateTime> createdAt() const;
  std::optional<DateTime> updatedAt() const;  // update time, else creation time
  std::optional<DateTime> pinnedAt() const;
  std::optional<DateTime> deletedAt() const;
  DateTime sortTime() const;  // creation, else update time, else the epoch
  bool isDeleted() const;     // deleteTime present and not empty
  // Where the row stands: in the Trash while deleteTime is present, even as
  // the empty text (for which isDeleted is false), as the store's lists have it.
  bool inTrash() const { return deleteTime().has_value(); }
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
  enum OptionalText : unsigned { kCreateTime, kUpdateTime, kStickTime, kDeleteTime, kSource, kParentId, kOptionalTexts };

  // One heap block per dot, counted by the copies that share it: the fields,
  // then only the optional texts that are present, in the order above. Most
  // dots carry two of the six, so an absent one costs a bit, not a whole
  // std::optional. A dot never edited has its update time equal to its
  // creation time: that text is then kept once and read for both.
  struct Fields {
    mutable std::atomic<std::uint32_t> copies{1};
    std::uint8_t present = 0;  // a bit per OptionalText
    bool pinned = false;
    bool updatedAtCreation = false;  // the update time is the creation time's text
    std::int64_t upload = 0;
    std::string id;
    std::string content;

    const OptText& text(OptionalText which) const {
      if (which == kUpdateTime && updatedAtCreation) which = kCreateTime;
      const unsigned bit = 1u << which;
      if ((present & bit) == 0) return absent();
      return texts()[std::popcount(present & (bit - 1))];
    }
    const OptText* texts() const { return std::launder(reinterpret_cast<const OptText*>(this + 1)); }
  };
  static_assert(sizeof(Fields) % alignof(OptText) == 0);

  static const OptText& absent();
  static const Fields& emptyFields();
  static const Fields* makeFields(std::string id, std::string content, OptText (&texts)[kOptionalTexts], bool pinned,
                                  std::int64_t upload);
  static void destroy(const Fields* f) noexcept;
  void retain() const noexcept {
    if (f_) f_->copies.fetch_add(1, std::memory_order_relaxed);
  }
  void release() noexcept {
    if (f_ && f_->copies.fetch_sub(1, std::memory_order_acq_rel) == 1) destroy(f_);
    f_ = nullptr;
  }
  // A default-made or moved-from dot reads as the empty one.
  const Fields& fields() const { return f_ ? *f_ : emptyFields(); }

  const Fields* f_ = nullptr;
};
}  // namespace velmor

template <>
struct std::hash<velmor::Memo> {
  std::size_t operator()(const velmor::Memo& m) const { return m.hash(); }
};
