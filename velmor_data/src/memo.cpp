/*
 * Holds one memo row in a single heap block: a Fields header followed by slots only for the
 * optional texts that are present, with a bit mask saying which. makeFields builds the block and
 * destroy tears it down, so the two must agree on the mask, the slot order and the count. fromRow
 * reads rows into memos and coerces loose column types, and toRow writes them back. The time
 * accessors parse the stored texts with Stamp. Equality and hash cover the same fields, and both
 * leave upload out.
 */
#include "velmor_data/memo.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>
#include <variant>

#include "base/unicode_text.h"
#include "velmor_data/sqlite_db.h"

namespace velmor {

namespace {

std::optional<std::string> textField(const Row& row, std::string_view name) {
  const Value* v = row.find(name);
  if (v == nullptr) return std::nullopt;
  return textOf(*v);
}

std::optional<std::int64_t> parseDecimal(std::string_view s) {
  // from_chars rejects a leading '+', so one is stripped by hand; "+42" gives 42 and "+-5" is
  // refused.
  if (!s.empty() && s[0] == '+') {
    s.remove_prefix(1);
    if (!s.empty() && s[0] == '-') return std::nullopt;
  }
  std::int64_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Trailing bytes fail the parse, so "12a" gives nullopt rather than 12.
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
    // -kLimit is exactly the int64 minimum and casts without loss; 3.9 gives 3, -3.9 gives -3, and
    // 1e19 gives the maximum.
    if (*d < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(*d);  // truncates toward zero
  }
  if (const auto* s = std::get_if<std::string>(v)) {
    // The text is trimmed first, so " 7 " reads as 7, while "yes" gives 0.
    return parseDecimal(trimUnicode(*s)).value_or(0);
  }
  return 0;
}

void hashCombine(std::size_t& seed, std::size_t h) { seed ^= h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); }

std::size_t hashOpt(const OptText& t) {
  // An absent text still adds a fixed constant, so whether a text is present changes the hash.
  return t ? std::hash<std::string>{}(*t) : static_cast<std::size_t>(0x5bd1e995);
}

}  // namespace

Memo::Memo(std::string id, std::string content, OptText createTime, OptText updateTime, OptText stickTime, bool pinned,
           std::int64_t upload, OptText deleteTime, OptText source, OptText parentId) {
  OptText texts[kOptionalTexts] = {std::move(createTime), std::move(updateTime), std::move(stickTime),
                                   std::move(deleteTime), std::move(source),     std::move(parentId)};
  f_ = makeFields(std::move(id), std::move(content), texts, pinned, upload);
}

const Memo::Fields* Memo::makeFields(std::string id, std::string content, OptText (&texts)[kOptionalTexts],
                                     bool pinned, std::int64_t upload) {
  // An update time equal to the creation time is dropped and only the flag is kept, so an unedited
  // memo needs no slot for it; two absent times leave the flag false.
  const bool updatedAtCreation = texts[kUpdateTime] && texts[kUpdateTime] == texts[kCreateTime];
  if (updatedAtCreation) texts[kUpdateTime].reset();
  std::uint8_t present = 0;
  int count = 0;
  for (unsigned i = 0; i < kOptionalTexts; ++i) {
    if (texts[i]) {
      present |= static_cast<std::uint8_t>(1u << i);
      ++count;
    }
  }
  // Example: with only a creation time and a source, count is 2, so the block is one Fields plus
  // two OptText slots.
  void* block = ::operator new(sizeof(Fields) + count * sizeof(OptText));
  auto* f = new (block) Fields;
  f->present = present;
  f->pinned = pinned;
  f->updatedAtCreation = updatedAtCreation;
  f->upload = upload;
  f->id = std::move(id);
  f->content = std::move(content);
  auto* slot = reinterpret_cast<OptText*>(f + 1);
  for (auto& text : texts) {
    // Present texts are packed in index order without gaps, so the k-th set bit owns the k-th
    // slot.
    if (text) new (slot++) OptText(std::move(text));
  }
  return f;
}

void Memo::destroy(const Fields* f) noexcept {
  // The number of set bits equals the number of constructed slots, as counted in makeFields; the
  // slots and the header are destroyed before the memory is freed.
  const int count = std::popcount(f->present);
  for (int i = 0; i < count; ++i) f->texts()[i].~OptText();
  f->~Fields();
  ::operator delete(const_cast<Fields*>(f));
}

const OptText& Memo::absent() {
  // It lives for the whole program, so a reference to it never dangles.
  static const OptText none;
  return none;
}

const Memo::Fields& Memo::emptyFields() {
  static const Fields empty;
  return empty;
}

std::optional<DateTime> Memo::createdAt() const { return Stamp::parse(createTime()); }

std::optional<DateTime> Memo::updatedAt() const {
  // Without a readable update time, including one folded away at creation, the creation time
  // stands in.
  if (auto t = Stamp::parse(updateTime())) return t;
  return Stamp::parse(createTime());
}

std::optional<DateTime> Memo::pinnedAt() const { return Stamp::parse(stickTime()); }

std::optional<DateTime> Memo::deletedAt() const { return Stamp::parse(deleteTime()); }

DateTime Memo::sortTime() const {
  if (auto t = Stamp::parse(createTime())) return *t;
  if (auto t = Stamp::parse(updateTime())) return *t;
  // Memos with no readable time all share DateTime::local(0).
  return DateTime::local(0);
}

// An empty deletion text counts as not deleted.
bool Memo::isDeleted() const { return deleteTime().has_value() && !deleteTime()->empty(); }

bool Memo::isAnnotation() const { return parentId().has_value() && !parentId()->empty(); }

Memo Memo::copyWith(bool pinned, const std::optional<std::string>& content) const {
  OptText texts[kOptionalTexts];
  // makeFields folds the update time again, so the copy keeps the same layout rules; id and upload
  // carry over.
  for (unsigned i = 0; i < kOptionalTexts; ++i) texts[i] = fields().text(static_cast<OptionalText>(i));
  Memo memo;
  memo.f_ = makeFields(id(), content ? *content : this->content(), texts, pinned, upload());
  return memo;
}

Row Memo::toRow() const {
  std::vector<std::pair<std::string, Value>> cells;
  cells.reserve(10);
  cells.emplace_back("id", Value(id()));
  cells.emplace_back("createTime", textValue(createTime()));
  cells.emplace_back("updateTime", textValue(updateTime()));
  cells.emplace_back("stickTime", textValue(stickTime()));
  cells.emplace_back("content", Value(content()));
  // Written as 1 or 0, and fromRow reads only 1 as pinned.
  cells.emplace_back("stick", Value(std::int64_t{pinned() ? 1 : 0}));
  cells.emplace_back("upload", Value(upload()));
  cells.emplace_back("deleteTime", textValue(deleteTime()));
  cells.emplace_back("source", textValue(source()));
  cells.emplace_back("parentId", textValue(parentId()));
  return Row(std::move(cells));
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
  // Each takeText moves a different column, so the unspecified order in which the arguments are
  // evaluated does not matter.
  return Memo(takeText(row, "id").value_or(std::string()), takeText(row, "content").value_or(std::string()),
              takeText(row, "createTime"), takeText(row, "updateTime"), takeText(row, "stickTime"), pinned, upload,
              takeText(row, "deleteTime"), takeText(row, "source"), takeText(row, "parentId"));
}

Memo Memo::fromRow(const Row& row) {
  // A stick value other than 1, such as 2 or "yes", is not pinned.
  return Memo(textField(row, "id").value_or(std::string()), textField(row, "content").value_or(std::string()),
              textField(row, "createTime"), textField(row, "updateTime"), textField(row, "stickTime"),
              intField(row, "stick") == 1, intField(row, "upload"), textField(row, "deleteTime"),
              textField(row, "source"), textField(row, "parentId"));
}

std::string Memo::toString() const {
  std::string s = "Memo(";
  s += id();
  s += ", ";
  // The length is counted in UTF-16 code units, and the content itself is not printed.
  s += std::to_string(utf16Length(content()));
  s += " chars, ";
  s += createTime() ? *createTime() : std::string("null");
  if (pinned()) s += ", pinned";
  if (isDeleted()) s += ", deleted";
  s += ')';
  return s;
}

bool operator==(const Memo& a, const Memo& b) {
  // Two memos sharing one block are equal at once; otherwise the fields are compared one by one,
  // with upload excepted.
  if (a.f_ == b.f_) return true;
  return a.id() == b.id() && a.content() == b.content() && a.createTime() == b.createTime() &&
         a.updateTime() == b.updateTime() && a.stickTime() == b.stickTime() && a.pinned() == b.pinned() &&
         a.deleteTime() == b.deleteTime() && a.source() == b.source() && a.parentId() == b.parentId();
}

std::size_t Memo::hash() const {
  std::size_t seed = 0;
  // The order is fixed, and upload is left out so that equal memos hash alike.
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

}  // namespace velmor
