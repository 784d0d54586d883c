/*
 * Test helpers that turn local wall-clock fields into microseconds, a local DateTime or a stamp
 * string. All three go through localMicros, so expected values follow the test process's time
 * zone. The noon default keeps date-only calls away from midnight.
 */
#pragma once

#include <optional>
#include <string>

#include "make_memo.h"
#include "velmor_data/memo.h"

namespace velmor::connect::testing {

using velmor::testing::makeMemo;

// Local wall-clock time (TZ of the test) as microseconds.
inline std::int64_t localMicros(int y, int mo, int d, int h = 12, int mi = 0) {
  CalendarFields f;
  f.year = y;
  f.month = mo;
  f.day = d;
  f.hour = h;
  f.minute = mi;
  std::int64_t out = 0;
  localToMicros(f, out);
  return out;
}

inline DateTime localAt(int y, int mo, int d, int h = 12, int mi = 0) {
  return DateTime::local(localMicros(y, mo, d, h, mi));
}

inline std::string stampAt(int y, int mo, int d, int h = 12, int mi = 0) {
  return Stamp::formatMicros(localMicros(y, mo, d, h, mi));
}

}  // namespace velmor::connect::testing
