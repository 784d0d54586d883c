// Cardinal plural categories of whole counts, for the languages the app's
// catalogues are written in.
//
// These few rule families are written out here rather than taken from ICU's
// PluralRules because the catalogues' tables must come out exactly: ICU selects
// on the absolute value, so −1 would take the "one" form ("1 day later") where
// the tables give the other form. For every count of zero or more the families
// agree with ICU's CLDR data; the tests compare them count by count.
#pragma once

#include <cstdint>
#include <string_view>

namespace velmor::intl {

enum class PluralCategory : std::uint8_t { zero, one, two, few, many, other };

enum class PluralRule : std::uint8_t {
  oneOther,          // en, de, nl, tr and languages without a rule here: one = 1
  oneManyOther,      // es, it: one = 1; many = a non-zero multiple of 1,000,000
  zeroOneManyOther,  // fr, pt (Brazil): one = 0 or 1; many as es, it
  polish,            // pl: one, few, many
  eastSlavic,        // ru: one, few, many
  otherOnly,         // ja, ko, zh: no choice by number
};

// The rule of a locale name's language (the part before "_" or "-").
constexpr PluralRule pluralRuleFor(std::string_view localeName) {
  const std::string_view language = localeName.substr(0, localeName.find_first_of("_-"));
  if (language == "es" || language == "it") return PluralRule::oneManyOther;
  if (language == "fr" || language == "pt") return PluralRule::zeroOneManyOther;
  if (language == "pl") return PluralRule::polish;
  if (language == "ru") return PluralRule::eastSlavic;
  if (language == "ja" || language == "ko" || language == "zh") return PluralRule::otherOnly;
  return PluralRule::oneOther;
}

// The category of `count` under `rule`. A negative count is always `other`.
constexpr PluralCategory pluralCategory(PluralRule rule, std::int64_t count) {
  // No caller passes a negative count; should one come, it must not pick a
  // form that writes "1" (as an absolute value would), so it takes `other`.
  if (count < 0) return PluralCategory::other;
  const std::int64_t mod10 = count % 10;
  const std::int64_t mod100 = count % 100;
  const bool millions = count != 0 && count % 1000000 == 0;
  switch (rule) {
    case PluralRule::oneOther:
      return count == 1 ? PluralCategory::one : PluralCategory::other;
    case PluralRule::oneManyOther:
      if (count == 1) return PluralCategory::one;
      return millions ? PluralCategory::many : PluralCategory::other;
    case PluralRule::zeroOneManyOther:
      if (count == 0 || count == 1) return PluralCategory::one;
      return millions ? PluralCategory::many : PluralCategory::other;
    case PluralRule::polish:
      if (count == 1) return PluralCategory::one;
      if (mod10 >= 2 && mod10 <= 4 && !(mod100 >= 12 && mod100 <= 14)) return PluralCategory::few;
      return PluralCategory::many;
    case PluralRule::eastSlavic:
      if (mod10 == 1 && mod100 != 11) return PluralCategory::one;
      if (mod10 >= 2 && mod10 <= 4 && !(mod100 >= 12 && mod100 <= 14)) return PluralCategory::few;
      return PluralCategory::many;
    case PluralRule::otherOnly:
      return PluralCategory::other;
  }
  return PluralCategory::other;
}

}  // namespace velmor::intl
