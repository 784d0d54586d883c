#include "base/json_reading.h"

#include <utility>

namespace velmor {

namespace {

using nlohmann::json;

// Builds the value from the parser's events, as the library's own builder
// does, but stops at the first object or list beyond kMaxJsonDepth: the
// parser then gives up and nothing deeper is built.
class BoundedBuilder : public nlohmann::json_sax<json> {
 public:
  explicit BoundedBuilder(std::string_view memberAsWritten) : memberAsWritten_(memberAsWritten) {}

  json root;

  bool null() override { return writer_.active() ? literal("null") : put(nullptr); }
  bool boolean(bool v) override { return writer_.active() ? literal(v ? "true" : "false") : put(v); }
  bool number_integer(number_integer_t v) override {
    return writer_.active() || atMemberAsWritten() ? literal(std::to_string(v)) : put(v);
  }
  bool number_unsigned(number_unsigned_t v) override {
    return writer_.active() || atMemberAsWritten() ? literal(std::to_string(v)) : put(v);
  }
  bool number_float(number_float_t v, const string_t& text) override {
    return writer_.active() || atMemberAsWritten() ? literal(text) : put(v);
  }
  bool string(string_t& v) override {
    if (!writer_.active()) return put(std::move(v));
    writer_.string(v);
    return true;
  }
  // JSON text holds none.
  bool binary(binary_t&) override { return false; }

  bool start_object(std::size_t) override { return open('{', json::object()); }
  bool start_array(std::size_t) override { return open('[', json::array()); }
  bool end_object() override { return close('}'); }
  bool end_array() override { return close(']'); }

  bool key(string_t& k) override {
    if (writer_.active()) {
      writer_.key(k);
    } else {
      key_ = std::move(k);
    }
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  // The next value is the root object's member that is kept as written.
  bool atMemberAsWritten() const {
    return !memberAsWritten_.empty() && open_.size() == 1 && open_.back()->is_object() && key_ == memberAsWritten_;
  }

  // Places a value where the parser stands: the root, the next item of the
  // innermost list, or the member of the innermost object whose key came
  // last (a repeated key keeps its last value).
  json* place(json value) {
    if (open_.empty()) {
      root = std::move(value);
      return &root;
    }
    json& parent = *open_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    json& member = parent[key_];
    member = std::move(value);
    return &member;
  }

  bool put(json value) {
    place(std::move(value));
    return true;
  }

  bool literal(std::string_view text) {
    if (writer_.active()) {
      writer_.literal(text);
    } else {
      place(std::string(text));
    }
    return true;
  }

  bool open(char bracket, json empty) {
    if (open_.size() + writer_.depth() >= kMaxJsonDepth) return false;
    if (writer_.active() || atMemberAsWritten()) {
      writer_.open(bracket);
    } else {
      open_.push_back(place(std::move(empty)));
    }
    return true;
  }

  bool close(char bracket) {
    if (!writer_.active()) {
      open_.pop_back();
    } else if (writer_.close(bracket)) {
      place(writer_.take());
    }
    return true;
  }

  std::string_view memberAsWritten_;
  // The objects and lists being filled, outermost first.
  std::vector<json*> open_;
  std::string key_;
  JsonTextWriter writer_;
};

}  // namespace

nlohmann::json parseJson(std::string_view text, std::string_view memberAsWritten) {
  BoundedBuilder builder(memberAsWritten);
  if (!json::sax_parse(text, &builder, json::input_format_t::json, /*strict=*/true)) {
    return json(json::value_t::discarded);
  }
  return std::move(builder.root);
}

void JsonTextWriter::separate() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!active()) return;
  if (!firstItem_.back()) text_ += ',';
  firstItem_.back() = false;
}

void JsonTextWriter::open(char bracket) {
  separate();
  text_ += bracket;
  firstItem_.push_back(true);
}

bool JsonTextWriter::close(char bracket) {
  text_ += bracket;
  firstItem_.pop_back();
  return !active();
}

void JsonTextWriter::key(const std::string& name) {
  string(name);
  text_ += ':';
  afterKey_ = true;
}

void JsonTextWriter::string(const std::string& text) {
  separate();
  text_ += nlohmann::json(text).dump(-1, ' ', /*ensure_ascii=*/false, nlohmann::json::error_handler_t::replace);
}

void JsonTextWriter::literal(std::string_view text) {
  separate();
  text_ += text;
}

std::string JsonTextWriter::take() { return std::exchange(text_, std::string()); }

}  // namespace velmor
