// The JSON export: a list imported into one store, exported, and the export
// imported into a second store gives the same dots (text, times, pin).
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "fuzz_support.h"
#include "io/data_export.h"
#include "io/json_import.h"
#include "scratch_store.h"
#include "velmor_data/memo_store_json.h"

using namespace velmor;

// The comparisons use what the source store kept rather than the input list, because the first
// import may drop duplicate or invalid elements.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ScratchDir dir;
  const auto read = fuzz::readImportInput(dir, fuzz::bytesOf(data, size));
  if (!read) return 0;
  const nlohmann::json& list = *read;
  auto source = fuzz::openScratchStore(dir, "source");
  try {
    importJsonList(*source, list);
  } catch (const std::invalid_argument&) {
    // A list the first import refuses ends the input with no check, since nothing was stored to
    // export.
    return 0;
  }
  const auto memos = source->listActive();

  std::string exported;
  // The writer delivers its output in pieces, and appending them in order rebuilds the whole file.
  io::writeJsonExport(memos, [&](std::string_view piece) { exported.append(piece); });
  const std::string file = dir.file("export.json");
  fuzz::writeFile(file, exported);
  nlohmann::json back;
  try {
    back = io::readImportList(file);
  } catch (const io::ImportRefused& e) {
    // The export goes through the same reader a user's file does, so a refusal here is a broken
    // property, not a skipped input.
    fuzz::fail("the import refuses our own export", e.what());
  }

  auto target = fuzz::openScratchStore(dir, "target");
  const ImportReport report = importJsonList(*target, back);
  // The target starts empty, so the report must equal one holding the source's row count first and
  // zeros after it.
  if (report != ImportReport{static_cast<int>(memos.size()), 0, 0}) {
    fuzz::fail("the export taken in again lost or doubled dots", report.toString());
  }
  // Only content, the three times and the pin are compared, each side sorted, so row order and ids
  // do not matter.
  if (fuzz::importedFields(target->listActive()) != fuzz::importedFields(memos)) {
    fuzz::fail("the export taken in again changed a dot", exported);
  }
  return 0;
}
