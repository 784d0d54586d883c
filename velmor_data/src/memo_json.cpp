#include "memo_json.h"

#include "base/unicode_text.h"

namespace velmor {

namespace {

// Stored text as a JSON string. A stored value need not be UTF-8 (a restored
// backup may hold any bytes), and JSON writing refuses such text; each bad
// sequence becomes U+FFFD, by the JSON writer's own replacement rule.
nlohmann::ordered_json jsonString(const std::string& text) {
  if (isValidUtf8(text)) return text;
  const std::string quoted = nlohmann::ordered_json(text).dump(-1, ' ', /*ensure_ascii=*/false,
                                                               nlohmann::ordered_json::error_handler_t::replace);
  return nlohmann::ordered_json::parse(quoted);
}

nlohmann::ordered_json jsonText(const OptText& t) { return t ? jsonString(*t) : nlohmann::ordered_json(nullptr); }

}  // namespace

nlohmann::ordered_json memoToJson(const Memo& memo) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["id"] = jsonString(memo.id());
  j["createTime"] = jsonText(memo.createTime());
  j["updateTime"] = jsonText(memo.updateTime());
  j["stickTime"] = jsonText(memo.stickTime());
  j["content"] = jsonString(memo.content());
  j["stick"] = memo.pinned() ? 1 : 0;
  j["upload"] = memo.upload();
  j["deleteTime"] = jsonText(memo.deleteTime());
  j["source"] = jsonText(memo.source());
  j["parentId"] = jsonText(memo.parentId());
  return j;
}

}  // namespace velmor
