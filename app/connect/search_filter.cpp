/*
 * Splits a search query into tag terms and plain words, and matches them against an index built
 * once per dot list. SearchQuery::parse lower-cases both parts. SearchIndex::rebuild stores each
 * dot's lower-cased text and tag keys. filter returns positions into the list given to the last
 * rebuild, so those positions no longer fit a list that changed without a rebuild.
 */
#include "connect/search_filter.h"

#include <algorithm>

#include "connect/tags.h"
#include "connect/text16.h"

namespace velmor::connect {

namespace {

// `text` with the range of every tag replaced by one space, last to first.
std::u16string withoutTags(std::u16string text, const std::vector<TagMatch>& tags) {
  // Each replacement shortens the text, so going backwards keeps the start and end offsets of
  // earlier tags valid.
  for (auto it = tags.rbegin(); it != tags.rend(); ++it) {
    text.replace(static_cast<std::size_t>(it->start), static_cast<std::size_t>(it->end - it->start), u" ");
  }
  return text;
}

}  // namespace

SearchQuery SearchQuery::parse(std::u16string_view query) {
  SearchQuery out;
  const std::u16string t = trim16(query);
  if (t.empty()) return out;
  const std::vector<TagMatch> tags = Tags::parse(std::u16string_view(t));
  for (const TagMatch& m : tags) {
    // The raw form runs from start, which is the hash sign, to end, so it keeps the hash. For
    // "#Work plan" the term is key "work" and raw "#work", and the word list is ["plan"].
    out.terms.push_back({m.key, lowerRoot(std::u16string_view(t).substr(static_cast<std::size_t>(m.start),
                                                                        static_cast<std::size_t>(m.end - m.start)))});
  }
  const std::u16string rest = lowerRoot(trim16(withoutTags(t, tags)));
  std::size_t i = 0;
  // Splits on ECMAScript white space; runs of blanks yield no empty words.
  while (i < rest.size()) {
    while (i < rest.size() && isEcmaSpace(rest[i])) ++i;
    std::size_t j = i;
    while (j < rest.size() && !isEcmaSpace(rest[j])) ++j;
    if (j > i) out.words.push_back(rest.substr(i, j - i));
    i = j;
  }
  return out;
}

std::u16string extractHighlight(std::u16string_view query) {
  const std::u16string t = trim16(query);
  if (t.empty()) return {};
  return trim16(withoutTags(t, Tags::parse(std::u16string_view(t))));
}

void SearchIndex::rebuild(const std::vector<Memo>& memos) {
  entries_.clear();
  entries_.reserve(memos.size());
  for (const Memo& memo : memos) {
    Entry e;
    e.lowered = lowerRoot(toUtf16(memo.content()));
    if (Tags::mayHoldTag(memo.content())) e.keys = Tags::keysOf(std::string_view(memo.content()));
    entries_.push_back(std::move(e));
  }
}

std::vector<std::size_t> SearchIndex::filter(const SearchQuery& query) const {
  std::vector<std::size_t> out;
  if (query.empty()) return out;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    const bool terms = std::all_of(query.terms.begin(), query.terms.end(), [&](const SearchTerm& term) {
      // A term also matches when its raw form, hash included, appears in the text even though no
      // tag key was parsed there.
      return std::find(e.keys.begin(), e.keys.end(), term.key) != e.keys.end() ||
             e.lowered.find(term.raw) != std::u16string::npos;
    });
    if (!terms) continue;
    const bool words = std::all_of(query.words.begin(), query.words.end(), [&](const std::u16string& word) {
      return e.lowered.find(word) != std::u16string::npos;
    });
    if (words) out.push_back(i);
  }
  return out;
}

}  // namespace velmor::connect
