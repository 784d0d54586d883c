#include "velmor_data/memo_store_json.h"

#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/unicode_text.h"
#include "json_fields.h"

namespace velmor {

namespace {

using nlohmann::json;

// The import reads these fields; their texts must be UTF-8 before anything
// is written.
void checkImportTexts(const json& list) {
  static constexpr const char* kTextKeys[] = {"content", "createTime", "updateTime", "stickTime"};
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& item = list[i];
    if (!item.is_object()) continue;
    for (const char* key : kTextKeys) {
      auto it = item.find(key);
      if (it != item.end() && it->is_string() && !isValidUtf8(it->get_ref<const std::string&>())) {
        throw std::invalid_argument("importJsonList: item " + std::to_string(i) + " has a " + key +
                                    " that is not valid UTF-8");
      }
    }
  }
}

// An item as the import reads it: a dot when it is an object whose content
// has a text form that is not blank (the number 42 is the text 42), of any
// size: a backup gives back every dot its export wrote. From a list handed
// over (Json is not const), a content that is text is moved out of it, so a
// large one is not held twice.
template <class Json>
ImportItem importItemOf(Json& item) {
  ImportItem out;
  if (!item.is_object()) return out;
  OptText content;
  try {
    if constexpr (!std::is_const_v<Json>) {
      auto it = item.find("content");
      if (it != item.end() && it->is_string()) content = std::move(it->template get_ref<std::string&>());
    }
    if (!content) content = textField(item, "content");
  } catch (const NoTextForm&) {
    return out;
  }
  if (!content || isBlank(*content)) return out;
  out.content = std::move(content);
  out.createTime = importTimeField(item, "createTime");
  out.updateTime = importTimeField(item, "updateTime");
  out.stickTime = importTimeField(item, "stickTime");
  out.pinned = isNumberOne(item, "stick") || isTrue(item, "stick") || isTrue(item, "isStick");
  return out;
}

template <class Json>
ImportReport importList(MemoStore& store, Json& list) {
  if (!list.is_array()) throw std::invalid_argument("importJsonList: not a JSON array");
  checkImportTexts(list);
  std::vector<ImportItem> items;
  items.reserve(list.size());
  for (auto& item : list) items.push_back(importItemOf(item));
  return store.importItems(items);
}

}  // namespace

ImportReport importJsonList(MemoStore& store, nlohmann::json&& list) { return importList(store, list); }

ImportReport importJsonList(MemoStore& store, const nlohmann::json& list) { return importList(store, list); }

}  // namespace velmor
