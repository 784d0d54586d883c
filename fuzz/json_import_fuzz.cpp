// The JSON import: the bounded streaming reader of a file, then the store's
// import of the list it gives. Every time kept is one Stamp reads, and the
// same list taken in again adds nothing.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "fuzz_support.h"
#include "scratch_store.h"
#include "velmor_data/memo_store_json.h"

using namespace velmor;

namespace {

void checkTime(const OptText& time, bool required) {
  if (!time) {
    if (required) fuzz::fail("an imported row has no time");
    return;
  }
  if (time->size() > 64 || !Stamp::parse(*time)) fuzz::fail("an imported row kept a time Stamp cannot read", *time);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ScratchDir dir;
  const auto read = fuzz::readImportInput(dir, fuzz::bytesOf(data, size));
  if (!read) return 0;
  const nlohmann::json& list = *read;
  if (!list.is_array()) fuzz::fail("the reader gave no list");

  auto store = fuzz::openScratchStore(dir, "store");
  ImportReport first;
  try {
    first = importJsonList(*store, list);
  } catch (const std::invalid_argument&) {
    return 0;  // a text that is not UTF-8 refuses the whole list
  }
  if (static_cast<std::size_t>(first.imported + first.duplicates + first.invalid) != list.size()) {
    fuzz::fail("the report does not count every element", first.toString());
  }
  const auto rows = store->listActive();
  if (rows.size() != static_cast<std::size_t>(first.imported)) fuzz::fail("rows and report differ", first.toString());
  for (const Memo& memo : rows) {
    checkTime(memo.createTime(), true);
    checkTime(memo.updateTime(), true);
    checkTime(memo.stickTime(), false);
  }

  const ImportReport again = importJsonList(*store, list);
  if (again.imported != 0 || again.duplicates != first.imported + first.duplicates) {
    fuzz::fail("the same list taken in twice added rows", first.toString() + " then " + again.toString());
  }
  return 0;
}
