// Every registered catalogue against the English one, and the check itself.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "l10n/intl/catalogue_check.h"
#include "l10n/intl/messages_all.h"
#include "l10n/intl/messages_en.h"

namespace velmor::intl {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Calls detail::resetForTesting before listing the catalogues; the list must hold the English
// catalogue by address, and each catalogue in it must be found again under its own locale name and
// must give no problems when checked against English.
TEST(Catalogues, EveryRegisteredCatalogueMatchesTheEnglishKeys) {
  detail::resetForTesting();
  const MessageLookup& english = messages_en::messages();
  const std::vector<const MessageLookup*> catalogues = detail::availableCatalogues();
  ASSERT_THAT(catalogues, Contains(&english));
  for (const MessageLookup* catalogue : catalogues) {
    // SCOPED_TRACE labels every failure inside the loop with the locale name, so a broken
    // catalogue is named in the output.
    SCOPED_TRACE(std::string(catalogue->localeName()));
    // Registered under its own name.
    EXPECT_EQ(detail::findExact(catalogue->localeName()), catalogue);
    EXPECT_THAT(catalogueProblems(*catalogue, english), IsEmpty());
  }
}

// Counts the English messages by kind: 235 plain, 24 with arguments and 8 plural, which add up to
// the 267 checked below, and collects the function number of each message that has a function, in
// key order.
TEST(Catalogues, EnglishHasTheKeysKindsAndFunctionNumbers) {
  const MessageLookup& english = messages_en::messages();
  int plain = 0, arguments = 0, plurals = 0;
  std::vector<int> numbers;
  for (const Message& m : english.messages()) {
    switch (m.kind()) {
      case MessageKind::plain:
        ++plain;
        break;
      case MessageKind::arguments:
        ++arguments;
        break;
      case MessageKind::plural:
        ++plurals;
        break;
    }
    if (m.function) numbers.push_back(m.function->number);
    // English plural rules have only the categories one and other, so each English plural needs a
    // one form and must have neither a few nor a many form.
    if (m.kind() == MessageKind::plural) {
      EXPECT_TRUE(isPresent(m.function->forms.one)) << m.key;
      EXPECT_FALSE(isPresent(m.function->forms.few) || isPresent(m.function->forms.many)) << m.key;
    }
  }
  EXPECT_EQ(english.messages().size(), 267u);
  EXPECT_EQ(plain, 235);
  EXPECT_EQ(arguments, 24);
  EXPECT_EQ(plurals, 8);
  // m0 ... m36 in the order of the keys, without 19 and 28 to 31.
  std::vector<int> expected;
  for (int n = 0; n <= 36; ++n)
    if (n != 19 && (n < 28 || n > 31)) expected.push_back(n);
  EXPECT_EQ(numbers, expected);
  // Checking English against itself must also report nothing.
  EXPECT_THAT(catalogueProblems(english, english), IsEmpty());
}

// A small reference and catalogues that break it in one way each.
namespace reference {
// A three-key reference in code-unit order: a plain text, a plural on the int argument days, and a
// function on an int count and a text name.
constexpr MessageFunction m0 = plural(0, intArg("days"), {.one = "1 day", .other = "{days} days"});
constexpr MessageFunction m1 = withArgs(1, {intArg("count"), textArg("name")}, "{count} by {name}");
constexpr Message kMessages[] = {{"a_plain", "Plain"}, {"b_days", m0}, {"c_count", m1}};
constexpr MessageLookup kCatalogue("en", kMessages);
}  // namespace reference

namespace broken {
// Each entry here matches the reference except in the one way its name gives; m0 and m1 are
// correct German translations.
constexpr MessageFunction m0 = plural(0, intArg("days"), {.one = "1 Tag", .other = "{days} Tage"});
constexpr MessageFunction m0Typo = plural(0, intArg("days"), {.one = "1 Tag", .other = "{dayz} Tage"});
constexpr MessageFunction m1 = withArgs(1, {intArg("count"), textArg("name")}, "{count} von {name}");
constexpr MessageFunction m1Renamed = withArgs(1, {intArg("count"), textArg("who")}, "{count} von {who}");
constexpr MessageFunction m1Retyped = withArgs(1, {intArg("count"), intArg("name")}, "{count} von {name}");
constexpr MessageFunction m1Swapped = withArgs(1, {textArg("name"), intArg("count")}, "{count} von {name}");
constexpr MessageFunction m2 = withArgs(2, {intArg("count"), textArg("name")}, "{count} von {name}");
// m1Plain has an empty text, m1NoName never uses {name}, and m0NoCount's other form never uses
// {days}.
constexpr MessageFunction m1Plain = withArgs(1, {intArg("count"), textArg("name")}, "");
constexpr MessageFunction m1NoName = withArgs(1, {intArg("count"), textArg("name")}, "{count} von jemandem");
constexpr MessageFunction m0NoCount = plural(0, intArg("days"), {.one = "1 Tag", .other = "einige Tage"});
// Russian puts 21, 31, 101 ... in the category one: a one form without its
// count says "a day" for all of them.
constexpr MessageFunction m0RussianOne = plural(0, intArg("days"), {.one = "день", .other = "{days} дней"});
constexpr MessageFunction m0RussianFew =
    plural(0, intArg("days"), {.one = "{days} день", .few = "несколько дней", .other = "{days} дней"});
}  // namespace broken

// Wraps the messages as a "de" catalogue and checks it against the reference, which is why the
// expected problems below begin with "de".
std::vector<std::string> problemsOf(std::span<const Message> messages) {
  return catalogueProblems(MessageLookup("de", messages), reference::kCatalogue);
}

TEST(CatalogueCheck, AcceptsAMatchingCatalogue) {
  const Message ok[] = {{"a_plain", "Schlicht"}, {"b_days", broken::m0}, {"c_count", broken::m1}};
  EXPECT_THAT(problemsOf(ok), IsEmpty());
}

// Each case breaks the reference in exactly one way, for example by putting b_days before a_plain
// to break the order.
TEST(CatalogueCheck, FindsEachKindOfFault) {
  using namespace broken;
  struct Case {
    const char* what;
    std::vector<Message> messages;
    const char* problem;
  };
  const Case cases[] = {
      {"missing key", {{"a_plain", "Schlicht"}, {"b_days", m0}}, "de c_count: missing"},
      {"extra key", {{"a_plain", "S"}, {"b_days", m0}, {"c_count", m1}, {"d_more", "x"}}, "de d_more: no such key"},
      {"unsorted", {{"b_days", m0}, {"a_plain", "S"}, {"c_count", m1}}, "not in code-unit order"},
      {"plain for plural", {{"a_plain", "S"}, {"b_days", "Tage"}, {"c_count", m1}}, "de b_days: plain, English plural"},
      {"function for plain", {{"a_plain", m1}, {"b_days", m0}, {"c_count", m1}}, "de a_plain: with arguments"},
      {"other number", {{"a_plain", "S"}, {"b_days", m0}, {"c_count", m2}}, "function m2, English m1"},
      {"renamed argument", {{"a_plain", "S"}, {"b_days", m0}, {"c_count", m1Renamed}}, "arguments differ"},
      {"argument type", {{"a_plain", "S"}, {"b_days", m0}, {"c_count", m1Retyped}}, "arguments differ"},
      {"argument order", {{"a_plain", "S"}, {"b_days", m0}, {"c_count", m1Swapped}}, "arguments differ"},
      {"misspelt placeholder", {{"a_plain", "S"}, {"b_days", m0Typo}, {"c_count", m1}}, "{dayz} names no argument"},
      {"empty plain text", {{"a_plain", ""}, {"b_days", m0}, {"c_count", m1}}, "de a_plain: empty text"},
      {"empty function text", {{"a_plain", "S"}, {"b_days", m0}, {"c_count", m1Plain}}, "de c_count: empty text"},
      {"unused argument", {{"a_plain", "S"}, {"b_days", m0}, {"c_count", m1NoName}}, "de c_count: leaves out {name}"},
      {"count left out",
       {{"a_plain", "S"}, {"b_days", m0NoCount}, {"c_count", m1}},
       "de b_days (other): leaves out {days}, which 0 reaches"},
  };
  // A case passes if any reported problem contains its text, so further problems in the same case
  // do not fail it; c.what names the failing case.
  for (const Case& c : cases) EXPECT_THAT(problemsOf(c.messages), Contains(HasSubstr(c.problem))) << c.what;
}

// A form may write its count as a fixed "1" only where no other count reaches
// it; which counts reach a form depends on the catalogue's plural rule.
TEST(CatalogueCheck, AFormWithoutItsCountIsReachedByOneAlone) {
  using namespace broken;
  // Builds the same three keys under the given locale, and only the b_days function changes from
  // call to call.
  const auto problemsIn = [](std::string_view locale, const MessageFunction& days) {
    const Message messages[] = {{"a_plain", "S"}, {"b_days", days}, {"c_count", m1}};
    return catalogueProblems(MessageLookup(locale, messages), reference::kCatalogue);
  };
  // "1 Tag" is reached by 1 alone in German, Spanish (also with its many
  // category) and Polish.
  for (std::string_view locale : {"de", "es", "pl"}) EXPECT_THAT(problemsIn(locale, m0), IsEmpty()) << locale;
  // The Russian category one also takes 21, so a one form that writes no count is reported, with
  // 21 given as a count that reaches it.
  EXPECT_THAT(problemsIn("ru", m0RussianOne),
              Contains(HasSubstr("ru b_days (one): leaves out {days}, which 21 reaches")));
  // The Russian category few takes 2, so its form "несколько дней", which writes no count, is
  // reported with 2.
  EXPECT_THAT(problemsIn("ru", m0RussianFew),
              Contains(HasSubstr("ru b_days (few): leaves out {days}, which 2 reaches")));
  // French and Brazilian Portuguese put 0 in the category one, and their
  // catalogues write its texts with "1": allowed for 0, not for any other count.
  for (std::string_view locale : {"fr", "pt_BR"}) EXPECT_THAT(problemsIn(locale, m0), IsEmpty()) << locale;
  // French puts both 0 and 1 in the category one, so 2 is the smallest count that reaches other,
  // where "einige Tage" leaves out {days}.
  EXPECT_THAT(problemsIn("fr", m0NoCount),
              Contains(HasSubstr("fr b_days (other): leaves out {days}, which 2 reaches")));
}

}  // namespace
}  // namespace velmor::intl
