/*
 * Works out, once per candidate list, each memo's sorted tag keys and local creation date,
 * together with indexes from key and from month-day to candidate positions. Lookups for one memo
 * or a whole thread then merge those positions instead of parsing the text again. Entries are
 * shared pointers, so a rebuilt index takes over the entries of memos whose id, content and create
 * time are unchanged. Only the remaining entries are computed, split across threads for large
 * batches. buildDetail assembles the timeline, decides not-found, and asks the index for memos
 * related to the root's thread or, when there is no root, to the focused memo.
 */
#include "connect/related_index.h"

#include <algorithm>
#include <future>
#include <limits>
#include <span>
#include <thread>

#include "connect/revisit.h"
#include "connect/tags.h"

namespace velmor::connect {

namespace {

// Keys keep their first-seen order with no repeats, across every memo added.
void addKeys(std::vector<std::u16string>& keys, const Memo& memo) {
  for (std::u16string& k : Tags::keysOf(std::string_view(memo.content()))) {
    if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(std::move(k));
  }
}

}  // namespace

RelatedIndex::RelatedIndex(std::vector<Memo> candidates, const RelatedIndex* previous)
    : candidates_(std::move(candidates)) {
  entries_.resize(candidates_.size());
  // Where each id stood in the list before (the first place, as for a
  // repeated id); made only here, where it is needed.
  std::unordered_map<std::string_view, std::size_t> positionBefore;
  if (previous) {
    positionBefore.reserve(previous->candidates_.size());
    for (std::size_t i = 0; i < previous->candidates_.size(); ++i) {
      positionBefore.emplace(previous->candidates_[i].id(), i);
    }
  }
  // Dots seen before keep their entry; the others get one from a single block.
  std::vector<std::size_t> fresh;
  for (std::size_t i = 0; i < candidates_.size(); ++i) {
    const Memo& m = candidates_[i];
    if (previous) {
      if (auto it = positionBefore.find(m.id()); it != positionBefore.end()) {
        const Memo& before = previous->candidates_[it->second];
        // An entry is taken over only when the content and create time it was computed from both
        // match; otherwise the memo is worked out again.
        if (before.content() == m.content() && before.createTime() == m.createTime()) {
          entries_[i] = previous->entries_[it->second];
          continue;
        }
      }
    }
    fresh.push_back(i);
  }
  if (!fresh.empty()) {
    // A single allocation holds all the new entries. Each entries_ slot below is an aliasing
    // shared_ptr into it, so the block stays alive while any entry in this index or a later one
    // refers to it.
    const std::shared_ptr<Entry[]> block = std::make_shared<Entry[]>(fresh.size());
    const auto work = [&](std::size_t from, std::size_t to) {
      for (std::size_t n = from; n < to; ++n) {
        const Memo& m = candidates_[fresh[n]];
        Entry& made = block[n];
        // Memos that mayHoldTag rejects keep empty keys without running keysOf. The others are
        // sorted and deduplicated, as Entry requires.
        if (Tags::mayHoldTag(m.content())) {
          made.keys = Tags::keysOf(std::string_view(m.content()));
          std::sort(made.keys.begin(), made.keys.end());
          made.keys.erase(std::unique(made.keys.begin(), made.keys.end()), made.keys.end());
        }
        // A create time that Stamp::parse rejects leaves created empty, so that memo never enters
        // byMonthDay_. Example: 7 March gives monthDay 3 * 100 + 7 = 307.
        if (const std::optional<DateTime> created = Stamp::parse(m.createTime())) {
          const CalendarFields f = created->localFields();
          made.created = Created{created->toLocal(), f.year, f.month * 100 + f.day};
        }
      }
    };
    // A whole list (the first index of a session, a large import) is worked
    // out on a few threads; the tag grammar's matchers are per thread.
    const std::size_t parts =
        fresh.size() < kParallelFrom ? 1 : std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMaxThreads);
    std::vector<std::future<void>> helpers;
    // Example: 5000 fresh memos in 4 parts give a step of 1250. The helpers take [1250, 2500),
    // [2500, 3750) and [3750, 5000), and this thread takes [0, 1250). Each n writes only block[n],
    // so the workers never write the same element.
    const std::size_t step = (fresh.size() + parts - 1) / parts;
    for (std::size_t p = 1; p < parts; ++p) {
      const std::size_t from = std::min(fresh.size(), p * step);
      const std::size_t to = std::min(fresh.size(), from + step);
      if (from < to) helpers.push_back(std::async(std::launch::async, work, from, to));
    }
    work(0, std::min(fresh.size(), step));
    // get() waits for each helper and rethrows any exception it raised, before any entry is
    // published.
    for (auto& helper : helpers) helper.get();
    for (std::size_t n = 0; n < fresh.size(); ++n) entries_[fresh[n]] = std::shared_ptr<const Entry>(block, &block[n]);
  }

  for (std::size_t i = 0; i < candidates_.size(); ++i) {
    const Entry& entry = *entries_[i];
    // Positions are pushed in ascending i, so every byKey_ and byMonthDay_ list is ascending,
    // which the merge in fill relies on.
    for (const std::u16string& k : entry.keys) byKey_[k].push_back(i);
    if (entry.created) byMonthDay_[entry.created->monthDay].push_back(i);
  }
}

void RelatedIndex::fill(RelatedMemos& out, const std::vector<std::u16string>& keys,
                        std::unordered_set<std::string>& seen, const Memo& dayOf,
                        const std::unordered_set<std::string>& excluded) const {
  const auto skipped = [&](const Memo& c) { return c.isDeleted() || excluded.count(c.id()) != 0; };
  // The dots carrying any of the keys, in list order: the keys' positions
  // (each key's ascending) merged only as far as the few shown need, since a
  // tag on most dots has a list as long as the whole list.
  std::vector<std::span<const std::size_t>> runs;
  for (const std::u16string& k : keys) {
    if (auto it = byKey_.find(k); it != byKey_.end()) runs.emplace_back(it->second);
  }
  // A k-way merge: take the smallest front position among the runs and drop it from every run that
  // starts with it, so a memo matching several keys comes out once. It stops at kSameTagLimit or
  // when all runs are empty.
  while (out.sameTag.size() < RelatedMemos::kSameTagLimit) {
    constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    std::size_t i = kNone;
    for (const auto& run : runs) {
      if (!run.empty()) i = std::min(i, run.front());
    }
    if (i == kNone) break;
    for (auto& run : runs) {
      if (!run.empty() && run.front() == i) run = run.subspan(1);
    }
    const Memo& c = candidates_[i];
    // Memos that are already seen, deleted or excluded are skipped without counting towards the
    // limit.
    if (seen.count(c.id()) != 0 || skipped(c)) continue;
    out.sameTag.push_back(c);
    seen.insert(c.id());
  }
  const std::optional<DateTime> at = Stamp::parse(dayOf.createTime());
  // Without a parsable create time for dayOf, only the same-tag results are filled.
  if (!at) return;
  const CalendarFields day = at->localFields();
  std::vector<std::size_t> positions;
  if (auto it = byMonthDay_.find(day.month * 100 + day.day); it != byMonthDay_.end()) positions = it->second;
  // A 28 February that also stands for 29 February (in a common year).
  if (day.day == 28 && monthDayFallsOn(2, 29, day.year, day.month, day.day)) {
    if (auto it = byMonthDay_.find(229); it != byMonthDay_.end()) {
      positions.insert(positions.end(), it->second.begin(), it->second.end());
      // Sorting again restores list order after the 229 positions are appended.
      std::sort(positions.begin(), positions.end());
    }
  }
  std::vector<std::size_t> kept;
  for (std::size_t i : positions) {
    const Memo& c = candidates_[i];
    // Memos from dayOf's own year are left out. created is set for every position here, because
    // only dated memos enter byMonthDay_.
    if (skipped(c) || c.id() == dayOf.id() || entries_[i]->created->year == day.year) continue;
    kept.push_back(i);
  }
  // Newer years come first, then later local times; stable_sort keeps list order on full ties.
  std::stable_sort(kept.begin(), kept.end(), [this](std::size_t a, std::size_t b) {
    const Created& x = *entries_[a]->created;
    const Created& y = *entries_[b]->created;
    if (x.year != y.year) return x.year > y.year;
    return x.local > y.local;
  });
  for (std::size_t i : kept) {
    // seen carries over from the same-tag pass, so a memo listed there is not repeated here.
    if (seen.insert(candidates_[i].id()).second) out.onThisDay.push_back(candidates_[i]);
  }
}

RelatedMemos RelatedIndex::compute(const Memo& memo, const std::unordered_set<std::string>& excluded) const {
  RelatedMemos out;
  // The memo itself is put into seen first, so it never appears among its own related memos.
  std::unordered_set<std::string> seen{memo.id()};
  std::vector<std::u16string> keys;
  addKeys(keys, memo);
  fill(out, keys, seen, memo, excluded);
  return out;
}

RelatedMemos RelatedIndex::forThread(const std::vector<Memo>& annotations, const Memo& root) const {
  RelatedMemos out;
  // The root and every annotation are marked seen up front and their keys are pooled, so no member
  // of the thread appears as related.
  std::unordered_set<std::string> seen{root.id()};
  std::vector<std::u16string> keys;
  addKeys(keys, root);
  for (const Memo& a : annotations) {
    seen.insert(a.id());
    addKeys(keys, a);
  }
  fill(out, keys, seen, root, {});
  return out;
}

std::string detailRootId(const DetailInputs& in) {
  static const std::vector<Memo> none;
  // Missing active or trash lists are treated as empty.
  return AnnotationTimeline::resolveRootId(in.active ? *in.active : none, in.memo, in.memoId,
                                           in.trash ? *in.trash : none);
}

DetailBuild buildDetail(const DetailInputs& in, const std::vector<Memo>& annotations, const RelatedIndex& index) {
  static const std::vector<Memo> none;
  const std::vector<Memo>& active = in.active ? *in.active : none;
  const std::vector<Memo>& trash = in.trash ? *in.trash : none;
  DetailBuild out;
  // Without annotation support, the empty list stands in for the annotations.
  out.timeline = AnnotationTimeline::assemble(active, in.supportsAnnotations ? annotations : none, in.highlightedId,
                                              in.memo, in.memoId, trash);
  const AnnotationTimeline& t = *out.timeline;
  out.focused = t.focusedMemo();
  // Not-found is set only when there is no root, no annotation and nothing to focus; related then
  // stays empty.
  if (t.rootStatus() == RootMemoStatus::missing && !t.hasAnnotations() && !out.focused) {
    out.notFound = true;
    return out;
  }
  if (t.root()) {
    out.related = index.forThread(t.annotations(), *t.root());
  } else if (out.focused) {
    std::unordered_set<std::string> excluded;
    // Without a root, the other thread ids are excluded from the focused memo's search; the
    // focused memo is left out anyway, because compute seeds seen with it.
    for (const std::string& id : t.threadIds()) {
      if (id != out.focused->id()) excluded.insert(id);
    }
    out.related = index.compute(*out.focused, excluded);
  }
  out.showThread = in.supportsAnnotations && t.isThread();
  return out;
}

}  // namespace velmor::connect
