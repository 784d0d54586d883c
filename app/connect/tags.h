#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "velmor_data/memo.h"

namespace velmor::connect {

// One inline tag found in a text. Offsets are UTF-16 code units.
struct TagMatch {
  int start = 0;       // index of the hash sign
  int end = 0;         // just behind the body
  std::u16string raw;  // body as written, without the hash sign
  std::u16string key;  // raw lower-cased with the root locale: the tag's identity

  // Equality and hash look at start, end and raw (the key follows from raw).
  friend bool operator==(const TagMatch& a, const TagMatch& b) {
    return a.start == b.start && a.end == b.end && a.raw == b.raw;
  }
  std::size_t hash() const;
  std::string toString() const;  // "TagMatch(#raw, 4-8)"
};

// The one tag grammar of the app: there is no tag table, tags live only in
// the dots' text and are found again wherever they are shown, searched,
// suggested or ranked.
class Tags {
 public:
  Tags() = delete;

  static constexpr std::size_t kTopTagLimit = 14;

  // Offsets are UTF-16 units of the text in either overload.
  static std::vector<TagMatch> parse(std::u16string_view text);
  static std::vector<TagMatch> parse(std::string_view utf8);

  // Keys of `parse`, each once, in order of first occurrence.
  static std::vector<std::u16string> keysOf(std::u16string_view text);
  static std::vector<std::u16string> keysOf(std::string_view utf8);

  // Does the dot's content carry `tag` ("#Idea", "＃idea" or " idea ")? The
  // trash state is not looked at.
  static bool memoHasTag(const Memo& memo, std::u16string_view tag);
  static bool memoHasTag(const Memo& memo, std::string_view tag);

  // Up to 14 display texts, most relevant first: the count of dots carrying a
  // tag plus a bonus of up to 5 that fades over 14 days since its last use.
  static std::vector<std::u16string> topTags(const std::vector<Memo>& memos, std::int64_t nowMicros);

  // The time a dot counts as for tag ranking: creation, else update, else
  // the epoch.
  static DateTime memoTime(const Memo& memo);

  // Quick test before any pattern runs: does the text hold a hash sign?
  static bool mayHoldTag(std::string_view utf8);
};

}  // namespace velmor::connect

template <>
struct std::hash<velmor::connect::TagMatch> {
  std::size_t operator()(const velmor::connect::TagMatch& m) const { return m.hash(); }
};
