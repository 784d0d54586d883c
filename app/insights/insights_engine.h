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

struct HeatmapDay {
  int year = 1970;
  int month = 1;
  int dayOfMonth = 1;
  int count = 0;  // 0 for a future day
  int level = 0;  // 0-4
  bool isToday = false;
  bool isFuture = false;

  // Local midnight of the date.
  DateTime day() const;
  // year × 10000 + month × 100 + dayOfMonth: the key of every day grouping.
  int dayKey() const { return year * 10000 + month * 100 + dayOfMonth; }
  friend bool operator==(const HeatmapDay&, const HeatmapDay&) = default;
};

// Seven days, Monday first; year and month are the Monday's.
struct HeatmapWeek {
  int year = 1970;
  int month = 1;
  std::array<HeatmapDay, 7> days{};
  friend bool operator==(const HeatmapWeek&, const HeatmapWeek&) = default;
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

// The local date and time of a time stamp. `civilDay` counts days from
// 1970-01-01; `micros` orders dots (the local wall time counted as if it
// were UTC), it is no instant.
struct LocalDateParts {
  int year = 1970;
  int month = 1;
  int day = 1;
  std::int64_t civilDay = 0;
  std::int64_t micros = 0;
  friend bool operator==(const LocalDateParts&, const LocalDateParts&) = default;
};

// One tag of a dot: its key (lower case) and its written body, both UTF-8.
struct ScannedTag {
  std::string key;
  std::string display;
  friend bool operator==(const ScannedTag&, const ScannedTag&) = default;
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

  // The pieces below are public for their tests.
  static std::optional<LocalDateParts> parseLocalParts(const std::optional<std::string>& text);
  // Unique tags of one text in order of first appearance (no "." or "-"
  // joiners, unlike the app's tag grammar).
  static std::vector<ScannedTag> extractUniqueTags(std::string_view content);
  static bool isTagChar(char32_t c);
  static int levelFor(int count);
};

}  // namespace velmor::insights

template <>
struct std::hash<velmor::insights::TagCount> {
  std::size_t operator()(const velmor::insights::TagCount& t) const { return t.hash(); }
};
