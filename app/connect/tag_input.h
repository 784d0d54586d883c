#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmor::connect {

// What an editor holds: its text, the selection and the input method's
// composing range, all in UTF-16 code units; -1 marks an absent range.
struct EditorValue {
  std::u16string text;
  int selectionStart = -1;
  int selectionEnd = -1;
  int composingStart = -1;
  int composingEnd = -1;

  static EditorValue withCaret(std::u16string text, int caret) { return {std::move(text), caret, caret, -1, -1}; }
  bool hasComposing() const { return composingStart >= 0 && composingEnd >= 0 && composingStart < composingEnd; }
  friend bool operator==(const EditorValue&, const EditorValue&) = default;
};

// The tag being typed at the caret.
struct TagQuery {
  int start = 0;             // index of the hash sign ("#" or "＃")
  int end = 0;               // the caret
  std::u16string query;      // text between the hash sign and the caret, may be empty
  bool isComposing = false;  // the composing range overlaps the typed word

  friend bool operator==(const TagQuery&, const TagQuery&) = default;
  std::string toString() const;  // "TagQuery(#wo, 5-8[, composing])"
};

// Finding the tag word at the caret and replacing it by a chosen tag. The
// walk goes from the caret to the hash sign and never parses the whole text.
class TagInput {
 public:
  TagInput() = delete;

  static std::optional<TagQuery> activeQuery(const EditorValue& value);

  // Replaces the typed word of `query` by `tag`, keeps the typed hash sign,
  // adds a blank unless white space follows and puts the caret behind it.
  // A query whose range does not fit `value` (it was found on an older text)
  // leaves the value unchanged.
  static EditorValue apply(const EditorValue& value, const TagQuery& query, std::u16string_view tag);

  // Picking a suggestion: the query is found again on the current value, so a
  // pick never uses offsets of a text that has changed since the strip was
  // built. None when no tag word is at the caret any more.
  static std::optional<EditorValue> applyAtCaret(const EditorValue& value, std::u16string_view tag);

  // One UTF-16 unit each: half of a surrogate pair is never a tag character.
  static bool isTagChar(char16_t unit);
  static bool isHash(char16_t unit);
};

}  // namespace velmor::connect
