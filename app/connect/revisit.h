#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "velmor_data/memo.h"

namespace velmor::connect {

// Resurfacing past dots: the same month and day in other years, and one
// random past dot.
class Revisit {
 public:
  Revisit() = delete;

  struct RandomOptions {
    std::optional<std::string> excludeId;
    std::optional<std::int64_t> seed;  // none: seeded unpredictably
  };

  // Dots created on the local month and day of `at` in any other year,
  // newest year first. A 28 February of a common year also lists 29 February.
  static std::vector<Memo> onThisDay(const std::vector<Memo>& memos, const DateTime& at,
                                     std::optional<std::string_view> excludeId = std::nullopt);

  // One dot that is active, not blank and not created today, chosen
  // uniformly; the same seed picks the same dot whatever the input order.
  static std::optional<Memo> randomOne(const std::vector<Memo>& memos, const DateTime& now,
                                       const RandomOptions& options = {});

  static bool matchesMonthDay(const CalendarFields& created, const CalendarFields& day);
};

}  // namespace velmor::connect
