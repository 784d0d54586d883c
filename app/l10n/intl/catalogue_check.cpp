#include "l10n/intl/catalogue_check.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <optional>

namespace velmor::intl {
namespace {

std::string_view kindName(MessageKind kind) {
  switch (kind) {
    case MessageKind::plain:
      return "plain";
    case MessageKind::arguments:
      return "with arguments";
    case MessageKind::plural:
      return "plural";
  }
  return "?";
}

bool isIdentifier(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// A "{name}" whose name is not one of the function's parameters is almost
// certainly a misspelt placeholder; it would show up in the app as it stands.
void checkText(const MessageFunction* fn, std::string_view text, const std::string& where,
               std::vector<std::string>& problems) {
  if (text.empty()) problems.push_back(where + ": empty text");
  std::size_t pos = 0;
  while ((pos = text.find('{', pos)) != std::string_view::npos) {
    const std::size_t close = text.find('}', pos + 1);
    if (close == std::string_view::npos) break;
    const std::string_view name = text.substr(pos + 1, close - pos - 1);
    bool known = false;
    if (fn)
      for (const Param& p : fn->parameters()) known = known || p.name == name;
    if (!known && isIdentifier(name)) problems.push_back(where + ": {" + std::string(name) + "} names no argument");
    pos = close + 1;
  }
}

bool writesPlaceholder(std::string_view text, std::string_view name) {
  return text.find("{" + std::string(name) + "}") != std::string_view::npos;
}

// Every argument of a function with arguments has its place in the text.
void checkArgumentsUsed(const MessageFunction& fn, const std::string& where, std::vector<std::string>& problems) {
  for (const Param& p : fn.parameters())
    if (!writesPlaceholder(fn.text, p.name)) problems.push_back(where + ": leaves out {" + std::string(p.name) + "}");
}

// Counts other than 1 that may reach a plural form written without its count,
// because the catalogue's texts are given that way: French and Brazilian
// Portuguese put 0 in the category one, whose forms write "1".
struct AllowedOmission {
  std::string_view locale;
  std::int64_t count;
};
constexpr AllowedOmission kAllowedOmissions[] = {{"fr", 0}, {"pt_BR", 0}};

bool omissionAllowed(std::string_view locale, std::int64_t count) {
  for (const AllowedOmission& allowed : kAllowedOmissions)
    if (allowed.locale == locale && allowed.count == count) return true;
  return false;
}

// The counts whose forms are tried: every remainder by 10 and 100 (the teens
// included), the multiples of a million that some rules single out, and a
// negative count.
constexpr std::array<std::int64_t, 3> kExtraCounts = {-1, 1000000, 21000000};
constexpr std::int64_t kCountsUpTo = 1100;

// A plural form may leave out its count (writing "1" itself) only when no
// other count reaches it under the catalogue's plural rule: "a year ago" must
// not stand for 21 years. Each form is reported once, with the first count
// that reaches it.
void checkCountUsed(const MessageFunction& fn, PluralRule rule, std::string_view locale, const std::string& where,
                    std::vector<std::string>& problems) {
  const std::string_view name = fn.params[0].name;
  const PluralForms& forms = fn.forms;
  const std::pair<std::string_view, std::string_view> named[] = {
      {"one", forms.one}, {"few", forms.few}, {"many", forms.many}, {"other", forms.other}};
  for (const auto& [formName, form] : named) {
    if (!isPresent(form) || writesPlaceholder(form, name)) continue;
    const auto reaches = [&, form = form](std::int64_t count) {
      if (count == 1 || omissionAllowed(locale, count)) return false;
      const std::string_view chosen = pluralForm(fn, count, rule);
      return chosen.data() == form.data() && chosen.size() == form.size();
    };
    std::optional<std::int64_t> reachedBy;
    for (std::int64_t count = 0; !reachedBy && count <= kCountsUpTo; ++count)
      if (reaches(count)) reachedBy = count;
    for (std::int64_t count : kExtraCounts)
      if (!reachedBy && reaches(count)) reachedBy = count;
    if (reachedBy)
      problems.push_back(where + " (" + std::string(formName) + "): leaves out {" + std::string(name) + "}, which " +
                         std::to_string(*reachedBy) + " reaches");
  }
}

void checkEntry(const Message& entry, const Message& english, std::string_view locale, PluralRule rule,
                std::vector<std::string>& problems) {
  const std::string where = std::string(locale) + " " + std::string(entry.key);
  if (entry.kind() != english.kind()) {
    problems.push_back(where + ": " + std::string(kindName(entry.kind())) + ", English " +
                       std::string(kindName(english.kind())));
    return;
  }
  if (!entry.function) {
    checkText(nullptr, entry.plainText, where, problems);
    return;
  }
  const MessageFunction& fn = *entry.function;
  const MessageFunction& en = *english.function;
  if (fn.number != en.number)
    problems.push_back(where + ": function m" + std::to_string(fn.number) + ", English m" + std::to_string(en.number));
  const auto params = fn.parameters();
  const auto enParams = en.parameters();
  bool sameParams = params.size() == enParams.size();
  for (std::size_t i = 0; sameParams && i < params.size(); ++i) sameParams = params[i] == enParams[i];
  if (!sameParams) problems.push_back(where + ": arguments differ from English");
  if (fn.kind == MessageKind::arguments) {
    checkText(&fn, fn.text, where, problems);
    checkArgumentsUsed(fn, where, problems);
    return;
  }
  const PluralForms& forms = fn.forms;
  if (!isPresent(forms.other)) problems.push_back(where + ": no other form");
  const std::pair<std::string_view, std::string_view> named[] = {{"exactly one", forms.exactlyOne},
                                                                 {"one", forms.one},
                                                                 {"few", forms.few},
                                                                 {"many", forms.many},
                                                                 {"other", forms.other}};
  for (const auto& [name, form] : named)
    if (isPresent(form)) checkText(&fn, form, where + " (" + std::string(name) + ")", problems);
  if (!fn.parameters().empty() && isPresent(forms.other)) checkCountUsed(fn, rule, locale, where, problems);
}

}  // namespace

std::vector<std::string> catalogueProblems(const MessageLookup& catalogue, const MessageLookup& reference) {
  std::vector<std::string> problems;
  const std::string locale(catalogue.localeName());
  if (locale.empty()) problems.push_back("a catalogue without locale name");
  const auto entries = catalogue.messages();
  if (!isSortedByKey(entries)) problems.push_back(locale + ": entries are not in code-unit order of the keys");

  for (const Message& entry : entries) {
    if (const Message* english = reference.find(entry.key))
      checkEntry(entry, *english, locale, catalogue.pluralRule(), problems);
    else
      problems.push_back(locale + " " + std::string(entry.key) + ": no such key");
  }
  for (const Message& english : reference.messages())
    if (!catalogue.find(english.key)) problems.push_back(locale + " " + std::string(english.key) + ": missing");
  if (entries.size() != reference.messages().size())
    problems.push_back(locale + ": " + std::to_string(entries.size()) + " entries, English " +
                       std::to_string(reference.messages().size()));
  return problems;
}

}  // namespace velmor::intl
