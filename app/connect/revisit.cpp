/*
 * Picks past dots to resurface. onThisDay keeps active dots whose local creation month and day
 * match a given moment in another year, and orders them newest first. randomOne draws one eligible
 * dot from an id-sorted list, using a 64-bit Mersenne Twister seeded either from the options or
 * unpredictably.
 */
#include "connect/revisit.h"

#include <algorithm>
#include <random>

#include "base/unicode_text.h"

namespace velmor::connect {

namespace {

bool sameDate(const CalendarFields& a, const CalendarFields& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

}  // namespace

bool Revisit::matchesMonthDay(const CalendarFields& created, const CalendarFields& day) {
  return monthDayFallsOn(created.month, created.day, day.year, day.month, day.day);
}

std::vector<Memo> Revisit::onThisDay(const std::vector<Memo>& memos, const DateTime& at,
                                     std::optional<std::string_view> excludeId) {
  const CalendarFields day = at.localFields();
  struct Pair {
    DateTime at;
    int year;
    const Memo* memo;
  };
  std::vector<Pair> pairs;
  for (const Memo& memo : memos) {
    if (memo.isDeleted()) continue;
    if (excludeId && memo.id() == *excludeId) continue;
    const std::optional<DateTime> created = Stamp::parse(memo.createTime());
    if (!created) continue;
    const CalendarFields f = created->localFields();
    // The same year is dropped even when month and day match, so the given day's own dots never
    // appear.
    if (f.year == day.year || !matchesMonthDay(f, day)) continue;
    // Pointers into memos defer copying to the final list; the year is kept separately so the sort
    // can use it first.
    pairs.push_back({created->toLocal(), f.year, &memo});
  }
  // Sorts by descending year, then by descending local time within a year; the sort is stable, so
  // equal times keep input order.
  std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) {
    if (a.year != b.year) return a.year > b.year;
    return a.at > b.at;
  });
  std::vector<Memo> out;
  out.reserve(pairs.size());
  for (const Pair& p : pairs) out.push_back(*p.memo);
  return out;
}

std::optional<Memo> Revisit::randomOne(const std::vector<Memo>& memos, const DateTime& now,
                                       const RandomOptions& options) {
  const CalendarFields today = now.localFields();
  std::vector<const Memo*> kept;
  for (const Memo& memo : memos) {
    if (memo.isDeleted()) continue;
    if (options.excludeId && memo.id() == *options.excludeId) continue;
    if (isBlank(memo.content())) continue;
    // A dot whose creation stamp does not parse is kept, since only a parsed date can be ruled out
    // as today.
    if (const std::optional<DateTime> created = Stamp::parse(memo.createTime())) {
      if (sameDate(created->localFields(), today)) continue;
    }
    kept.push_back(&memo);
  }
  if (kept.empty()) return std::nullopt;
  std::stable_sort(kept.begin(), kept.end(), [](const Memo* a, const Memo* b) { return a->id() < b->id(); });

  std::mt19937_64 generator;
  if (options.seed) {
    generator.seed(static_cast<std::uint64_t>(*options.seed));
  } else {
    std::random_device device;
    // Two 32-bit draws fill the 64-bit seed: the first is shifted into the high half and the
    // second is xored into the low half.
    generator.seed((static_cast<std::uint64_t>(device()) << 32) ^ device());
  }
  std::uniform_int_distribution<std::size_t> pick(0, kept.size() - 1);
  return *kept[pick(generator)];
}

}  // namespace velmor::connect
