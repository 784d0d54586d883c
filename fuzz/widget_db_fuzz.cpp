// The widget's read of the app's database, from a database file made of the
// input: whatever the file holds, an entry comes back.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "glanceboard/core/widget_data.h"

using namespace velmor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ScratchDir dir;
  const std::string file = glanceboard::storeFile(dir.path());
  fuzz::writeFile(file, fuzz::bytesOf(data, size));
  const glanceboard::Provider provider(file, "en_US", "placeholder");
  const glanceboard::SimpleEntry entry = provider.loadEntry(42);
  if (entry.date != 42) fuzz::fail("the entry's date is not the time it was made");
  entry.linkURL();
  return 0;
}
