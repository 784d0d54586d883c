/*
 * Builds the related lists for one dot or a thread root. Tag keys are gathered from the source
 * dot, and for a thread from its annotations too. fill then scans the candidates for dots sharing
 * any key, and afterwards asks Revisit for same-day dots of other years. One set of seen ids runs
 * through both passes, seeded with the source and annotation ids, so no dot appears twice or
 * relates to itself.
 */
#include "connect/related_memos.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "connect/revisit.h"
#include "connect/tags.h"

namespace velmor::connect {

namespace {

using Keys = std::vector<std::u16string>;

// Appends only keys not yet present, so the union over several dots keeps first-seen order without
// duplicates.
void addKeys(Keys& keys, const Memo& memo) {
  for (std::u16string& k : Tags::keysOf(std::string_view(memo.content()))) {
    if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(std::move(k));
  }
}

void fill(RelatedMemos& out, const std::vector<Memo>& candidates, const Keys& keys,
          std::unordered_set<std::string>& seen, const Memo& dayOf) {
  if (!keys.empty()) {
    for (const Memo& c : candidates) {
      if (out.sameTag.size() >= RelatedMemos::kSameTagLimit) break;
      // Ids already seen are skipped, and the cheap byte check avoids parsing dots that cannot
      // hold a tag.
      if (seen.count(c.id()) != 0 || c.isDeleted() || !Tags::mayHoldTag(c.content())) continue;
      const Keys theirs = Tags::keysOf(std::string_view(c.content()));
      const bool shares = std::any_of(theirs.begin(), theirs.end(), [&keys](const std::u16string& k) {
        return std::find(keys.begin(), keys.end(), k) != keys.end();
      });
      if (!shares) continue;
      out.sameTag.push_back(c);
      seen.insert(c.id());
    }
  }
  // The insert into seen filters out sameTag entries and annotations. A source whose creation
  // stamp does not parse leaves onThisDay empty.
  if (const std::optional<DateTime> created = Stamp::parse(dayOf.createTime())) {
    for (Memo& m : Revisit::onThisDay(candidates, *created, dayOf.id())) {
      if (seen.insert(m.id()).second) out.onThisDay.push_back(std::move(m));
    }
  }
}

}  // namespace

const RelatedMemos& RelatedMemos::none() {
  static const RelatedMemos empty;
  return empty;
}

RelatedMemos RelatedMemos::compute(const std::vector<Memo>& candidates, const Memo& memo) {
  RelatedMemos out;
  std::unordered_set<std::string> seen{memo.id()};
  Keys keys;
  addKeys(keys, memo);
  fill(out, candidates, keys, seen, memo);
  return out;
}

RelatedMemos RelatedMemos::forThread(const std::vector<Memo>& candidates, const std::vector<Memo>& annotations,
                                     const Memo& root) {
  RelatedMemos out;
  std::unordered_set<std::string> seen{root.id()};
  Keys keys;
  addKeys(keys, root);
  for (const Memo& a : annotations) {
    seen.insert(a.id());
    addKeys(keys, a);
  }
  fill(out, candidates, keys, seen, root);
  return out;
}

}  // namespace velmor::connect
