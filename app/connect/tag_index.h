#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "velmor_data/memo.h"

namespace velmor::connect {

// One item of the suggestion strip.
struct TagSuggestion {
  std::u16string tag;  // body to insert, without the hash sign
  int matchStart = 0;  // range of `tag` to emphasise; 0-0 when none
  int matchEnd = 0;
  bool isNew = false;  // offers a tag no active dot carries yet

  friend bool operator==(const TagSuggestion&, const TagSuggestion&) = default;
  std::string toString() const;  // "TagSuggestion(#work)", "TagSuggestion(new #wo)"
};

// The known tags of the active dots, for suggestions while typing. Chinese
// tags are also found by their toneless pinyin and its syllable initials.
class TagIndex {
 public:
  struct IndexedTag {
    std::u16string display;   // as spelled in its most recent dot
    std::u16string key;       // lower-case identity
    std::u16string pinyin;    // syllables joined; empty without CJK ideographs
    std::u16string initials;  // first letter of each syllable
    int count = 0;            // dots carrying the tag
    DateTime lastUsed;        // most recent of those dots

    friend bool operator==(const IndexedTag&, const IndexedTag&) = default;
  };

  struct Pinyin {
    std::u16string pinyin;
    std::u16string initials;
  };

  static constexpr std::size_t kSuggestionLimit = 12;

  TagIndex() = default;
  explicit TagIndex(std::vector<IndexedTag> entries) : entries_(std::move(entries)) {}

  static TagIndex fromMemos(const std::vector<Memo>& memos);

  // Up to 12 known tags by tier (exact key, key prefix, initials prefix,
  // pinyin prefix, key infix, pinyin infix), then the new-tag item unless a
  // key matched exactly or the input method is composing.
  std::vector<TagSuggestion> suggest(std::u16string_view query, bool isComposing) const;

  const std::vector<IndexedTag>& entries() const { return entries_; }

  // Toneless pinyin of a text holding CJK ideographs; both empty otherwise or
  // when the conversion fails.
  static Pinyin pinyinOf(std::u16string_view text);

 private:
  std::vector<IndexedTag> entries_;
};

}  // namespace velmor::connect
