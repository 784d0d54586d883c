#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"

namespace velmor {

// The text form of every time column: local time, "YYYY-MM-DDTHH:MM:SS.ffffff",
// no zone.
struct Stamp {
  static std::string format(const DateTime& time);
  static std::string formatMicros(std::int64_t micros) { return format(DateTime::local(micros)); }
  // ISO 8601 (zone converted to local), "/" or "." dates, epoch seconds or
  // milliseconds; null for anything else, including numbers beyond the range.
  static std::optional<DateTime> parse(const std::optional<std::string_view>& text);
  static std::optional<DateTime> parse(std::string_view text) { return parse(std::optional<std::string_view>(text)); }
  // Exact overloads, so texts and stored columns pick one without ambiguity.
  static std::optional<DateTime> parse(const char* text) {
    if (text == nullptr) return std::nullopt;
    return parse(std::string_view(text));
  }
  static std::optional<DateTime> parse(const std::string& text) { return parse(std::string_view(text)); }
  static std::optional<DateTime> parse(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return parse(std::string_view(*text));
  }
  // The plain ISO 8601 date-time parse (step 2 of `parse`), also used for the
  // snapshot metadata. Zoned results are converted to local time.
  static std::optional<DateTime> parseIso(std::string_view text);
};

}  // namespace velmor
