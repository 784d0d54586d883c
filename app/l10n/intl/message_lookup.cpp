/*
 * Turns a message function and its arguments into text. prepareArgs checks the arguments and gives
 * each a text form in a FormattedArgs, pluralForm picks the form of a plural function, and
 * expanded walks the chosen text twice through expand: first summing piece sizes, then appending
 * into a string reserved to that size. formatMessage, formatPlural and MessageLookup::format each
 * fill a FormattedArgs before expanding, since the pieces are views into it.
 */
#include "l10n/intl/message_lookup.h"

#include <charconv>

namespace velmor::intl {
namespace {

// The longest int64 in decimal: a sign and 19 digits.
constexpr std::size_t kMaxIntegerChars = 20;

// Per-call scratch for argument texts. An integer's view in `text` points into its own `digits`
// slot, so the object is filled in place and must outlive the expansion that reads it.
struct FormattedArgs {
  std::array<std::string_view, MessageFunction::kMaxParams> text{};
  std::array<std::array<char, kMaxIntegerChars>, MessageFunction::kMaxParams> digits{};
};

std::string describe(const MessageFunction& fn) { return "m" + std::to_string(fn.number); }

// Checks the arguments against the parameters and gives each its text form.
void prepareArgs(const MessageFunction& fn, std::span<const MessageArg> args, FormattedArgs& out) {
  if (args.size() != fn.paramCount)
    throw std::invalid_argument(describe(fn) + " takes " + std::to_string(fn.paramCount) + " argument(s), got " +
                                std::to_string(args.size()));
  for (std::size_t i = 0; i < args.size(); ++i) {
    const Param& param = fn.params[i];
    const MessageArg& arg = args[i];
    if (arg.isInteger()) {
      if (param.type == ArgType::text)
        throw std::invalid_argument(describe(fn) + ": " + std::string(param.name) + " is a text");
      // Plain digits, never grouped: a year reads "2025".
      auto& buffer = out.digits[i];
      // Twenty chars hold any int64, down to -9223372036854775808, so the conversion never runs
      // out of room and result.ptr marks the end of the digits.
      const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), arg.integer());
      out.text[i] = std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    } else {
      if (param.type == ArgType::integer)
        throw std::invalid_argument(describe(fn) + ": " + std::string(param.name) + " is an integer");
      out.text[i] = arg.text();
    }
  }
}

// The parameter named by a placeholder "{name}" starting at `open`, if any.
// Braces that do not enclose a parameter's name are ordinary text.
int placeholderAt(const MessageFunction& fn, std::string_view text, std::size_t open, std::size_t& close) {
  close = text.find('}', open + 1);
  if (close == std::string_view::npos) return -1;
  const std::string_view name = text.substr(open + 1, close - open - 1);
  // Only exact parameter names count. In "{{count}" the brace at 0 encloses "{count", which is no
  // name, so -1 is returned; expand then steps on one character and finds "{count}" at 1.
  for (std::size_t i = 0; i < fn.paramCount; ++i)
    if (fn.params[i].name == name) return static_cast<int>(i);
  return -1;
}

// Walks `text` once, handing each literal run and each argument to `emit`.
template <typename Emit>
void expand(const MessageFunction& fn, std::string_view text, const FormattedArgs& args, Emit&& emit) {
  std::size_t start = 0;
  std::size_t pos = 0;
  while ((pos = text.find('{', pos)) != std::string_view::npos) {
    std::size_t close = 0;
    const int param = placeholderAt(fn, text, pos, close);
    if (param < 0) {
      ++pos;
      continue;
    }
    emit(text.substr(start, pos - start));
    emit(args.text[static_cast<std::size_t>(param)]);
    start = pos = close + 1;
  }
  emit(text.substr(start));
}

// `text` with its placeholders replaced, in one allocation.
std::string expanded(const MessageFunction& fn, std::string_view text, const FormattedArgs& formatted) {
  // The first pass only sums sizes, so the second appends without reallocating. Both passes see
  // the same text and arguments, so the sizes agree.
  std::size_t size = 0;
  expand(fn, text, formatted, [&](std::string_view piece) { size += piece.size(); });
  std::string result;
  result.reserve(size);
  expand(fn, text, formatted, [&](std::string_view piece) { result.append(piece); });
  return result;
}

}  // namespace

std::string_view pluralForm(const MessageFunction& fn, std::int64_t count, PluralRule rule) {
  const PluralForms& forms = fn.forms;
  // The count 1 is tested before its category. Under a rule that puts 21 in one, 1 alone reaches
  // exactlyOne, while 21 gets the one form only through its category.
  if (count == 1 && isPresent(forms.exactlyOne)) return forms.exactlyOne;
  if (count == 1 && isPresent(forms.one)) return forms.one;
  switch (pluralCategory(rule, count)) {
    case PluralCategory::one:
      return isPresent(forms.one) ? forms.one : forms.other;
    case PluralCategory::two:
    case PluralCategory::few:
      return isPresent(forms.few) ? forms.few : forms.other;
    case PluralCategory::many:
      return isPresent(forms.many) ? forms.many : forms.other;
    case PluralCategory::zero:
    case PluralCategory::other:
      break;
  }
  return forms.other;
}

std::string formatMessage(const MessageFunction& fn, std::span<const MessageArg> args, PluralRule rule) {
  FormattedArgs formatted;
  prepareArgs(fn, args, formatted);
  // prepareArgs has already thrown on a wrong argument count, so args[0] exists here.
  const std::string_view text = fn.kind == MessageKind::plural ? pluralForm(fn, args[0].integer(), rule) : fn.text;
  return expanded(fn, text, formatted);
}

std::string formatPlural(const MessageFunction& fn, std::int64_t count, std::string_view countText, PluralRule rule) {
  if (fn.kind != MessageKind::plural) throw std::invalid_argument(describe(fn) + " is not a plural function");
  FormattedArgs formatted;
  // Only the count's slot is filled, which is all the single parameter of a plural function can
  // name. countText is inserted as given.
  formatted.text[0] = countText;
  return expanded(fn, pluralForm(fn, count, rule), formatted);
}

std::string MessageLookup::format(const Message& entry, std::span<const MessageArg> args) const {
  if (!entry.function) {
    if (!args.empty()) throw std::invalid_argument(std::string(entry.key) + " is a plain text and takes no arguments");
    return std::string(entry.plainText);
  }
  // The catalogue's own plural rule, derived from its locale name, chooses the form.
  return formatMessage(*entry.function, args, pluralRule_);
}

}  // namespace velmor::intl
