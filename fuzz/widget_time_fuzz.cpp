// The widget's date label of a stored creation time. A text the widget reads
// is one the store's Stamp reads too, at the same instant.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_support.h"
#include "glanceboard/core/widget_data.h"
#include "velmor_data/memo.h"

using namespace velmor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::bytesOf(data, size);
  const std::string english = glanceboard::displayDate(text, "en_US");
  const std::string label = glanceboard::displayDate(text, "de_DE");
  glanceboard::shortDateLabel(text);
  glanceboard::shortDateLabel(label);
  if (english.empty() != label.empty()) fuzz::fail("one locale reads the time, the other not", text);
  if (label.empty()) return 0;

  // Stamp reads the zone "Z" only in upper case.
  std::string stamp(text);
  if (stamp.back() == 'z') stamp.back() = 'Z';
  const auto time = Stamp::parse(stamp);
  if (!time) fuzz::fail("the widget reads a time the store does not", text);
  const CalendarFields f = time->localFields();
  char expected[48];
  std::snprintf(expected, sizeof expected, "%04d.%02d.%02d %02d:%02d", f.year, f.month, f.day, f.hour, f.minute);
  if (label != expected) fuzz::fail("the widget and the store read different instants", label + " / " + expected);
  return 0;
}
