/*
 * Builds the heatmap's columns: weeks from Monday to Sunday, up to the week of anchorDay. Each day
 * gets its calendar date, a count looked up in dayCounts by its dayKey and a level from 0 to 4.
 * Days after todayDay are flagged and not looked up.
 */
#include "insights/heatmap_weeks.h"

#include <algorithm>

#include "base/date_time.h"

namespace velmor::insights {

DateTime HeatmapDay::day() const { return localMidnight(year, month, dayOfMonth); }

// Counts of 0 or less give 0, and larger counts cap at 4: 3 gives 3 and 9 gives 4.
int levelFor(int count) {
  if (count <= 0) return 0;
  return std::min(count, 4);
}

std::vector<HeatmapWeek> buildHeatmapWeeks(const std::unordered_map<int, int>& dayCounts,
                                           std::optional<std::int64_t> earliestDay, std::int64_t anchorDay,
                                           std::int64_t todayDay) {
  const std::int64_t weekStart = mondayOfWeek(anchorDay);
  // 175 days is 25 weeks, so at least 26 weeks are shown, the anchor's included.
  std::int64_t start = weekStart - 175;
  if (earliestDay && *earliestDay < start) {
    // Older data widens the range back to its week, but never more than 3633 days (519 weeks), so
    // there are at most 520 weeks.
    start = std::max(mondayOfWeek(*earliestDay), weekStart - 3633);
  }
  std::vector<HeatmapWeek> weeks;
  weeks.reserve(static_cast<std::size_t>((weekStart - start) / 7 + 1));
  for (std::int64_t monday = start; monday <= weekStart; monday += 7) {
    HeatmapWeek week;
    for (int i = 0; i < 7; ++i) {
      const std::int64_t dayNumber = monday + i;
      HeatmapDay& day = week.days[static_cast<std::size_t>(i)];
      std::int64_t year = 0;
      civilFromDays(dayNumber, year, day.month, day.dayOfMonth);
      day.year = static_cast<int>(year);
      day.isFuture = dayNumber > todayDay;
      day.isToday = dayNumber == todayDay;
      if (!day.isFuture) {
        const auto found = dayCounts.find(day.dayKey());
        day.count = found == dayCounts.end() ? 0 : found->second;
      }
      day.level = levelFor(day.count);
    }
    // A week takes the year and month of its Monday.
    week.year = week.days[0].year;
    week.month = week.days[0].month;
    weeks.push_back(week);
  }
  return weeks;
}

}  // namespace velmor::insights
