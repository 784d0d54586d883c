#pragma once

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "velmor_data/memo_store.h"

namespace velmor::fuzz {

// The input as a file to import, read by the import's reader; none when the
// reader refuses it.
std::optional<nlohmann::json> readImportInput(const ScratchDir& dir, std::string_view bytes);

// A store of its own in `dir` (under the folder `name`), on a fixed clock.
std::unique_ptr<MemoStore> openScratchStore(const ScratchDir& dir, const std::string& name);

// What the JSON import takes from a row: content, the three times and the pin.
using ImportedFields = std::tuple<std::string, OptText, OptText, OptText, bool>;
// The rows' imported fields, sorted.
std::vector<ImportedFields> importedFields(const std::vector<Memo>& memos);

}  // namespace velmor::fuzz
