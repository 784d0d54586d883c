#pragma once

#include <optional>
#include <string>

#include "velmor_data/memo.h"

namespace velmor::connect::testing {

// A dot with only the fields the connection code reads.
struct MemoFields {
  std::string id;
  std::string content;
  std::optional<std::string> createTime;
  std::optional<std::string> deleteTime = std::nullopt;
  std::optional<std::string> parentId = std::nullopt;
  std::optional<std::string> updateTime = std::nullopt;
};

inline Memo memo(const MemoFields& s) {
  return Memo(s.id, s.content, s.createTime, s.updateTime, std::nullopt, false, 0, s.deleteTime, std::string("app"),
              s.parentId);
}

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
