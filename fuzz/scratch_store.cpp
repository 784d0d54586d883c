/*
 * Connects the fuzz targets to the real import and store. Input bytes pass through a file into the
 * bounded reader, each store opens in its own subfolder of a ScratchDir, and rows are reduced to
 * sorted tuples that compare with ==.
 */
#include "scratch_store.h"

#include <algorithm>

#include "io/json_import.h"

namespace velmor::fuzz {

std::optional<nlohmann::json> readImportInput(const ScratchDir& dir, std::string_view bytes) {
  const std::string file = dir.file("input.json");
  writeFile(file, bytes);
  try {
    // Each run is bounded to 1 << 20 bytes and 10,000 elements. Any refusal by the reader makes
    // the input a skip rather than a failure.
    return io::readImportList(file, {.maxBytes = 1 << 20, .maxElements = 10'000});
  } catch (const io::ImportRefused&) {
    return std::nullopt;
  }
}

std::unique_ptr<MemoStore> openScratchStore(const ScratchDir& dir, const std::string& name) {
  // A function-local static, so the factory stays alive for every store returned across all inputs
  // of the process.
  static SqliteDatabaseFactory factory;  // outlives every store
  const std::string root = dir.file(name);
  // All four paths sit under dir/name, so stores with different names in one ScratchDir share no
  // files.
  const DataPaths paths{root + "/group", root + "/safety", root + "/group/inbox", root + "/tmp"};
  // 2024-03-05 12:00:00 UTC
  return MemoStore::open(factory, paths, realFileOps(), [] { return std::int64_t{1709640000} * 1000000; });
}

std::vector<ImportedFields> importedFields(const std::vector<Memo>& memos) {
  std::vector<ImportedFields> out;
  out.reserve(memos.size());
  for (const Memo& m : memos) out.emplace_back(m.content(), m.createTime(), m.updateTime(), m.stickTime(), m.pinned());
  // Sorting removes any dependence on listActive's order, so rows from two stores compare equal
  // whenever they hold the same fields.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace velmor::fuzz
