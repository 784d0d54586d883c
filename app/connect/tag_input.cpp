/*
 * Finds the tag word ending at the caret and rewrites the editor value when a suggestion is
 * picked. activeQuery walks backwards from a collapsed caret to a hash sign, crossing only tag
 * characters. It rejects hashes glued to a preceding word or inside a URL-looking word, and
 * reports whether the composing range overlaps the typed word. apply checks that a query still
 * fits the text before replacing it, and applyAtCaret chains the two on the current value.
 */
#include "connect/tag_input.h"

#include <unicode/uchar.h>

#include <algorithm>

#include "connect/text16.h"

namespace velmor::connect {

std::string TagQuery::toString() const {
  std::string s = "TagQuery(#" + toUtf8(query) + ", " + std::to_string(start) + "-" + std::to_string(end);
  if (isComposing) s += ", composing";
  return s + ")";
}

bool TagInput::isTagChar(char16_t unit) {
  if (unit == u'_') return true;
  // Variation selectors and the enclosing keycap are marks, so they are excluded before the
  // category check, matching the set difference used by the tag pattern.
  if ((unit >= 0xFE00 && unit <= 0xFE0F) || unit == 0x20E3) return false;
  // Surrogates are of category Cs, so a lone half never passes.
  const std::uint32_t mask = U_GET_GC_MASK(static_cast<UChar32>(unit));
  return (mask & (U_GC_L_MASK | U_GC_N_MASK | U_GC_M_MASK)) != 0;
}

bool TagInput::isHash(char16_t unit) { return unit == kHash || unit == kFullwidthHash; }

std::optional<TagQuery> TagInput::activeQuery(const EditorValue& value) {
  const std::u16string& text = value.text;
  const int length = static_cast<int>(text.size());
  if (value.selectionStart < 0 || value.selectionEnd < 0) return std::nullopt;
  if (value.selectionStart != value.selectionEnd) return std::nullopt;
  const int caret = value.selectionEnd;
  // The caret needs at least one unit before it, since a caret at 0 cannot follow a hash.
  if (caret <= 0 || caret > length) return std::nullopt;

  auto at = [&text](int i) { return text[static_cast<std::size_t>(i)]; };
  int hash = -1;
  for (int i = caret - 1; i >= 0; --i) {
    if (isHash(at(i))) {
      hash = i;
      break;
    }
    if (!isTagChar(at(i))) return std::nullopt;
  }
  if (hash < 0) return std::nullopt;
  // A hash right after a tag character, as in "a#b", opens no tag, and neither does a caret in the
  // middle of a word.
  if (hash > 0 && isTagChar(at(hash - 1))) return std::nullopt;
  if (caret < length && isTagChar(at(caret))) return std::nullopt;

  // The word the hash sign stands in, from the last blank before it: a hash
  // inside a URL opens no tag.
  int wordStart = hash;
  while (wordStart > 0 && !isEcmaSpace(at(wordStart - 1))) --wordStart;
  const std::u16string_view run =
      std::u16string_view(text).substr(static_cast<std::size_t>(wordStart), static_cast<std::size_t>(hash - wordStart));
  if (run.find(u"://") != std::u16string_view::npos || run.starts_with(u"www.")) {
    return std::nullopt;
  }

  // For "see #wo" with the caret at 7, the query has start 4, end 7 and query "wo".
  TagQuery q;
  q.start = hash;
  q.end = caret;
  q.query = text.substr(static_cast<std::size_t>(hash + 1), static_cast<std::size_t>(caret - hash - 1));
  q.isComposing = value.hasComposing() && value.composingEnd > hash && value.composingStart < caret;
  return q;
}

EditorValue TagInput::apply(const EditorValue& value, const TagQuery& query, std::u16string_view tag) {
  const std::u16string& text = value.text;
  const int length = static_cast<int>(text.size());
  if (query.start < 0 || query.start >= query.end || query.end > length ||
      !isHash(text[static_cast<std::size_t>(query.start)])) {
    return value;
  }
  const std::size_t hashAt = static_cast<std::size_t>(query.start);
  const std::u16string_view after = std::u16string_view(text).substr(static_cast<std::size_t>(query.end));
  // When a blank already follows the word, none is added and the caret goes one past that blank.
  // "#wo bar" with end 3 and tag "work" becomes "#work bar" with the caret at 6.
  const bool addBlank = after.empty() || !isEcmaSpace(after.front());

  EditorValue out;
  out.text.reserve(text.size() + tag.size() + 1);
  out.text.append(text, 0, hashAt + 1);  // the hash sign as it was typed
  out.text.append(tag);
  if (addBlank) out.text.push_back(u' ');
  const int caret = static_cast<int>(out.text.size()) + (addBlank ? 0 : 1);
  out.text.append(after);
  const int clamped = std::min(caret, static_cast<int>(out.text.size()));
  out.selectionStart = clamped;
  out.selectionEnd = clamped;
  return out;
}

std::optional<EditorValue> TagInput::applyAtCaret(const EditorValue& value, std::u16string_view tag) {
  const std::optional<TagQuery> query = activeQuery(value);
  if (!query) return std::nullopt;
  return apply(value, *query, tag);
}

}  // namespace velmor::connect
