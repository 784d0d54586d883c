/*
 * Collects the tags of active dots into IndexedTag entries and ranks them against what the user is
 * typing. fromMemos counts each tag once per dot and keeps the spelling and time of its newest
 * dot. It then adds toneless pinyin and syllable initials for tags holding CJK ideographs. suggest
 * orders matches in six tiers, then by count and recency. Pinyin comes from one shared ICU
 * transliterator guarded by a mutex.
 */
#include "connect/tag_index.h"

#include <unicode/locid.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "connect/tags.h"
#include "connect/text16.h"

namespace velmor::connect {

namespace {

// Only the CJK Unified Ideographs block and Extension A are checked, one UTF-16 unit at a time, so
// ideographs outside the BMP do not count.
bool holdsIdeograph(std::u16string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char16_t u) { return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF); });
}

// Han-Latin gives pinyin with tone marks and blanks between syllables;
// Latin-ASCII strips the marks. Building the compound transliterator loads
// its rules, so it is made once; transliterating is not safe from several
// threads at a time, hence the lock.
class PinyinConverter {
 public:
  // A function-local static is built once, thread-safely, on first use.
  static PinyinConverter& instance() {
    static PinyinConverter converter;
    return converter;
  }

  bool convert(icu::UnicodeString& text) {
    std::lock_guard lock(mutex_);
    if (!transliterator_) return false;
    transliterator_->transliterate(text);
    return true;
  }

 private:
  PinyinConverter() {
    UErrorCode status = U_ZERO_ERROR;
    transliterator_.reset(
        icu::Transliterator::createInstance(icu::UnicodeString(u"Han-Latin; Latin-ASCII"), UTRANS_FORWARD, status));
    // On failure the pointer is cleared, so every later convert reports false and pinyinOf returns
    // empty fields.
    if (U_FAILURE(status)) transliterator_.reset();
  }

  std::mutex mutex_;
  std::unique_ptr<icu::Transliterator> transliterator_;
};

bool startsWith(std::u16string_view text, std::u16string_view prefix) { return text.starts_with(prefix); }

}  // namespace

std::string TagSuggestion::toString() const {
  return std::string("TagSuggestion(") + (isNew ? "new " : "") + "#" + toUtf8(tag) + ")";
}

TagIndex::Pinyin TagIndex::pinyinOf(std::u16string_view text) {
  if (!holdsIdeograph(text)) return {};
  icu::UnicodeString converted(text.data(), static_cast<std::int32_t>(text.size()));
  if (!PinyinConverter::instance().convert(converted)) return {};
  converted.toLower(icu::Locale::getRoot());

  Pinyin out;
  const std::u16string_view all(converted.getBuffer(), static_cast<std::size_t>(converted.length()));
  std::size_t pos = 0;
  // Splits on single blanks and skips the empty pieces left by doubled blanks. After the last
  // piece, pos moves past the end and the loop stops. A converted "gong zuo" yields pinyin
  // "gongzuo" and initials "gz".
  while (pos <= all.size()) {
    std::size_t blank = all.find(u' ', pos);
    if (blank == std::u16string_view::npos) blank = all.size();
    const std::u16string_view piece = all.substr(pos, blank - pos);
    if (!piece.empty()) {
      out.pinyin.append(piece);
      out.initials.push_back(piece.front());
    }
    pos = blank + 1;
  }
  return out;
}

TagIndex TagIndex::fromMemos(const std::vector<Memo>& memos) {
  std::vector<IndexedTag> entries;
  std::unordered_map<std::u16string, std::size_t> byKey;
  std::vector<const std::u16string*> counted;

  for (const Memo& memo : memos) {
    if (memo.isDeleted() || !Tags::mayHoldTag(memo.content())) continue;
    const std::vector<TagMatch> matches = Tags::parse(std::string_view(memo.content()));
    if (matches.empty()) continue;
    const DateTime time = Tags::memoTime(memo);
    // counted holds pointers into this dot's matches, so a tag written twice in one dot adds only
    // one to count.
    counted.clear();
    for (const TagMatch& m : matches) {
      const bool repeat =
          std::any_of(counted.begin(), counted.end(), [&m](const std::u16string* k) { return *k == m.key; });
      if (repeat) continue;
      counted.push_back(&m.key);
      // The new entry's index is taken before the push, which is why entries.size() is the mapped
      // value.
      auto [it, fresh] = byKey.try_emplace(m.key, entries.size());
      if (fresh) {
        IndexedTag tag;
        tag.key = m.key;
        tag.display = m.raw;
        tag.lastUsed = time;
        entries.push_back(std::move(tag));
      }
      IndexedTag& tag = entries[it->second];
      ++tag.count;
      // Only a strictly newer time wins, so on equal times the spelling from the first dot in list
      // order stays.
      if (tag.lastUsed < time) {
        tag.lastUsed = time;
        tag.display = m.raw;
      }
    }
  }
  for (IndexedTag& tag : entries) {
    Pinyin p = pinyinOf(tag.display);
    tag.pinyin = std::move(p.pinyin);
    tag.initials = std::move(p.initials);
  }
  return TagIndex(std::move(entries));
}

std::vector<TagSuggestion> TagIndex::suggest(std::u16string_view query, bool isComposing) const {
  const std::u16string typed = trim16(query);
  const std::u16string q = lowerRoot(typed);
  std::vector<TagSuggestion> out;

  // An empty query lists up to 12 tags by last use, then by count, and never offers a new tag.
  if (q.empty()) {
    std::vector<const IndexedTag*> recent;
    recent.reserve(entries_.size());
    for (const IndexedTag& e : entries_) recent.push_back(&e);
    std::stable_sort(recent.begin(), recent.end(), [](const IndexedTag* a, const IndexedTag* b) {
      if (a->lastUsed != b->lastUsed) return a->lastUsed > b->lastUsed;
      return a->count > b->count;
    });
    for (std::size_t i = 0; i < recent.size() && i < kSuggestionLimit; ++i) {
      out.push_back({recent[i]->display, 0, 0, false});
    }
    return out;
  }

  struct Hit {
    const IndexedTag* entry;
    int tier;
    int matchStart;
    int matchEnd;
  };
  const int qLength = static_cast<int>(q.size());
  std::vector<Hit> hits;
  bool exact = false;
  for (const IndexedTag& e : entries_) {
    const std::u16string_view key(e.key);
    if (key == q) {
      // An exact hit marks the whole display spelling. Prefix and infix hits mark the query length
      // from where it matched in the key. Pinyin and initials hits mark nothing.
      hits.push_back({&e, 0, 0, static_cast<int>(e.display.size())});
      exact = true;
    } else if (startsWith(key, q)) {
      hits.push_back({&e, 1, 0, qLength});
    } else if (!e.initials.empty() && startsWith(e.initials, q)) {
      hits.push_back({&e, 2, 0, 0});
    } else if (!e.pinyin.empty() && startsWith(e.pinyin, q)) {
      hits.push_back({&e, 3, 0, 0});
    } else if (const std::size_t p = key.find(q, 1); p != std::u16string_view::npos) {
      hits.push_back({&e, 4, static_cast<int>(p), static_cast<int>(p) + qLength});
    } else if (!e.pinyin.empty() && e.pinyin.find(q) != std::u16string::npos) {
      hits.push_back({&e, 5, 0, 0});
    }
  }
  // Within a tier, more-used tags come first, then more recently used ones; the sort is stable, so
  // full ties keep index order.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.tier != b.tier) return a.tier < b.tier;
    if (a.entry->count != b.entry->count) return a.entry->count > b.entry->count;
    return a.entry->lastUsed > b.entry->lastUsed;
  });
  for (std::size_t i = 0; i < hits.size() && i < kSuggestionLimit; ++i) {
    out.push_back({hits[i].entry->display, hits[i].matchStart, hits[i].matchEnd, false});
  }
  // The new-tag item comes after the limit, so the result can hold 13 items. It carries the
  // trimmed text as typed, not lower-cased.
  if (!exact && !isComposing) out.push_back({typed, 0, 0, true});
  return out;
}

}  // namespace velmor::connect
