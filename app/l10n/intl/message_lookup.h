// The shape every message catalogue follows.
//
// A catalogue (`MessageLookup`) is one locale's table from message key to
// entry. A plain entry is a fixed text; any other entry points at one of the
// catalogue's message functions `m0` ... `m36`, which are plain data: their
// parameters and the text (or plural forms) with each argument written as its
// name in braces, exactly as translators write them ("{count} dots").
//
// Everything here is constexpr so that a catalogue's table, its functions and
// all their texts are compiled into read-only data: nothing is built at start-up
// or at first use, and a lookup by key is a binary search over the table.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "l10n/intl/plural_rules.h"

namespace velmor::intl {

// The kind of a message key; a key has the same kind in every catalogue.
enum class MessageKind : std::uint8_t { plain, arguments, plural };

// What a message function takes in one position. `value` marks an argument of
// a key that nothing in the app asks for: it accepts an integer or a text.
enum class ArgType : std::uint8_t { integer, text, value };

struct Param {
  std::string_view name;
  ArgType type = ArgType::value;

  friend constexpr bool operator==(const Param&, const Param&) = default;
};

constexpr Param intArg(std::string_view name) { return {name, ArgType::integer}; }
constexpr Param textArg(std::string_view name) { return {name, ArgType::text}; }
constexpr Param valueArg(std::string_view name) { return {name, ArgType::value}; }

// The forms of a plural function. A form left out is absent: a count whose
// category has no form of its own takes `other`, which every plural function
// has. Absent is a view without data, so `.few = ""` is a present, empty form.
// `exactlyOne` is the text of the count 1 alone, ahead of its category: a text
// without the number ("a year ago") must not reach 21 or 31 where the one
// category holds those counts too; only this form may leave the count out.
struct PluralForms {
  std::string_view exactlyOne{};
  std::string_view one{};
  std::string_view few{};
  std::string_view many{};
  std::string_view other{};
};

constexpr bool isPresent(std::string_view form) { return form.data() != nullptr; }

// One of a catalogue's functions m0 ... m36.
struct MessageFunction {
  static constexpr std::size_t kMaxParams = 2;

  int number = -1;
  MessageKind kind = MessageKind::arguments;
  std::array<Param, kMaxParams> params{};
  std::size_t paramCount = 0;
  std::string_view text{};  // a function with arguments: its text
  PluralForms forms{};      // a plural function: its forms

  constexpr std::span<const Param> parameters() const { return {params.data(), paramCount}; }
};

// A function with arguments: withArgs(14, {intArg("inserted"), intArg("updated")},
//                                     "Restored {inserted}, updated {updated}")
constexpr MessageFunction withArgs(int number, std::initializer_list<Param> params, std::string_view text) {
  if (params.size() == 0 || params.size() > MessageFunction::kMaxParams)
    throw std::invalid_argument("a message function takes one or two arguments");
  MessageFunction fn;
  fn.number = number;
  fn.kind = MessageKind::arguments;
  std::size_t i = 0;
  for (const Param& p : params) fn.params[i++] = p;
  fn.paramCount = params.size();
  fn.text = text;
  return fn;
}

// A plural function of its count:
//   plural(0, intArg("days"), {.one = "1 day later", .other = "{days} days later"})
constexpr MessageFunction plural(int number, Param count, PluralForms forms) {
  if (!isPresent(forms.other)) throw std::invalid_argument("a plural function needs its other form");
  MessageFunction fn;
  fn.number = number;
  fn.kind = MessageKind::plural;
  fn.params[0] = count;
  fn.paramCount = 1;
  fn.forms = forms;
  return fn;
}

// One entry of a catalogue's table: a key and either its plain text or its function.
struct Message {
  std::string_view key;
  std::string_view plainText{};
  const MessageFunction* function = nullptr;

  constexpr Message(std::string_view k, std::string_view text) : key(k), plainText(text) {}
  constexpr Message(std::string_view k, const MessageFunction& fn) : key(k), function(&fn) {}

  constexpr MessageKind kind() const { return function ? function->kind : MessageKind::plain; }
};

// An argument value handed to a message function: an integer or a text. A text
// is only viewed; the caller keeps it alive for the call.
class MessageArg {
 public:
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
           !std::same_as<T, char16_t> && !std::same_as<T, char32_t> &&
           !std::same_as<T, wchar_t>) constexpr MessageArg(T value)
      : isInteger_(true), integer_(static_cast<std::int64_t>(value)) {}
  constexpr MessageArg(std::string_view text) : isInteger_(false), text_(text) {}
  constexpr MessageArg(const char* text) : MessageArg(std::string_view(text)) {}
  MessageArg(const std::string& text) : MessageArg(std::string_view(text)) {}

  constexpr bool isInteger() const { return isInteger_; }
  constexpr std::int64_t integer() const { return integer_; }
  constexpr std::string_view text() const { return text_; }

 private:
  bool isInteger_;
  std::int64_t integer_ = 0;
  std::string_view text_{};
};

// Forms the text of `fn` with `args` (in the order of its parameters), choosing
// a plural form by `rule`. Placeholders are replaced in one pass over the
// function's own text, so an argument holding braces or "%1" is inserted as it
// is; integers are written as plain decimal digits. The result is the only
// allocation. Throws std::invalid_argument when the arguments do not fit the
// parameters (their number, or a text where an integer is expected).
std::string formatMessage(const MessageFunction& fn, std::span<const MessageArg> args, PluralRule rule);

// Forms the plural function `fn` for `count` with the count written as
// `countText`, the caller's own form of it (grouped as a locale writes
// numbers: "12,345"); the form is chosen by `count` under `rule`. Throws
// std::invalid_argument for a function that is not plural.
std::string formatPlural(const MessageFunction& fn, std::int64_t count, std::string_view countText, PluralRule rule);

// The plural form `fn` uses for `count` under `rule`: a count of 1 takes the
// exactlyOne form, else the one form; any other count the form of its category,
// or the other form when the function has no form for that category.
std::string_view pluralForm(const MessageFunction& fn, std::int64_t count, PluralRule rule);

// One locale's catalogue.
class MessageLookup {
 public:
  // `messages` must stay valid for the life of the catalogue (a static table).
  constexpr MessageLookup(std::string_view localeName, std::span<const Message> messages)
      : localeName_(localeName), messages_(messages), pluralRule_(pluralRuleFor(localeName)) {}

  constexpr std::string_view localeName() const { return localeName_; }
  constexpr std::span<const Message> messages() const { return messages_; }
  constexpr PluralRule pluralRule() const { return pluralRule_; }

  // The entry under `key`, or nullptr. The table is in code-unit order of the keys.
  constexpr const Message* find(std::string_view key) const {
    std::size_t lo = 0;
    std::size_t hi = messages_.size();
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo) / 2;
      const int c = messages_[mid].key.compare(key);
      if (c == 0) return &messages_[mid];
      if (c < 0)
        lo = mid + 1;
      else
        hi = mid;
    }
    return nullptr;
  }

  // The entry's text: a plain entry takes no arguments; a function entry its own.
  std::string format(const Message& entry, std::span<const MessageArg> args) const;

 private:
  std::string_view localeName_;
  std::span<const Message> messages_;
  PluralRule pluralRule_;
};

// True when the table is in strictly increasing code-unit order of its keys.
constexpr bool isSortedByKey(std::span<const Message> messages) {
  for (std::size_t i = 1; i < messages.size(); ++i)
    if (!(messages[i - 1].key < messages[i].key)) return false;
  return true;
}

}  // namespace velmor::intl
