#include "dropquill/core/draft_rest.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

#include "base/unicode_text.h"
#include "dropquill/core/character_breaks.h"
#include "dropquill/core/share_draft.h"

namespace velmor::dropquill {

namespace {

using Index = std::int32_t;

UChar32 codePointAt(std::string_view text, std::size_t& i) {
  UChar32 c;
  Index at = static_cast<Index>(i);
  U8_NEXT(text.data(), at, static_cast<Index>(text.size()), c);
  i = static_cast<std::size_t>(at);
  return c;
}

// The text without the white space it starts with.
std::string_view trimmedStart(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t next = i;
    const UChar32 c = codePointAt(text, next);
    if (c < 0 || !isUnicodeSpace(static_cast<char32_t>(c))) break;
    i = next;
  }
  return text.substr(i);
}

// The text without the white space it ends in.
std::string_view trimmedEnd(std::string_view text) {
  Index end = static_cast<Index>(text.size());
  while (end > 0) {
    Index prev = end;
    UChar32 c;
    U8_PREV(text.data(), 0, prev, c);
    if (c < 0 || !isUnicodeSpace(static_cast<char32_t>(c))) break;
    end = prev;
  }
  return text.substr(0, static_cast<std::size_t>(end));
}

int breakClass(UChar32 c) { return u_getIntPropertyValue(c, UCHAR_GRAPHEME_CLUSTER_BREAK); }

bool isControl(int gcb) { return gcb == U_GCB_CONTROL || gcb == U_GCB_CR || gcb == U_GCB_LF; }

// The first place in `rest` from which its characters break alike whatever
// comes before it, with a character that is not white space there; the end
// when there is none. Between two characters `x` and `y` a character
// boundary never depends on anything before `x` when `x` is a control
// character or a line break (never joined to what follows but CR LF), or an
// ordinary character ("Other": no joiner, mark, prepended sign, regional
// indicator or Hangul jamo) followed by another one or a control: every
// rule that looks further back (emoji joined by ZWJ, flags of regional
// indicators, Indic conjuncts) runs only through joiners, marks and
// indicators, and stops at `y` at the latest.
std::size_t independentPoint(std::string_view rest) {
  std::size_t i = 0;
  if (rest.empty()) return 0;
  UChar32 x = codePointAt(rest, i);
  while (i < rest.size()) {
    const std::size_t at = i;
    const UChar32 y = codePointAt(rest, i);
    if (x < 0 || y < 0) return rest.size();  // not UTF-8: counted whole
    const int before = breakClass(x);
    const int after = breakClass(y);
    // (`y` is no line break, so never the LF of a CR LF.)
    const bool breaks = isControl(before) || (before == U_GCB_OTHER && (after == U_GCB_OTHER || isControl(after)));
    if (breaks && !isUnicodeSpace(static_cast<char32_t>(y))) return at;
    x = y;
  }
  return rest.size();
}

// The last place in [from, to] before a byte `a` or `b` that is also a
// character boundary of `text`, or npos.
std::size_t lastBefore(std::string_view text, std::size_t from, std::size_t to, char a, char b,
                       icu::BreakIterator& it) {
  for (std::size_t p = to + 1; p-- > from;) {
    if (p < text.size() && (text[p] == a || text[p] == b) && it.isBoundary(static_cast<int32_t>(p))) return p;
  }
  return std::string_view::npos;
}

}  // namespace

std::size_t editorCut(std::string_view draft, std::size_t whole, std::size_t start) {
  if (draft.size() <= whole) return draft.size();
  const std::size_t limit = std::min(start, draft.size());
  if (limit == draft.size()) return limit;
  CharacterBreaks breaks;
  if (!breaks.reset(draft)) return limit;
  icu::BreakIterator& it = breaks.iterator();
  const std::size_t half = limit / 2;
  // Before the last line break (never inside a CR LF: no boundary there);
  // else before a space or tab.
  std::size_t cut = lastBefore(draft, half, limit, '\n', '\r', it);
  if (cut == std::string_view::npos) cut = lastBefore(draft, half, limit, ' ', '\t', it);
  if (cut != std::string_view::npos) return cut;
  // The boundary at or before `limit` (inside a character, even inside a
  // code point, the one where that character begins).
  if (it.following(static_cast<int32_t>(limit)) == icu::BreakIterator::DONE) return limit;
  const int32_t boundary = it.previous();
  return boundary == icu::BreakIterator::DONE ? 0 : static_cast<std::size_t>(boundary);
}

DraftRest::DraftRest(std::string bytes) : bytes_(std::move(bytes)) {
  independent_ = independentPoint(bytes_);
  const std::string_view tail = std::string_view(bytes_).substr(independent_);
  // What follows the point starts with a character that is not white space,
  // so only its end trims.
  counted_ = graphemeCount(trimmedEnd(tail));
  ownCount_ = independent_ == bytes_.size()
                  ? graphemeCount(trimmedEnd(bytes_))
                  : graphemeCount(std::string_view(bytes_).substr(0, independent_)) + counted_;
  blank_ = independent_ == bytes_.size() && isBlank(bytes_);
  if (independent_ == bytes_.size() && !blank_) {
    // After an ordinary character the rest counts as alone, less its first
    // character when that joins the one before it (a mark, a joiner).
    std::size_t i = 0;
    const int first = breakClass(codePointAt(bytes_, i));
    const bool joins = first == U_GCB_EXTEND || first == U_GCB_SPACING_MARK || first == U_GCB_ZWJ;
    afterLast_.emplace_back(std::string(), ownCount_ + (joins ? 0 : 1));
  }
}

std::size_t DraftRest::characterCountAfter(std::string_view start) const {
  if (independent_ == bytes_.size()) return countWithoutPoint(start);
  std::string joined;
  joined.reserve(start.size() + independent_);
  joined.append(start).append(std::string_view(bytes_).substr(0, independent_));
  // A boundary stands at the point, and the text after it is not blank:
  // the joined part trims at its start only.
  return graphemeCount(trimmedStart(joined)) + counted_;
}

std::size_t DraftRest::countWithoutPoint(std::string_view start) const {
  if (blank_) return dropquill::characterCount(start);
  const std::string_view lead = trimmedStart(start);
  if (lead.empty()) {
    if (!alone_) alone_ = dropquill::characterCount(bytes_);
    return *alone_;
  }
  CharacterBreaks breaks;
  if (!breaks.reset(lead)) return dropquill::characterCount(std::string(start) + bytes_);
  // The rest joins nothing before the last character of `start`: the
  // characters before it count alone, and it counts with the rest, once for
  // each kind of last character (any ordinary one alike: no joiner, mark,
  // indicator, pictograph, Hangul jamo or Indic consonant).
  const std::size_t before = breaks.count() - 1;
  breaks.iterator().last();
  const std::string_view last = lead.substr(static_cast<std::size_t>(breaks.iterator().previous()));
  std::size_t i = 0;
  const UChar32 c = codePointAt(last, i);
  const bool ordinary = i == last.size() && breakClass(c) == U_GCB_OTHER &&
                        !u_hasBinaryProperty(c, UCHAR_EXTENDED_PICTOGRAPHIC) && (c < 0x0900 || c > 0x0DFF);
  const std::string kind = ordinary ? std::string() : std::string(last);
  for (const auto& [known, count] : afterLast_) {
    if (known == kind) return before + count;
  }
  const std::size_t count = graphemeCount(std::string(last) + std::string(trimmedEnd(bytes_)));
  if (afterLast_.size() == kAfterLastKinds) afterLast_.erase(afterLast_.begin());
  afterLast_.emplace_back(kind, count);
  return before + count;
}

bool DraftRest::blankAfter(std::string_view start) const { return blank_ && isBlank(start); }

}  // namespace velmor::dropquill
