#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "base/date_time.h"

namespace velmor::insights {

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

// The heatmap level of a day's count: 0 for none, else the count up to 4.
int levelFor(int count);

// Whole weeks, Monday first, up to the week of `anchorDay`: 26 weeks, or
// back to the week of `earliestDay` when that is earlier (at most 520
// weeks). Days after `todayDay` are future days without a count. Days are
// numbered from 1970-01-01; `dayCounts` is keyed by HeatmapDay::dayKey.
std::vector<HeatmapWeek> buildHeatmapWeeks(const std::unordered_map<int, int>& dayCounts,
                                           std::optional<std::int64_t> earliestDay, std::int64_t anchorDay,
                                           std::int64_t todayDay);

}  // namespace velmor::insights
