#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace velmor::io {

// A file the import does not take: not a regular file, too large, not
// UTF-8, not JSON, not a list, or a list that is too long.
class ImportRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ImportLimits {
  std::int64_t maxBytes = 256LL * 1024 * 1024;
  std::int64_t maxElements = 2'000'000;
};

// Reads the JSON list of memo rows at `path` for importJsonList (velmor_data/memo_store_json.h).
// Only a regular file is opened for reading (a FIFO or device is refused
// without waiting on it), and at most maxBytes of it are read. The text is
// parsed as a stream: of each element only the members the import reads
// ("content", "createTime", "updateTime", "stickTime", "stick", "isStick",
// when they are not objects or lists; a repeated member counts with its last
// value, as in a whole-document read) are kept; a content that is an object
// or list is kept as its text form, compact JSON as the file writes it, and
// so is a content that is a real number (with a fraction or an exponent, or
// beyond 64 bits: every digit stays); an element that is not an object is
// kept as null, so it still counts as invalid. A file nested deeper than
// kMaxJsonDepth is refused. An unpaired surrogate escape (as the export
// writes one) is read as U+FFFD, a number too large for a double as null.
// Raises ImportRefused.
nlohmann::json readImportList(const std::string& path, const ImportLimits& limits = {});

}  // namespace velmor::io
