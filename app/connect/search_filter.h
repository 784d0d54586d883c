#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "velmor_data/memo.h"

namespace velmor::connect {

// One tag of a search query: its key, and the tag as typed (hash sign
// included), lower-cased.
struct SearchTerm {
  std::u16string key;
  std::u16string raw;
  friend bool operator==(const SearchTerm&, const SearchTerm&) = default;
};

// A search query taken apart: the tags in text order, then the remaining
// words, lower-cased. Both empty for a blank query.
struct SearchQuery {
  std::vector<SearchTerm> terms;
  std::vector<std::u16string> words;

  static SearchQuery parse(std::u16string_view query);
  bool empty() const { return terms.empty() && words.empty(); }
};

// The phrase the result cards mark: the query trimmed with its tags taken
// out (each replaced by one space), trimmed again; inner spaces are kept.
// Empty when nothing is left.
std::u16string extractHighlight(std::u16string_view query);

// The dots a search runs over, each with its lower-cased text and tag keys
// kept, so that a keystroke does not lower-case or parse the list again.
// Rebuilt when the list changes.
class SearchIndex {
 public:
  void rebuild(const std::vector<Memo>& memos);
  std::size_t size() const { return entries_.size(); }

  // Positions (in the list order) of the dots matching `query`: every tag
  // carried by the dot or its raw form in the text, and every word in the
  // text, regardless of letter case. A blank query matches nothing.
  std::vector<std::size_t> filter(const SearchQuery& query) const;
  std::vector<std::size_t> filter(std::u16string_view query) const { return filter(SearchQuery::parse(query)); }

 private:
  struct Entry {
    std::u16string lowered;
    std::vector<std::u16string> keys;
  };
  std::vector<Entry> entries_;
};

}  // namespace velmor::connect
