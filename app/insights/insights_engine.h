// The statistics of the insights screen and of the data share cards: totals,
// active days, streaks, the day heatmap, top tags, on-this-day dots and the
// year review, computed from the dots' text time stamps in local time.
//
// Qt-free and free of shared mutable state: every operation may run on any
// thread, and two computations never share anything but read-only tables.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "insights/heatmap_weeks.h"
#include "velmor_data/memo.h"

namespace velmor::insights {

// A tag of the insights: the lower-cased body, its newest written form and
// the number of dots carrying it.
struct TagCount {
  std::string key;
  std::string display;
  int count = 0;

  friend bool operator==(const TagCount&, const TagCount&) = default;
  std::size_t hash() const;
  std::string toString() const;  // "TagCount(#Work: 3)"
};

struct YearReviewSummary {
  int year = 1970;
  int totalDots = 0;
  int activeDays = 0;
  int longestStreak = 0;
  std::vector<TagCount> topTags;    // up to 3
  std::optional<int> busiestMonth;  // 1-12
  std::optional<std::string> quote;
  std::optional<Memo> quoteMemo;
  friend bool operator==(const YearReviewSummary&, const YearReviewSummary&) = default;
};

struct InsightsSnapshot {
  DateTime today;  // local midnight of the computation's date
  int totalDots = 0;
  int activeDays = 0;
  int longestStreak = 0;
  int thisMonth = 0;
  std::vector<HeatmapWeek> heatmapWeeks;                  // oldest first, the last holds today
  std::unordered_map<int, std::vector<Memo>> memosByDay;  // dayKey → newest first
  std::vector<TagCount> topTags;                          // up to 10
  std::vector<Memo> onThisDay;
  std::vector<int> years;  // newest first, always holding today's year
  YearReviewSummary yearReview;
  friend bool operator==(const InsightsSnapshot&, const InsightsSnapshot&) = default;
};

class InsightsEngine {
 public:
  InsightsEngine() = delete;

  static InsightsSnapshot compute(const std::vector<Memo>& memos, const DateTime& now);
  static InsightsSnapshot compute(const std::vector<Memo>& memos, const Clock& clock = systemClock()) {
    return compute(memos, DateTime::local(clock()));
  }

  // The review of `year`; tag connections are counted over all given dots.
  static YearReviewSummary yearReview(const std::vector<Memo>& memos, int year);

  // Exactly 26 weeks of the dots created in `year`, ending with the week of
  // today (this year or later) or the week holding 31 December (earlier).
  static std::vector<HeatmapWeek> buildHeatmapForShare(const std::vector<Memo>& memos, const DateTime& now, int year);

  // White-space runs become one space, ends trimmed, cut to 60 code points
  // with "…".
  static std::string formatQuote(std::string_view text);
};

}  // namespace velmor::insights

template <>
struct std::hash<velmor::insights::TagCount> {
  std::size_t operator()(const velmor::insights::TagCount& t) const { return t.hash(); }
};
