// Reading JSON that comes from a file: the preferences, the snapshots'
// metadata, the extensions' inbox files, an import.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace velmor {

// How deeply JSON read from a file may nest (objects and lists inside one
// another). Reading is iterative, but copying, comparing and writing a value
// recurse once per level: a file nested deeper is refused as malformed,
// before its value is built.
inline constexpr std::size_t kMaxJsonDepth = 256;

// The value of `text`, or a discarded value (`is_discarded()`) when the text
// is no JSON (invalid UTF-8 included) or nests deeper than kMaxJsonDepth.
// When the value is an object and `memberAsWritten` names one of its
// members whose value is a number, an object or a list, that value is kept
// as a string: its JSON text as the file writes it (see JsonTextWriter).
nlohmann::json parseJson(std::string_view text, std::string_view memberAsWritten = {});

// Compact JSON text of a value, built from the parser's events as they
// come: members in the file's order, a number as the file writes it (a real
// with its own digits: 1.50 stays 1.50, a number beyond 64 bits keeps every
// digit), strings and keys written anew (text that is not UTF-8 as U+FFFD).
class JsonTextWriter {
 public:
  // Whether an object or list is open.
  bool active() const { return !firstItem_.empty(); }
  std::size_t depth() const { return firstItem_.size(); }

  void open(char bracket);  // '{' or '['
  // Closes the innermost; true when that was the outermost, whose text
  // take() then gives.
  bool close(char bracket);
  void key(const std::string& name);
  void string(const std::string& text);
  // A number, a boolean or null, as its JSON text.
  void literal(std::string_view text);
  std::string take();

 private:
  void separate();

  std::string text_;
  // Per open object or list, whether its next item is the first.
  std::vector<bool> firstItem_;
  bool afterKey_ = false;
};

}  // namespace velmor
