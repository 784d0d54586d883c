#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velmor::insights {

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

// The parts of a stored time text: the store's own form (and its variants
// with a space or without a fraction) read by position, any other form
// through Stamp::parse in local time; none when no time can be read.
std::optional<LocalDateParts> parseLocalParts(const std::optional<std::string>& text);

}  // namespace velmor::insights
