#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "velmor_data/memo.h"

namespace velmor {

// The fields of the JSON the store reads: the extensions' inbox files and
// the import's rows.

// A value too deeply nested to be written out as text.
struct NoTextForm : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The longest time text an import keeps; every form Stamp reads fits in far
// fewer bytes.
inline constexpr std::size_t kMaxImportTimeBytes = 64;

// A JSON number as decimal text. Integral reals are written as integers, so
// that 1700000000.0 is read as epoch seconds like 1700000000.
std::string numberText(const nlohmann::json& number);
// The text form of a JSON value, as the inbox and the import take a dot's
// content: text as is, numbers as numberText, booleans as true and false,
// objects and arrays as compact JSON (text that is not UTF-8 in them as
// U+FFFD; NoTextForm when nested deeper than kMaxJsonDepth); null has none.
OptText textForm(const nlohmann::json& value);
// textForm of a key of `object`; none when the key is missing.
OptText textField(const nlohmann::json& object, const char* key);
// A time field of an imported row: text as is, a number as its decimal text,
// kept only when Stamp reads it; anything else (another type, a text no
// time can be read from, a text longer than kMaxImportTimeBytes) is absent,
// as a missing time is.
OptText importTimeField(const nlohmann::json& object, const char* key);
// The key holds the boolean true.
bool isTrue(const nlohmann::json& object, const char* key);
// The key holds a number equal to 1.
bool isNumberOne(const nlohmann::json& object, const char* key);

}  // namespace velmor
