#include "velmor_data/memo.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "base/iso_date_time.h"
#include "base/unicode_text.h"
#include "velmor_data/sqlite_db.h"

namespace velmor {

namespace {

constexpr std::int64_t kMaxEpochMicros = kMaxEpochMillis * 1000;  // 8.64e18 fits in int64
constexpr std::int64_t kMillisThreshold = 100'000'000'000LL;

bool inEpochRange(std::int64_t micros) { return micros >= -kMaxEpochMicros && micros <= kMaxEpochMicros; }

// Instant of a scanned text (every ISO 8601 form the scan reads); null beyond
// the supported range.
std::optional<std::int64_t> instantOf(const IsoDateTime& scan) {
  const auto micros = isoInstantMicros(scan);
  if (!micros || !inEpochRange(*micros)) return std::nullopt;
  return micros;
}

// The form every stamp of ours has, read by position: most rows take this road.
std::optional<DateTime> parseCanonical(std::string_view s) {
  if (s.size() != 26 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':' || s[19] != '.') {
    return std::nullopt;
  }
  CalendarFields f;
  f.year = asciiDigitsAt(s, 0, 4);
  f.month = asciiDigitsAt(s, 5, 2);
  f.day = asciiDigitsAt(s, 8, 2);
  f.hour = asciiDigitsAt(s, 11, 2);
  f.minute = asciiDigitsAt(s, 14, 2);
  f.second = asciiDigitsAt(s, 17, 2);
  f.micros = asciiDigitsAt(s, 20, 6);
  if (f.year < 0 || f.micros < 0 || !calendarFieldsInRange(f)) return std::nullopt;
  std::int64_t micros = 0;
  if (!localToMicros(f, micros)) return std::nullopt;
  return DateTime::local(micros);
}

// "<4 digits>[/.]<1-2 digits>[/.]<1-2 digits><rest>" rewritten to
// "YYYY-MM-DD<rest>"; the rest may hold no line break.
std::optional<std::string> slashedToIso(std::string_view s) {
  if (asciiDigitRun(s, 0) < 4 || s.size() < 5 || (s[4] != '/' && s[4] != '.')) return std::nullopt;
  std::size_t pos = 5;
  const std::size_t monthDigits = std::min<std::size_t>(asciiDigitRun(s, pos), 2);
  if (monthDigits == 0) return std::nullopt;
  const std::string_view month = s.substr(pos, monthDigits);
  pos += monthDigits;
  if (pos >= s.size() || (s[pos] != '/' && s[pos] != '.')) return std::nullopt;
  ++pos;
  const std::size_t dayDigits = std::min<std::size_t>(asciiDigitRun(s, pos), 2);
  if (dayDigits == 0) return std::nullopt;
  const std::string_view day = s.substr(pos, dayDigits);
  pos += dayDigits;
  const std::string_view rest = s.substr(pos);
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const auto b = static_cast<unsigned char>(rest[i]);
    if (b == '\n' || b == '\r') return std::nullopt;
    // U+2028 and U+2029 are line breaks too.
    if (b == 0xE2 && i + 2 < rest.size() && static_cast<unsigned char>(rest[i + 1]) == 0x80 &&
        (static_cast<unsigned char>(rest[i + 2]) == 0xA8 || static_cast<unsigned char>(rest[i + 2]) == 0xA9)) {
      return std::nullopt;
    }
  }
  std::string iso(s.substr(0, 4));
  iso += '-';
  if (month.size() == 1) iso += '0';
  iso += month;
  iso += '-';
  if (day.size() == 1) iso += '0';
  iso += day;
  iso += rest;
  return iso;
}

// Whole text as an optionally signed decimal integer; beyond the epoch
// range counts as not representable. Checked before any multiplication.
std::optional<DateTime> parseEpochNumber(std::string_view s) {
  std::size_t pos = 0;
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    pos = 1;
  }
  if (pos == s.size()) return std::nullopt;
  // Anything above this is beyond the range in either unit.
  constexpr std::int64_t kCap = kMaxEpochMillis + 1;
  std::int64_t magnitude = 0;
  bool beyond = false;
  for (; pos < s.size(); ++pos) {
    if (!isAsciiDigit(s[pos])) return std::nullopt;
    if (!beyond) {
      magnitude = magnitude * 10 + (s[pos] - '0');
      if (magnitude > kCap) beyond = true;
    }
  }
  if (beyond) return std::nullopt;  // a number, but no date of ours
  const std::int64_t value = negative ? -magnitude : magnitude;
  std::int64_t millis = 0;
  if (value > kMillisThreshold) {
    millis = value;
  } else {
    if (value < -(kMaxEpochMillis / 1000)) return std::nullopt;
    millis = value * 1000;
  }
  if (millis > kMaxEpochMillis || millis < -kMaxEpochMillis) return std::nullopt;
  return DateTime::local(millis * 1000);
}

bool isPlainAscii(unsigned char b) { return b > 0x20 && b < 0x7F; }

std::optional<std::string> textField(const Row& row, std::string_view name) {
  const Value* v = row.find(name);
  if (v == nullptr) return std::nullopt;
  return textOf(*v);
}

std::optional<std::int64_t> parseDecimal(std::string_view s) {
  if (!s.empty() && s[0] == '+') {
    s.remove_prefix(1);
    if (!s.empty() && s[0] == '-') return std::nullopt;
  }
  std::int64_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Integer reading of stick and upload: integers as they are, reals truncated
// toward zero (clamped, never undefined), decimal texts, else 0.
std::int64_t intField(const Row& row, std::string_view name) {
  const Value* v = row.find(name);
  if (v == nullptr) return 0;
  if (const auto* i = std::get_if<std::int64_t>(v)) return *i;
  if (const auto* d = std::get_if<double>(v)) {
    if (std::isnan(*d)) return 0;
    // 2^63 as a double; anything at or beyond it would overflow the cast.
    constexpr double kLimit = 9223372036854775808.0;
    if (*d >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (*d < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(*d);  // truncates toward zero
  }
  if (const auto* s = std::get_if<std::string>(v)) {
    return parseDecimal(trimUnicode(*s)).value_or(0);
  }
  return 0;
}

void appendPadded(std::string& out, std::int64_t value, int width) {
  char buf[24];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  (void)ec;  // 24 bytes hold any int64
  const auto len = static_cast<int>(end - buf);
  for (int i = len; i < width; ++i) out += '0';
  out.append(buf, end);
}

void hashCombine(std::size_t& seed, std::size_t h) { seed ^= h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); }

std::size_t hashOpt(const OptText& t) {
  return t ? std::hash<std::string>{}(*t) : static_cast<std::size_t>(0x5bd1e995);
}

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

Value valueOf(const OptText& t) { return t ? Value(*t) : Value(); }

}  // namespace

// --- Memo -----------------------------------------------------------------

Memo::Memo(std::string id, std::string content, OptText createTime, OptText updateTime, OptText stickTime, bool pinned,
           std::int64_t upload, OptText deleteTime, OptText source, OptText parentId)
    : f_(std::make_shared<const Fields>(Fields{std::move(id), std::move(content), std::move(createTime),
                                               std::move(updateTime), std::move(stickTime), pinned, upload,
                                               std::move(deleteTime), std::move(source), std::move(parentId)})) {}

const Memo::Fields& Memo::emptyFields() {
  static const Fields empty;
  return empty;
}

std::optional<DateTime> Memo::createdAt() const { return Stamp::parse(createTime()); }

std::optional<DateTime> Memo::updatedAt() const {
  if (auto t = Stamp::parse(updateTime())) return t;
  return Stamp::parse(createTime());
}

std::optional<DateTime> Memo::pinnedAt() const { return Stamp::parse(stickTime()); }

std::optional<DateTime> Memo::deletedAt() const { return Stamp::parse(deleteTime()); }

DateTime Memo::sortTime() const {
  if (auto t = Stamp::parse(createTime())) return *t;
  if (auto t = Stamp::parse(updateTime())) return *t;
  return DateTime::local(0);
}

bool Memo::isDeleted() const { return deleteTime().has_value() && !deleteTime()->empty(); }

bool Memo::isAnnotation() const { return parentId().has_value() && !parentId()->empty(); }

Memo Memo::copyWith(bool pinned, const std::optional<std::string>& content) const {
  Fields copy = fields();
  copy.pinned = pinned;
  if (content) copy.content = *content;
  Memo memo;
  memo.f_ = std::make_shared<const Fields>(std::move(copy));
  return memo;
}

Row Memo::toRow() const {
  std::vector<std::pair<std::string, Value>> cells;
  cells.reserve(10);
  cells.emplace_back("id", Value(id()));
  cells.emplace_back("createTime", valueOf(createTime()));
  cells.emplace_back("updateTime", valueOf(updateTime()));
  cells.emplace_back("stickTime", valueOf(stickTime()));
  cells.emplace_back("content", Value(content()));
  cells.emplace_back("stick", Value(std::int64_t{pinned() ? 1 : 0}));
  cells.emplace_back("upload", Value(upload()));
  cells.emplace_back("deleteTime", valueOf(deleteTime()));
  cells.emplace_back("source", valueOf(source()));
  cells.emplace_back("parentId", valueOf(parentId()));
  return Row(std::move(cells));
}

nlohmann::ordered_json Memo::toJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["id"] = jsonString(id());
  j["createTime"] = jsonText(createTime());
  j["updateTime"] = jsonText(updateTime());
  j["stickTime"] = jsonText(stickTime());
  j["content"] = jsonString(content());
  j["stick"] = pinned() ? 1 : 0;
  j["upload"] = upload();
  j["deleteTime"] = jsonText(deleteTime());
  j["source"] = jsonText(source());
  j["parentId"] = jsonText(parentId());
  return j;
}

namespace {

// textField without a copy: a text value is moved out of the row.
std::optional<std::string> takeText(Row& row, std::string_view name) {
  Value* v = row.find(name);
  if (v == nullptr) return std::nullopt;
  if (auto* s = std::get_if<std::string>(v)) return std::move(*s);
  return textOf(*v);
}

}  // namespace

Memo Memo::fromRow(Row&& row) {
  // stick and upload first: they may be texts, read before anything moves.
  const bool pinned = intField(row, "stick") == 1;
  const std::int64_t upload = intField(row, "upload");
  return Memo(takeText(row, "id").value_or(std::string()), takeText(row, "content").value_or(std::string()),
              takeText(row, "createTime"), takeText(row, "updateTime"), takeText(row, "stickTime"), pinned, upload,
              takeText(row, "deleteTime"), takeText(row, "source"), takeText(row, "parentId"));
}

Memo Memo::fromRow(const Row& row) {
  return Memo(textField(row, "id").value_or(std::string()), textField(row, "content").value_or(std::string()),
              textField(row, "createTime"), textField(row, "updateTime"), textField(row, "stickTime"),
              intField(row, "stick") == 1, intField(row, "upload"), textField(row, "deleteTime"),
              textField(row, "source"), textField(row, "parentId"));
}

std::string Memo::toString() const {
  std::string s = "Memo(";
  s += id();
  s += ", ";
  appendPadded(s, static_cast<std::int64_t>(utf16Length(content())), 0);
  s += " chars, ";
  s += createTime() ? *createTime() : std::string("null");
  if (pinned()) s += ", pinned";
  if (isDeleted()) s += ", deleted";
  s += ')';
  return s;
}

bool operator==(const Memo& a, const Memo& b) {
  if (a.f_ == b.f_) return true;
  return a.id() == b.id() && a.content() == b.content() && a.createTime() == b.createTime() &&
         a.updateTime() == b.updateTime() && a.stickTime() == b.stickTime() && a.pinned() == b.pinned() &&
         a.deleteTime() == b.deleteTime() && a.source() == b.source() && a.parentId() == b.parentId();
}

std::size_t Memo::hash() const {
  std::size_t seed = 0;
  hashCombine(seed, std::hash<std::string>{}(id()));
  hashCombine(seed, std::hash<std::string>{}(content()));
  hashCombine(seed, hashOpt(createTime()));
  hashCombine(seed, hashOpt(updateTime()));
  hashCombine(seed, hashOpt(stickTime()));
  hashCombine(seed, std::hash<bool>{}(pinned()));
  hashCombine(seed, hashOpt(deleteTime()));
  hashCombine(seed, hashOpt(source()));
  hashCombine(seed, hashOpt(parentId()));
  return seed;
}

// --- Stamp ----------------------------------------------------------------

std::string Stamp::format(const DateTime& time) {
  const CalendarFields f = time.localFields();
  std::string s;
  s.reserve(32);
  // A year before 1 keeps its sign in front of the padded digits.
  if (f.year < 0) s += '-';
  appendPadded(s, f.year < 0 ? -static_cast<std::int64_t>(f.year) : f.year, 4);
  s += '-';
  appendPadded(s, f.month, 2);
  s += '-';
  appendPadded(s, f.day, 2);
  s += 'T';
  appendPadded(s, f.hour, 2);
  s += ':';
  appendPadded(s, f.minute, 2);
  s += ':';
  appendPadded(s, f.second, 2);
  s += '.';
  appendPadded(s, f.micros, 6);
  return s;
}

std::optional<DateTime> Stamp::parseIso(std::string_view text) {
  const auto scan = scanIsoDateTime(text);
  if (!scan) return std::nullopt;
  const auto micros = instantOf(*scan);
  if (!micros) return std::nullopt;
  return DateTime::local(*micros);
}

std::optional<DateTime> Stamp::parse(const std::optional<std::string_view>& text) {
  if (!text) return std::nullopt;
  std::string_view s = *text;
  std::string trimmed;
  // Texts that start and end in printable ASCII need no Unicode trim.
  if (s.empty() || !isPlainAscii(static_cast<unsigned char>(s.front())) ||
      !isPlainAscii(static_cast<unsigned char>(s.back()))) {
    trimmed = trimUnicode(s);
    s = trimmed;
  }
  if (s.empty()) return std::nullopt;

  if (s.size() == 26) {
    if (auto t = parseCanonical(s)) return t;
  }
  if (auto t = parseIso(s)) return t;

  if (const auto iso = slashedToIso(s)) {
    const auto scan = scanIsoDateTime(*iso);
    if (!scan) return std::nullopt;  // no other step reads such a text
    const auto micros = instantOf(*scan);
    if (!micros) return std::nullopt;
    // In this form a zoned time keeps its zone's UTC reading.
    return scan->zone != IsoDateTime::Zone::none ? DateTime::inUtc(*micros) : DateTime::local(*micros);
  }
  return parseEpochNumber(s);
}

}  // namespace velmor
