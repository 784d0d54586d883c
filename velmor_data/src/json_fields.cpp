#include "json_fields.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/json_reading.h"

namespace velmor {

namespace {

using nlohmann::json;

bool nestedDeeperThan(const json& value, std::size_t limit) {
  std::vector<std::pair<const json*, std::size_t>> stack{{&value, 1}};
  while (!stack.empty()) {
    auto [node, depth] = stack.back();
    stack.pop_back();
    if (depth > limit) return true;
    if (node->is_structured()) {
      for (const auto& child : *node) stack.emplace_back(&child, depth + 1);
    }
  }
  return false;
}

}  // namespace

// A JSON number as decimal text. Integral reals are written as integers, so
// that 1700000000.0 is read as epoch seconds like 1700000000.
std::string numberText(const nlohmann::json& number) {
  if (number.is_number_integer()) {
    return number.is_number_unsigned() ? std::to_string(number.get<std::uint64_t>())
                                       : std::to_string(number.get<std::int64_t>());
  }
  const double v = number.get<double>();
  if (std::isfinite(v) && std::trunc(v) == v && std::fabs(v) < 9.2e18) {
    return std::to_string(static_cast<std::int64_t>(v));
  }
  return number.dump();
}

OptText textForm(const nlohmann::json& value) {
  if (value.is_null()) return std::nullopt;
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number()) return numberText(value);
  if (value.is_structured() && nestedDeeperThan(value, kMaxJsonDepth)) {
    throw NoTextForm("value nested too deeply");
  }
  return value.dump(-1, ' ', /*ensure_ascii=*/false, json::error_handler_t::replace);
}

OptText textField(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end()) return std::nullopt;
  return textForm(*it);
}

// A time field of an imported row: text as is, a number as its decimal text,
// kept only when Stamp reads it; anything else (another type, a text no
// time can be read from, a text longer than kMaxImportTimeBytes) is absent,
// as a missing time is.
OptText importTimeField(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end()) return std::nullopt;
  OptText text;
  if (it->is_string()) text = it->get<std::string>();
  if (it->is_number()) text = numberText(*it);
  if (!text || text->size() > kMaxImportTimeBytes || !Stamp::parse(*text)) return std::nullopt;
  return text;
}

bool isTrue(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_boolean() && it->get<bool>();
}

bool isNumberOne(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_number() && it->get<double>() == 1.0;
}

}  // namespace velmor
