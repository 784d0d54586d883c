/*
 * Computes the insights screen's statistics and the year review from a list of memos. firstPass
 * skips deleted memos and reads each one's local creation parts, falling back to the update time
 * only for ordering. It scans each content once for tags, interning lower-cased keys and written
 * forms into a TagTable, so each ParsedMemo and the key-to-memo index refer to tags by number.
 * compute attaches a callback to that pass to fill day counts, per-day lists, years and
 * on-this-day entries, then ranks tags, builds the heatmap and reuses the same pass for the
 * current year's review. All state lives in locals of one call.
 */
#include "insights/insights_engine.h"

#include <unicode/utf16.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <unordered_set>

#include "base/unicode_text.h"
#include "insights/local_date_parts.h"
#include "insights/tag_scanner.h"

namespace velmor::insights {

namespace {

// ---- one computation ---------------------------------------------------------

struct ParsedMemo {
  // Points into the caller's memo vector, so a FirstPass must not outlive the memos it was built
  // from.
  const Memo* memo;
  // Empty when the creation time cannot be read; such a dot still counts in totals and tags but
  // lands on no day and in no year.
  std::optional<LocalDateParts> parts;
  // Creation micros, else update micros, else 0; used only to order dots and to pick a tag's
  // newest form.
  std::int64_t sortMicros;
  std::vector<int> keys;      // indices into the computation's key table, unique per dot
  // displays[k] is the form written at the first occurrence of keys[k] in this dot.
  std::vector<int> displays;  // indices into the written forms, parallel to keys
};

// Running totals of one key: the number of dots carrying it, the newest sortMicros among them and
// the form written in that dot.
struct TagAcc {
  int display;  // index into the written forms
  std::int64_t lastMicros;
  int count;
};

// The tag table of one computation: keys and written forms interned once, so
// that dots refer to them by number.
struct TagTable {
  // An id is a position in the vector; the map gives a string's id and the vector gives the string
  // back.
  std::vector<std::u16string> keys;
  std::unordered_map<std::u16string, int> keyIds;
  std::vector<std::u16string> forms;
  std::unordered_map<std::u16string, int> formIds;

  // Returns the existing id or appends, so ids run densely from 0 in first-seen order: interning
  // "work", "idea", "work" yields 0, 1, 0.
  static int intern(const std::u16string& text, std::unordered_map<std::u16string, int>& ids,
                    std::vector<std::u16string>& list) {
    if (const auto found = ids.find(text); found != ids.end()) return found->second;
    const int id = static_cast<int>(list.size());
    ids.emplace(text, id);
    list.push_back(text);
    return id;
  }
  // Keys and forms are separate tables, so "Work" and "work" share one key id but get two form
  // ids.
  int keyId(const std::u16string& key) { return intern(key, keyIds, keys); }
  int formId(const std::u16string& form) { return intern(form, formIds, forms); }
};

struct FirstPass {
  std::vector<ParsedMemo> parsed;
  TagTable tags;
  // Every key id gets an entry, and each list holds parsed indices in increasing order, each dot
  // at most once.
  std::vector<std::vector<int>> indicesByKey;  // key id → parsed indices
};

// Adds one per key per dot, since keys are unique within a dot; the form changes only on a
// strictly newer sortMicros, so on equal times the first dot in pass order keeps its form.
void accumulate(std::unordered_map<int, TagAcc>& accs, const ParsedMemo& p) {
  for (std::size_t k = 0; k < p.keys.size(); ++k) {
    // Starts at count 0 so the increment below makes the first dot count 1.
    auto [it, added] = accs.try_emplace(p.keys[k], TagAcc{p.displays[k], p.sortMicros, 0});
    TagAcc& acc = it->second;
    acc.count += 1;
    if (p.sortMicros > acc.lastMicros) {
      acc.lastMicros = p.sortMicros;
      acc.display = p.displays[k];
    }
  }
}

// `each` sees every kept memo right after it is appended, before the next memo is parsed.
FirstPass firstPass(const std::vector<Memo>& memos, const std::function<void(const ParsedMemo&)>& each = {}) {
  FirstPass pass;
  // parsed never grows past memos.size(), so this reserve keeps earlier elements from moving while
  // the pass runs.
  pass.parsed.reserve(memos.size());
  std::u16string text16, key16, form16;  // reused for every dot
  for (const Memo& memo : memos) {
    if (memo.isDeleted()) continue;
    ParsedMemo p{&memo, parseLocalParts(memo.createTime()), 0, {}, {}};
    if (p.parts) {
      p.sortMicros = p.parts->micros;
    } else if (const auto updated = parseLocalParts(memo.updateTime())) {
      p.sortMicros = updated->micros;
    }
    const std::string& content = memo.content();
    // A cheap pre-check for text that is too short or has no hash sign in either form, skipping
    // the UTF-16 conversion; scanTagBodies repeats these checks.
    if (content.size() >= 2 &&
        (content.find('#') != std::string::npos || content.find("\xEF\xBC\x83") != std::string::npos)) {
      utf16Into(content, text16);
      scanTagBodies(text16, [&](std::u16string_view body) {
        lowerInto(body, key16);
        // The key is interned before the duplicate test, which is harmless: a repeat already has
        // its id.
        const int key = pass.tags.keyId(key16);
        // Only the first occurrence of a key in a dot counts.
        if (std::find(p.keys.begin(), p.keys.end(), key) != p.keys.end()) return;
        p.keys.push_back(key);
        form16.assign(body);
        p.displays.push_back(pass.tags.formId(form16));
        // Grows lazily; key ids are dense, so this only ever adds the one new key's slot.
        if (static_cast<std::size_t>(key) >= pass.indicesByKey.size())
          pass.indicesByKey.resize(static_cast<std::size_t>(key) + 1);
        // parsed.size() is the index this memo will take when it is pushed below.
        pass.indicesByKey[static_cast<std::size_t>(key)].push_back(static_cast<int>(pass.parsed.size()));
      });
    }
    pass.parsed.push_back(std::move(p));
    // Called only after the push, so the callback sees the memo's final place in parsed.
    if (each) each(pass.parsed.back());
  }
  return pass;
}

// Orders by dot count descending, then newest use, then key, and converts only the first `limit`
// entries to UTF-8 key and form; partial_sort leaves the rest unsorted.
std::vector<TagCount> rankTags(const std::unordered_map<int, TagAcc>& accs, const TagTable& table, int limit) {
  std::vector<TagCount> out;
  // No tags or a limit below 1 gives an empty list.
  if (accs.empty() || limit < 1) return out;
  std::vector<std::pair<int, const TagAcc*>> order;
  order.reserve(accs.size());
  // Pointers into accs stay valid because accs is not changed while ranking.
  for (const auto& [key, acc] : accs) order.emplace_back(key, &acc);
  const auto better = [&](const std::pair<int, const TagAcc*>& a, const std::pair<int, const TagAcc*>& b) {
    if (a.second->count != b.second->count) return a.second->count > b.second->count;
    if (a.second->lastMicros != b.second->lastMicros) return a.second->lastMicros > b.second->lastMicros;
    // Keys are unique, so this final comparison of UTF-16 units makes the order total.
    return table.keys[static_cast<std::size_t>(a.first)] < table.keys[static_cast<std::size_t>(b.first)];
  };
  const std::size_t n = std::min(order.size(), static_cast<std::size_t>(limit));
  std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n), order.end(), better);
  for (std::size_t i = 0; i < n; ++i) {
    out.push_back({toUtf8(table.keys[static_cast<std::size_t>(order[i].first)]),
                   toUtf8(table.forms[static_cast<std::size_t>(order[i].second->display)]), order[i].second->count});
  }
  return out;
}

// Needs sorted days without repeats: a repeated day would reset the run. For days {10, 11, 12, 14}
// the runs are 1, 2, 3, 1, giving 3.
int longestStreak(const std::vector<std::int64_t>& sortedDays) {
  if (sortedDays.empty()) return 0;
  int best = 1, run = 1;
  for (std::size_t i = 1; i < sortedDays.size(); ++i) {
    run = sortedDays[i] == sortedDays[i - 1] + 1 ? run + 1 : 1;
    best = std::max(best, run);
  }
  return best;
}

// Same formula as HeatmapDay::dayKey, so heatmap days can look up these counts: 2025, 3, 5 gives
// 20250305.
int dayKeyOf(int y, int m, int d) { return y * 10000 + m * 100 + d; }

// Code points of UTF-16 text.
std::size_t codePoints(std::u16string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A lead unit followed by a trail unit is one code point; a lone surrogate counts as one.
    if (U16_IS_LEAD(s[i]) && i + 1 < s.size() && U16_IS_TRAIL(s[i + 1])) ++i;
    ++n;
  }
  return n;
}

// Counts only dots whose creation falls in `year`, but tag connections use indicesByKey, which
// spans every year of the pass.
YearReviewSummary yearReviewFromParsed(const FirstPass& pass, int year) {
  YearReviewSummary review;
  review.year = year;
  std::array<int, 12> months{};
  std::vector<std::int64_t> days;
  std::unordered_map<int, TagAcc> accs;

  struct Candidate {
    const ParsedMemo* parsed;
    std::size_t length;
  };
  std::vector<Candidate> candidates;
  for (const ParsedMemo& p : pass.parsed) {
    if (!p.parts || p.parts->year != year) continue;
    review.totalDots += 1;
    // Months are 1-12, so month - 1 indexes 0-11.
    months[static_cast<std::size_t>(p.parts->month - 1)] += 1;
    days.push_back(p.parts->civilDay);
    accumulate(accs, p);
    const std::string trimmed = trimUnicode(p.memo->content());
    // Blank dots stay out of the quote; length is the code-point count of the trimmed text.
    if (!trimmed.empty()) candidates.push_back({&p, codePoints(toUtf16(trimmed))});
  }
  std::sort(days.begin(), days.end());
  // Repeats removed so longestStreak sees each day once.
  days.erase(std::unique(days.begin(), days.end()), days.end());
  review.activeDays = static_cast<int>(days.size());
  review.longestStreak = longestStreak(days);
  review.topTags = rankTags(accs, pass.tags, 3);
  if (review.totalDots > 0) {
    int best = 0;
    // Strict > keeps the earliest month on ties: 5 dots in both February and March gives 2.
    for (int m = 0; m < 12; ++m) {
      if (months[static_cast<std::size_t>(m)] > best) {
        best = months[static_cast<std::size_t>(m)];
        review.busiestMonth = m + 1;
      }
    }
  }
  // Without non-blank dots the quote and quoteMemo stay empty.
  if (candidates.empty()) return review;

  // Connection counts, memoised by the set of shared keys; the union of the
  // dots carrying them is counted with one mark per dot.
  std::vector<std::uint32_t> marks(pass.parsed.size(), 0);
  // Bumping the generation invalidates all marks at once, so the marks need no clearing between
  // calls.
  std::uint32_t generation = 0;
  std::unordered_map<std::string, int> memo;
  // The number of other dots, in any year, sharing at least one key with p. Keys carried only by p
  // are ignored. With one shared key the answer is that key's list size minus p itself. Otherwise
  // the lists are unioned: d1 with a on {d1, d2, d3} and b on {d1, d2} gives a union of 3, so 2.
  const auto connectionCountFor = [&](const ParsedMemo& p) -> int {
    std::vector<int> shared;
    for (int key : p.keys)
      if (pass.indicesByKey[static_cast<std::size_t>(key)].size() >= 2) shared.push_back(key);
    if (shared.empty()) return 0;
    if (shared.size() == 1) return static_cast<int>(pass.indicesByKey[static_cast<std::size_t>(shared[0])].size()) - 1;
    std::sort(shared.begin(), shared.end());
    std::string memoKey;
    for (int key : shared) {
      // Raw bytes of the sorted ids, so the same key set always yields the same memo string.
      memoKey.append(reinterpret_cast<const char*>(&key), sizeof key);
    }
    if (const auto found = memo.find(memoKey); found != memo.end()) return found->second;
    ++generation;
    int unionCount = 0;
    for (int key : shared) {
      for (int index : pass.indicesByKey[static_cast<std::size_t>(key)]) {
        auto& mark = marks[static_cast<std::size_t>(index)];
        if (mark != generation) {
          mark = generation;
          ++unionCount;
        }
      }
    }
    // p is in every shared list, so subtracting 1 leaves out p itself.
    const int result = std::max(0, unionCount - 1);
    memo.emplace(std::move(memoKey), result);
    return result;
  };

  const Candidate* longest = nullptr;
  const Candidate* connected = nullptr;
  int connectedCount = 0;
  for (const Candidate& c : candidates) {
    // Longer code-point length wins, then newer sortMicros; on full ties the earlier candidate
    // stays.
    if (!longest || c.length > longest->length ||
        (c.length == longest->length && c.parsed->sortMicros > longest->parsed->sortMicros)) {
      longest = &c;
    }
    const int count = connectionCountFor(*c.parsed);
    // Dots with no connection cannot become the connected pick.
    if (count <= 0) continue;
    // Higher connection count wins, then the longest-quote rules decide ties.
    if (!connected || count > connectedCount ||
        (count == connectedCount &&
         (c.length > connected->length ||
          (c.length == connected->length && c.parsed->sortMicros > connected->parsed->sortMicros)))) {
      connected = &c;
      connectedCount = count;
    }
  }
  // A connected dot beats the longest one.
  const Candidate* chosen = connected ? connected : longest;
  // Formats the memo's full content, not the trimmed copy measured above.
  review.quote = InsightsEngine::formatQuote(chosen->parsed->memo->content());
  review.quoteMemo = *chosen->parsed->memo;
  return review;
}

struct DayRecord {
  const Memo* memo;
  std::int64_t micros;
};

struct TodayParts {
  int year, month, day;
  std::int64_t civilDay;
};

// civilDay counts days from 1970-01-01 for today's local date.
TodayParts todayOf(const DateTime& now) {
  const CalendarFields f = now.localFields();
  return {f.year, f.month, f.day, velmor::daysFromCivil(f.year, f.month, f.day)};
}

}  // namespace

// ---- records -----------------------------------------------------------------

std::size_t TagCount::hash() const {
  // Combines the three field hashes by multiplying by 31.
  std::size_t h = std::hash<std::string>{}(key);
  h = h * 31 + std::hash<std::string>{}(display);
  return h * 31 + std::hash<int>{}(count);
}

std::string TagCount::toString() const { return "TagCount(#" + display + ": " + std::to_string(count) + ")"; }

// ---- engine ------------------------------------------------------------------

std::string InsightsEngine::formatQuote(std::string_view text) {
  // Works in UTF-16 so the 60-character limit counts code points, with surrogate pairs counted
  // once.
  const std::u16string in = toUtf16(text);
  std::u16string collapsed;
  collapsed.reserve(in.size());
  bool inSpace = false;
  for (char16_t c : in) {
    if (isEcmaSpace(c)) {
      inSpace = true;
      continue;
    }
    // A space is written only before the next non-space and never at the start, which collapses
    // runs and trims both ends: "  a  b\n\n c\t" becomes "a b c".
    if (inSpace && !collapsed.empty()) collapsed.push_back(u' ');
    inSpace = false;
    collapsed.push_back(c);
  }
  // All-space input gives an empty string.
  if (collapsed.empty()) return {};
  if (codePoints(collapsed) <= 60) return toUtf8(collapsed);
  std::size_t end = 0;
  // Advances 60 code points, stepping two units over each surrogate pair.
  for (int n = 0; n < 60 && end < collapsed.size(); ++n) {
    if (U16_IS_LEAD(collapsed[end]) && end + 1 < collapsed.size() && U16_IS_TRAIL(collapsed[end + 1]))
      end += 2;
    else
      end += 1;
  }
  std::u16string cut = collapsed.substr(0, end);
  while (!cut.empty() && isEcmaSpace(cut.back())) cut.pop_back();
  return toUtf8(cut) + "\xE2\x80\xA6";
}

// One pass collects everything, then sorts and ranks the collected data.
InsightsSnapshot InsightsEngine::compute(const std::vector<Memo>& memos, const DateTime& now) {
  const TodayParts today = todayOf(now);
  InsightsSnapshot snap;
  snap.today = localMidnight(today.year, today.month, today.day);

  std::unordered_map<int, TagAcc> accs;
  std::unordered_map<int, int> dayCounts;
  std::unordered_map<int, std::vector<DayRecord>> byDay;
  std::vector<std::int64_t> activeDays;
  // Seeded with today's year, so years is never empty.
  std::unordered_set<int> years{today.year};
  std::optional<std::int64_t> earliest;
  struct OnThisDay {
    const Memo* memo;
    std::int64_t micros;
    int year;
  };
  std::vector<OnThisDay> onThisDay;

  // Totals and tags count every kept memo, including memos without a readable creation time; the
  // day statistics below need parts.
  const FirstPass pass = firstPass(memos, [&](const ParsedMemo& p) {
    accumulate(accs, p);
    snap.totalDots += 1;
    if (!p.parts) return;
    const LocalDateParts& d = *p.parts;
    const int key = dayKeyOf(d.year, d.month, d.day);
    // The first dot of a day adds its civilDay, so activeDays holds each day once.
    if (dayCounts[key]++ == 0) activeDays.push_back(d.civilDay);
    byDay[key].push_back({p.memo, d.micros});
    years.insert(d.year);
    if (!earliest || d.civilDay < *earliest) earliest = d.civilDay;
    // Only earlier years qualify, and monthDayFallsOn decides whether the date matches today; in
    // the tests a 29 February dot appears on 28 February of a non-leap year.
    if (d.year < today.year && monthDayFallsOn(d.month, d.day, today.year, today.month, today.day))
      onThisDay.push_back({p.memo, d.micros, d.year});
    if (d.year == today.year && d.month == today.month) snap.thisMonth += 1;
  });

  snap.memosByDay.reserve(byDay.size());
  for (auto& [key, records] : byDay) {
    // Newest first; the stable sort keeps input order for equal times.
    if (records.size() >= 2) {
      std::stable_sort(records.begin(), records.end(),
                       [](const DayRecord& a, const DayRecord& b) { return a.micros > b.micros; });
    }
    std::vector<Memo>& list = snap.memosByDay[key];
    list.reserve(records.size());
    for (const DayRecord& r : records) list.push_back(*r.memo);
  }
  // Newest year first, then newest time within a year.
  std::stable_sort(onThisDay.begin(), onThisDay.end(), [](const OnThisDay& a, const OnThisDay& b) {
    if (a.year != b.year) return a.year > b.year;
    return a.micros > b.micros;
  });
  for (const OnThisDay& o : onThisDay) snap.onThisDay.push_back(*o.memo);

  snap.activeDays = static_cast<int>(dayCounts.size());
  std::sort(activeDays.begin(), activeDays.end());
  snap.longestStreak = longestStreak(activeDays);
  snap.topTags = rankTags(accs, pass.tags, 10);
  // earliest lets the heatmap stretch back past 26 weeks to the oldest dated dot.
  snap.heatmapWeeks = buildHeatmapWeeks(dayCounts, earliest, today.civilDay, today.civilDay);
  snap.years.assign(years.begin(), years.end());
  std::sort(snap.years.begin(), snap.years.end(), std::greater<int>());
  // Reuses the pass, so the review's connection counts span all years without a second scan.
  snap.yearReview = yearReviewFromParsed(pass, today.year);
  return snap;
}

YearReviewSummary InsightsEngine::yearReview(const std::vector<Memo>& memos, int year) {
  // Runs its own pass over all memos, so connections still span every year.
  return yearReviewFromParsed(firstPass(memos), year);
}

std::vector<HeatmapWeek> InsightsEngine::buildHeatmapForShare(const std::vector<Memo>& memos, const DateTime& now,
                                                              int year) {
  const TodayParts today = todayOf(now);
  std::unordered_map<int, int> dayCounts;
  for (const Memo& memo : memos) {
    if (memo.isDeleted()) continue;
    // Only the creation time counts here, with no fallback to the update time.
    const auto parts = parseLocalParts(memo.createTime());
    if (!parts || parts->year != year) continue;
    dayCounts[dayKeyOf(parts->year, parts->month, parts->day)] += 1;
  }
  // A past year ends on 31 December: for 2024 viewed on 5 March 2025, the last week runs from
  // Monday 30 December to 5 January, all before today. Otherwise the anchor is today.
  const std::int64_t anchor = year < today.year ? daysFromCivil(year, 12, 31) : today.civilDay;
  // No earliest day, so the result is always the fixed 26 weeks.
  return buildHeatmapWeeks(dayCounts, std::nullopt, anchor, today.civilDay);
}

}  // namespace velmor::insights
