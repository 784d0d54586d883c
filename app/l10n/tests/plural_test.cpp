// Plural categories and the choice of a catalogue's plural form.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/plurrule.h>

#include <memory>
#include <string>

#include "l10n/intl/message_lookup.h"
#include "l10n/intl/messages_all.h"
#include "l10n/intl/plural_rules.h"
#include "test_catalogues.h"

namespace velmor::intl {
namespace {

using C = PluralCategory;

// French, Spanish, Italian and Brazilian Portuguese put exact multiples of a million into many,
// while 1000001 gives other. Polish and Russian look at the last one and two digits: 22 ends in 2
// but not in 12, so it is few, and 112 ends in 12, so it is many. Negative counts give other, as
// -1 in German and -21 in Russian show.
TEST(PluralCategory, TableOfTheCatalogueLanguages) {
  struct Case {
    const char* locale;
    std::int64_t count;
    PluralCategory expected;
  };
  const Case cases[] = {
      {"en", 1, C::one},        {"en", 0, C::other},      {"en", 2, C::other},         {"en", 21, C::other},
      {"de", 1, C::one},        {"de", -1, C::other},     {"de", 0, C::other},         {"nl", 1, C::one},
      {"tr", 1, C::one},        {"tr", 0, C::other},      {"fr", 0, C::one},           {"fr", 1, C::one},
      {"fr", 2, C::other},      {"fr", -1, C::other},     {"pt_BR", 0, C::one},        {"pt_BR", 1, C::one},
      {"pt_BR", 2, C::other},   {"es", 0, C::other},      {"it", 0, C::other},         {"fr", 1000000, C::many},
      {"es", 1000000, C::many}, {"it", 2000000, C::many}, {"pt_BR", 1000000, C::many}, {"fr", 1000001, C::other},
      {"pl", 1, C::one},        {"pl", 2, C::few},        {"pl", 4, C::few},           {"pl", 5, C::many},
      {"pl", 0, C::many},       {"pl", 12, C::many},      {"pl", 21, C::many},         {"pl", 22, C::few},
      {"pl", 112, C::many},     {"ru", 1, C::one},        {"ru", 21, C::one},          {"ru", 101, C::one},
      {"ru", 11, C::many},      {"ru", 22, C::few},       {"ru", 14, C::many},         {"ru", 25, C::many},
      {"ru", 0, C::many},       {"ru", 111, C::many},     {"ru", -21, C::other},       {"ja", 1, C::other},
      {"ko", 2, C::other},      {"zh_Hant", 1, C::other},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pluralCategory(pluralRuleFor(c.locale), c.count), c.expected) << c.locale << " " << c.count;
}

// Gives the CLDR keyword that icu::PluralRules::select returns for each category, so the two can
// be compared as strings; the final return covers a value outside the enum.
std::string keyword(PluralCategory category) {
  switch (category) {
    case C::zero:
      return "zero";
    case C::one:
      return "one";
    case C::two:
      return "two";
    case C::few:
      return "few";
    case C::many:
      return "many";
    case C::other:
      return "other";
  }
  return "?";
}

// Our rules against ICU's CLDR data for every count of zero or more that we try.
TEST(PluralCategory, AgreesWithIcuForCountsOfZeroOrMore) {
  // The counts 0 to 2000 cover every cycle of the last two digits, and the larger values reach the
  // million boundaries that select many.
  std::vector<std::int32_t> counts;
  for (std::int32_t n = 0; n <= 2000; ++n) counts.push_back(n);
  for (std::int32_t n : {10000, 100000, 999999, 1000000, 1000001, 2000000, 10000000, 1000000000}) counts.push_back(n);

  for (std::string_view name : kLocaleNames) {
    UErrorCode status = U_ZERO_ERROR;
    // forLocale returns an object the caller owns; the unique_ptr frees it after each locale.
    const std::unique_ptr<icu::PluralRules> icuRules(
        icu::PluralRules::forLocale(icu::Locale(std::string(name).c_str()), status));
    ASSERT_TRUE(U_SUCCESS(status)) << name;
    const PluralRule ours = pluralRuleFor(name);
    for (std::int32_t n : counts) {
      std::string icuKeyword;
      icuRules->select(n).toUTF8String(icuKeyword);
      // ASSERT stops at the first disagreement, so one wrong rule does not fill the output with
      // thousands of failures.
      ASSERT_EQ(keyword(pluralCategory(ours, n)), icuKeyword) << name << " " << n;
    }
  }
}

// Formats the entry with a single integer argument; the marker text makes a missing key show up in
// the failed comparison instead of dereferencing null.
std::string formatIn(const MessageLookup& catalogue, std::string_view key, std::int64_t count) {
  const Message* entry = catalogue.find(key);
  if (!entry) return "(no entry)";
  const MessageArg args[] = {count};
  return catalogue.format(*entry, args);
}

// Russian 21 and 101 end in 1 but not in 11, so they take the one form, while 11 and 0 take many.
TEST(PluralForm, CataloguesPickTheirOwnForms) {
  const MessageLookup& fr = testing::frenchFixture();
  const MessageLookup& ru = testing::russianFixture();
  const MessageLookup& de = testing::germanFixture();
  struct Case {
    const MessageLookup& catalogue;
    const char* key;
    std::int64_t count;
    const char* expected;
  };
  const Case cases[] = {
      {de, "annotation_delta_days", 1, "1 Tag später"},
      {de, "annotation_delta_days", -1, "-1 Tage später"},
      {fr, "annotation_delta_days", 0, "1 jour plus tard"},  // 0 is one in French; the one form is fixed
      {fr, "annotation_delta_days", 2, "2 jours plus tard"},
      {fr, "annotation_delta_days", 1000000, "1000000 jours plus tard"},  // many has no form: other
      {ru, "annotation_delta_days", 1, "Спустя 1 день"},
      {ru, "annotation_delta_days", 21, "Спустя 21 день"},
      {ru, "annotation_delta_days", 22, "Спустя 22 дня"},
      {ru, "annotation_delta_days", 25, "Спустя 25 дней"},
      {ru, "annotation_delta_days", 11, "Спустя 11 дней"},
      {ru, "annotation_delta_days", 0, "Спустя 0 дней"},
      {ru, "home_former_me_years", 1, "Ровно год назад"},
      {ru, "home_former_me_years", 21, "21 год назад"},  // the text without a number is for 1 alone
      {ru, "home_former_me_years", 3, "3 года назад"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(formatIn(c.catalogue, c.key, c.count), c.expected) << c.catalogue.localeName() << " " << c.count;
}

TEST(PluralForm, SingleFormAndMissingForms) {
  // Japanese, Korean and Chinese have one text with the count, 1 included.
  constexpr MessageFunction single = plural(0, intArg("days"), {.other = "{days}日後"});
  // With otherOnly every count, 1 included, selects the other form.
  EXPECT_EQ(pluralForm(single, 1, PluralRule::otherOnly), "{days}日後");
  const MessageArg one[] = {1};
  EXPECT_EQ(formatMessage(single, one, PluralRule::otherOnly), "1日後");

  // A category without a form of its own takes the other form.
  constexpr MessageFunction oneOther = plural(0, intArg("n"), {.one = "one", .other = "other"});
  // eastSlavic puts 22 into few and 25 into many; neither form is given, so both fall to other,
  // while 21 is one.
  EXPECT_EQ(pluralForm(oneOther, 22, PluralRule::eastSlavic), "other");  // few
  EXPECT_EQ(pluralForm(oneOther, 25, PluralRule::eastSlavic), "other");  // many
  EXPECT_EQ(pluralForm(oneOther, 21, PluralRule::eastSlavic), "one");
  // 1 takes the one form whatever the rule says.
  EXPECT_EQ(pluralForm(oneOther, 1, PluralRule::otherOnly), "one");
}

// A count written by the caller (grouped) goes where the count stands, in
// the form that the count itself takes; a function that is no plural one
// has no such form.
TEST(PluralForm, TheCountWrittenByTheCaller) {
  // In Polish, 1022 ends in 22 but not in 12, so it is few, and 1000000 ends in 00, so it is many.
  constexpr MessageFunction signs =
      plural(0, intArg("n"), {.one = "{n} znak", .few = "{n} znaki", .many = "{n} znaków", .other = "{n} znaku"});
  EXPECT_EQ(formatPlural(signs, 1, "1", PluralRule::polish), "1 znak");
  // The grouped text with no-break spaces is put in place of {n} as written, while the form is
  // chosen from the number 1022.
  EXPECT_EQ(formatPlural(signs, 1022, "1\u00a0022", PluralRule::polish), "1\u00a0022 znaki");
  EXPECT_EQ(formatPlural(signs, 1000000, "1\u00a0000\u00a0000", PluralRule::polish), "1\u00a0000\u00a0000 znaków");
  constexpr MessageFunction withText = withArgs(1, {intArg("n")}, "{n} signs");
  // withArgs builds a function that is not a plural one, so formatPlural rejects it with
  // invalid_argument.
  EXPECT_THROW(formatPlural(withText, 2, "2", PluralRule::polish), std::invalid_argument);
}

}  // namespace
}  // namespace velmor::intl
