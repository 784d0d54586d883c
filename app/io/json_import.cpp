#include "io/json_import.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "base/json_reading.h"
#include "base/posix_file.h"

namespace velmor::io {
namespace {

using json = nlohmann::json;

// Reads a file descriptor in chunks, never past `limit` bytes.
class ChunkReader {
 public:
  ChunkReader(int fd, std::string path, std::int64_t limit) : fd_(fd), path_(std::move(path)), limit_(limit) {
    buffer_.resize(256 * 1024);
  }

  // The next byte, or -1 at the end of the file.
  int next() {
    if (pos_ == len_ && !fill()) return -1;
    return static_cast<unsigned char>(buffer_[pos_++]);
  }

 private:
  bool fill() {
    std::size_t n = 0;
    try {
      n = posix::readSome(fd_, buffer_.data(), buffer_.size(), path_);
    } catch (const std::system_error& e) {
      throw ImportRefused(std::string("cannot read the file: ") + std::strerror(e.code().value()));
    }
    if (n == 0) return false;
    total_ += static_cast<std::int64_t>(n);
    if (total_ > limit_) throw ImportRefused("the file is larger than the import takes");
    pos_ = 0;
    len_ = n;
    return true;
  }

  int fd_;
  std::string path_;
  std::int64_t limit_;
  std::int64_t total_ = 0;
  std::vector<char> buffer_;
  std::size_t pos_ = 0, len_ = 0;
};

// Passes the reader's bytes on, rewriting two things the JSON library's
// parser refuses outright, which would refuse the whole file for one value:
// - an unpaired surrogate escape inside a string ("\ud800" without a low half
//   after it, or a low half alone) becomes "\ufffd" (our export writes a lone
//   surrogate that way);
// - a number beyond the range of a double (1e400) becomes null.
// Paired halves and everything else pass as they are; a broken escape or
// number is left for the parser to refuse.
class InputFilter {
 public:
  explicit InputFilter(ChunkReader& reader) : reader_(reader) {}

  // The next byte, or -1 at the end of the file.
  int next() {
    if (outPos_ < out_.size()) return static_cast<unsigned char>(out_[outPos_++]);
    const int c = take();
    if (inString_) {
      if (c == '\\') {
        escape();
        return next();
      }
      if (c == '"') inString_ = false;
      return c;
    }
    if (c == '"') {
      inString_ = true;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      number(c);
      return next();
    }
    return c;
  }

 private:
  // The next raw byte (-1 at the end): first those read ahead and given back.
  int take() {
    if (back_.empty()) return reader_.next();
    const int c = back_.back();
    back_.pop_back();
    return c;
  }
  void giveBack(const std::string& bytes) {
    for (auto it = bytes.rbegin(); it != bytes.rend(); ++it) back_.push_back(static_cast<unsigned char>(*it));
  }

  // Reads "u" and four hex digits after a backslash into `text` (with the
  // backslash); the code unit, or -1 when the escape is not a \u escape.
  int readUnicodeEscape(std::string& text) {
    text = "\\";
    const int u = take();
    if (u < 0) return -1;
    text += static_cast<char>(u);
    if (u != 'u') return -1;
    int value = 0;
    for (int i = 0; i < 4; ++i) {
      const int h = take();
      if (h < 0) return -1;
      text += static_cast<char>(h);
      int digit = -1;
      if (h >= '0' && h <= '9') digit = h - '0';
      if (h >= 'a' && h <= 'f') digit = h - 'a' + 10;
      if (h >= 'A' && h <= 'F') digit = h - 'A' + 10;
      if (digit < 0) return -1;
      value = value * 16 + digit;
    }
    return value;
  }

  // Called after a backslash inside a string; fills out_.
  void escape() {
    outPos_ = 0;
    std::string first;
    const int unit = readUnicodeEscape(first);
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (!high && !low) {
      out_ = first;
      return;
    }
    if (low) {
      out_ = kReplacement;
      return;
    }
    const int after = take();
    if (after == '\\') {
      std::string second;
      const int unit2 = readUnicodeEscape(second);
      if (unit2 >= 0xDC00 && unit2 <= 0xDFFF) {
        out_ = first + second;
        return;
      }
      // Not a low half: read again as what it is (it may start a pair).
      giveBack(second);
    } else if (after >= 0) {
      back_.push_back(after);
    }
    out_ = kReplacement;
  }

  // Called at the first byte of a number; fills out_.
  void number(int first) {
    outPos_ = 0;
    out_.assign(1, static_cast<char>(first));
    for (;;) {
      const int c = take();
      if ((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-') {
        out_ += static_cast<char>(c);
        continue;
      }
      if (c >= 0) back_.push_back(c);
      break;
    }
    if (overflows(out_)) out_ = "null";
  }

  // Whether `text` is a JSON number too large for a double. Only a long one
  // or one with an exponent can be.
  static bool overflows(const std::string& text) {
    if (text.size() < 300 && text.find_first_of("eE") == std::string::npos) return false;
    if (!isJsonNumber(text)) return false;
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", nullptr);
    return std::isinf(::strtod_l(text.c_str(), nullptr, cLocale));
  }

  static bool isJsonNumber(std::string_view t) {
    std::size_t i = 0;
    auto digits = [&] {
      const std::size_t start = i;
      while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
      return i > start;
    };
    if (i < t.size() && t[i] == '-') ++i;
    if (i < t.size() && t[i] == '0') {
      ++i;
    } else if (i >= t.size() || t[i] < '1' || t[i] > '9' || !digits()) {
      return false;
    }
    if (i < t.size() && t[i] == '.' && (++i, !digits())) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
      ++i;
      if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
      if (!digits()) return false;
    }
    return i == t.size();
  }

  static constexpr const char* kReplacement = "\\ufffd";

  ChunkReader& reader_;
  std::vector<int> back_;
  std::string out_;
  std::size_t outPos_ = 0;
  bool inString_ = false;
};

// An input iterator over the reader's bytes, for the JSON library's parser.
class ByteIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  ByteIterator() = default;
  explicit ByteIterator(InputFilter* reader) : reader_(reader) { advance(); }

  const char& operator*() const { return current_; }
  ByteIterator& operator++() {
    advance();
    return *this;
  }
  bool operator==(const ByteIterator& other) const { return atEnd() == other.atEnd(); }
  bool operator!=(const ByteIterator& other) const { return !(*this == other); }

 private:
  bool atEnd() const { return reader_ == nullptr || ended_; }
  void advance() {
    const int c = reader_->next();
    if (c < 0) {
      ended_ = true;
    } else {
      current_ = static_cast<char>(c);
    }
  }

  InputFilter* reader_ = nullptr;
  char current_ = 0;
  bool ended_ = false;
};

bool isKeptKey(std::string_view key) {
  return key == "content" || key == "createTime" || key == "updateTime" || key == "stickTime" || key == "stick" ||
         key == "isStick";
}

// Builds the list of reduced elements from the parser's events.
class ImportSax : public nlohmann::json_sax<json> {
 public:
  explicit ImportSax(std::int64_t maxElements) : maxElements_(maxElements) {}

  json result = json::array();

  bool null() override { return capturing() ? capture("null") : scalar(nullptr); }
  bool boolean(bool v) override { return capturing() ? capture(v ? "true" : "false") : scalar(v); }
  bool number_integer(number_integer_t v) override { return capturing() ? capture(std::to_string(v)) : scalar(v); }
  bool number_unsigned(number_unsigned_t v) override { return capturing() ? capture(std::to_string(v)) : scalar(v); }
  // A content keeps the number as the file writes it, as it does inside an
  // object or list: every digit of one beyond 64 bits.
  bool number_float(number_float_t v, const string_t& text) override {
    return capturing() || pendingKey_ == "content" ? capture(text) : scalar(v);
  }
  bool string(string_t& v) override {
    if (!capturing()) return scalar(std::move(v));
    captured_.string(v);
    return true;
  }
  bool binary(binary_t&) override { return capturing() ? capture("null") : scalar(nullptr); }

  bool start_object(std::size_t) override {
    if (depth_ == 0) throw ImportRefused("the file holds no JSON list");
    refuseDeeper();
    if (capturing()) {
      captured_.open('{');
    } else if (depth_ == 1) {
      countElement();
      current_ = json::object();
      inElementObject_ = true;
    } else if (depth_ == 2 && inElementObject_) {
      memberStructure('{');
    }
    ++depth_;
    return true;
  }
  bool key(string_t& k) override {
    if (capturing()) {
      captured_.key(k);
    } else if (depth_ == 2 && inElementObject_) {
      pendingKey_ = isKeptKey(k) ? std::move(k) : std::string();
    }
    return true;
  }
  bool end_object() override {
    --depth_;
    if (capturing()) return closeCaptured('}');
    if (depth_ == 1 && inElementObject_) {
      result.push_back(std::move(current_));
      current_ = json();
      inElementObject_ = false;
    }
    return true;
  }
  bool start_array(std::size_t) override {
    if (depth_ == 0) {
      depth_ = 1;
      return true;
    }
    refuseDeeper();
    if (capturing()) {
      captured_.open('[');
    } else if (depth_ == 1) {
      countElement();
      result.push_back(nullptr);  // not an object: invalid
    } else if (depth_ == 2 && inElementObject_) {
      memberStructure('[');
    }
    ++depth_;
    return true;
  }
  bool end_array() override {
    --depth_;
    if (capturing()) return closeCaptured(']');
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    throw ImportRefused(std::string("not a JSON list: ") + e.what());
  }

 private:
  template <class V>
  bool scalar(V&& v) {
    if (depth_ == 0) throw ImportRefused("the file holds no JSON list");
    if (depth_ == 1) {
      countElement();
      result.push_back(nullptr);  // not an object: invalid
    } else if (depth_ == 2 && inElementObject_ && !pendingKey_.empty()) {
      current_[pendingKey_] = json(std::forward<V>(v));
      pendingKey_.clear();
    }
    return true;
  }
  // An object or list as the value of a member. The content is kept as its
  // text form, compact JSON (written as the file has it: members in their
  // order, numbers as written), built while it is read. Of the other members
  // none is kept, so it drops an earlier value of its key, as a member
  // repeated in one object takes its last value in JSON readers.
  void memberStructure(char open) {
    if (pendingKey_ == "content") {
      pendingKey_.clear();
      captured_.open(open);
      return;
    }
    if (pendingKey_.empty()) return;
    current_.erase(pendingKey_);
    pendingKey_.clear();
  }

  bool capturing() const { return captured_.active(); }
  // A literal inside the content's text, or the content itself when it is
  // a number.
  bool capture(const std::string& text) {
    if (!capturing()) {
      pendingKey_.clear();
      current_["content"] = text;
      return true;
    }
    captured_.literal(text);
    return true;
  }
  bool closeCaptured(char close) {
    if (captured_.close(close)) current_["content"] = captured_.take();
    return true;
  }
  void refuseDeeper() {
    if (static_cast<std::size_t>(depth_) >= kMaxJsonDepth)
      throw ImportRefused("the file nests deeper than the import takes");
  }
  void countElement() {
    if (++elements_ > maxElements_) throw ImportRefused("the list has more elements than the import takes");
  }

  std::int64_t maxElements_;
  std::int64_t elements_ = 0;
  int depth_ = 0;
  bool inElementObject_ = false;
  json current_;
  std::string pendingKey_;
  // The content's text while it is read.
  JsonTextWriter captured_;
};

// Opened without waiting on a FIFO without a writer.
posix::Fd openImportFile(const std::string& path) {
  try {
    return posix::openForReading(path);
  } catch (const std::system_error& e) {
    throw ImportRefused(std::string("cannot open the file: ") + std::strerror(e.code().value()));
  }
}

}  // namespace

nlohmann::json readImportList(const std::string& path, const ImportLimits& limits) {
  const posix::Fd file = openImportFile(path);
  posix::FileKind kind;
  try {
    kind = posix::kindOf(file.get(), path);
  } catch (const std::system_error& e) {
    throw ImportRefused(std::string("cannot look at the file: ") + std::strerror(e.code().value()));
  }
  if (!kind.regular) throw ImportRefused("not a regular file");
  if (kind.size > limits.maxBytes) throw ImportRefused("the file is larger than the import takes");

  ChunkReader reader(file.get(), path, limits.maxBytes);
  InputFilter filter(reader);
  ImportSax sax(limits.maxElements);
  json::sax_parse(ByteIterator(&filter), ByteIterator(), &sax, nlohmann::json::input_format_t::json,
                  /*strict=*/true);
  return std::move(sax.result);
}

}  // namespace velmor::io
