// The English texts through S: the ones that are easy to get wrong (characters
// beyond ASCII, line breaks, every function with its forms and arguments) and
// the rules of inserting arguments.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "catalogue_checks.h"
#include "l10n/intl/messages_all.h"
#include "l10n/l10n.h"

namespace velmor {
namespace {

// Every test loads the English locale before it runs; s, load and expectAll come from the shared
// checks.
class EnglishTexts : public testing::LocaleTexts {
 protected:
  void SetUp() override { load({"en"}); }
};

using testing::expectAll;

// Each entry holds a label, the actual text and the expected text; the escapes pin the exact code
// points, for example U+2026 rather than three full stops.
TEST_F(EnglishTexts, PlainTextsWithCharactersBeyondAsciiAndLineBreaks) {
  expectAll({
      {"ellipsis", std::string(s.backup_backing_up()), "Backing up\u2026"},
      {"ellipsis mid-text", std::string(s.capture_placeholder()), "Drop a thought\u2026 use #tags to connect later"},
      {"ellipsis", std::string(s.capture_voice_listening()), "Listening\u2026 tap to stop"},
      {"ellipsis", std::string(s.search_hint()), "Search dots or #tags\u2026"},
      {"ellipsis", std::string(s.share_saving()), "Exporting\u2026"},
      {"em dash", std::string(s.detail_no_related()),
       "Keep capturing\u2014related dots will appear here automatically."},
      {"middle dot", std::string(s.insights_heatmap_subtitle()), "Last 26 weeks \u00b7 Swipe to browse earlier"},
      {"typographic quotes", std::string(s.paste_guide_body()),
       "iOS asks every time an app reads text copied from another app. Set \u201cPaste from Other Apps\u201d to "
       "\u201cAllow\u201d in Settings and auto paste works quietly."},
      {"angle quotation mark", std::string(s.paste_guide_path()), "Settings \u203a velmor"},
      {"ASCII apostrophe", std::string(s.io_export_empty()), "You don't have any dots to export yet."},
      {"ampersand", std::string(s.backup_title()), "Backup & Restore"},
      {"line break", std::string(s.onboarding_title_1()), "Write the moment\nyou open it"},
      {"line break", std::string(s.onboarding_title_2()), "Your past self\ncomes back to say hi"},
      {"line break", std::string(s.onboarding_title_3()), "Dots naturally\nconnect into lines"},
      {"product name", std::string(s.app_name()), "velmor"},
      {"other note app", std::string(s.io_import_tolvane_title()), "Import Tolvane JSON"},
  });
}

// These members take no argument; each one fills in "iCloud" itself.
TEST_F(EnglishTexts, ProviderPropertiesNameICloud) {
  expectAll({
      {"backup_cloud_title", s.backup_cloud_title(), "iCloud Backup"},
      {"backup_delete_confirm_body", s.backup_delete_confirm_body(),
       "This only removes the backup file from iCloud. Your local dots stay untouched."},
      {"backup_list_empty", s.backup_list_empty(), "No backups in iCloud yet."},
      {"backup_success", s.backup_success(), "Backup saved to iCloud"},
  });
}

// Only 1 takes the singular form: 0, 21 and -1 all take the plural, so English does not choose the
// form by the last digit.
TEST_F(EnglishTexts, PluralFunctionsTakeTheOneFormOnlyForOne) {
  expectAll({
      {"days 1", s.annotation_delta_days(1), "1 day later"},
      {"days 2", s.annotation_delta_days(2), "2 days later"},
      {"days 0", s.annotation_delta_days(0), "0 days later"},
      {"days 21", s.annotation_delta_days(21), "21 days later"},
      {"days -1", s.annotation_delta_days(-1), "-1 days later"},
      {"months 1", s.annotation_delta_months(1), "1 month later"},
      {"months 4", s.annotation_delta_months(4), "4 months later"},
      {"weeks 1", s.annotation_delta_weeks(1), "1 week later"},
      {"weeks 3", s.annotation_delta_weeks(3), "3 weeks later"},
      {"years 1", s.annotation_delta_years(1), "1 year later"},
      {"years 2", s.annotation_delta_years(2), "2 years later"},
      {"section 1", s.annotation_section_title(1), "1 annotation"},
      {"section 12", s.annotation_section_title(12), "12 annotations"},
      {"unit months 1", s.annotation_unit_months(1), "1 month"},
      {"unit months 3", s.annotation_unit_months(3), "3 months"},
      {"unit years 1", s.annotation_unit_years(1), "1 year"},
      {"unit years 2", s.annotation_unit_years(2), "2 years"},
      {"former me 1", s.home_former_me_years(1), "1 year ago today"},
      {"former me 3", s.home_former_me_years(3), "3 years ago today"},
  });
}

// The years-and-months text takes two texts that are already formatted and joins them: "2 years",
// a space, "3 months", then " later". Some keys have only one form, so 1 gives "1 dots"; the
// review title takes its count as a preformatted string.
TEST_F(EnglishTexts, FunctionsWithArguments) {
  expectAll({
      {"years and months", s.annotation_delta_years_months(s.annotation_unit_years(2), s.annotation_unit_months(3)),
       "2 years 3 months later"},
      {"quote prefix", s.annotation_quote_prefix("A thought"), "Annotation \u00b7 A thought"},
      {"backup failed", s.backup_failed("upload timed out"), "Backup failed: upload timed out"},
      {"last backup", s.backup_last_at("3 Mar 2025, 10:04"), "Last backup: 3 Mar 2025, 10:04"},
      {"restore result", s.backup_restore_result(3, 0), "Restored 3, updated 0"},
      {"tag create", s.capture_tag_create("work"), "+ New #work"},
      {"updated", s.detail_updated("Yesterday 09:12"), "Updated Yesterday 09:12"},
      {"no singular: dots", s.insights_day_dots_count(1), "1 dots"},
      {"streak", s.insights_streak_days(12), "12d"},
      {"year review empty", s.insights_year_review_empty(2025),
       "Drop your first dot in 2025 to unlock Year in Review."},
      {"year review title, count already formatted", s.insights_year_review_title(2025, "1,234"),
       "Your 2025 \u00b7 1,234 dots"},
      {"no singular: import", s.io_import_result(1, 1), "Imported 1 dots (1 duplicates skipped)"},
      {"no singular: matches", s.search_results_count(1), "1 matches"},
      {"year without grouping", s.share_heatmap_card_title(2025), "My 2025 Dots"},
  });
}

// These keys have no member in S and are read only through S::text; the weekday labels are single
// letters.
TEST_F(EnglishTexts, KeysReadByKey) {
  expectAll({
      {"snapshots_rows", S::text("snapshots_rows", {1}), "1 dots"},
      {"snapshots_rows", S::text("snapshots_rows", {40}), "40 dots"},
      {"annotation_saved", S::text("annotation_saved"), "Annotation saved"},
      {"weekday mon", S::text("insights_weekday_mon"), "M"},
      {"weekday wed", S::text("insights_weekday_wed"), "W"},
      {"weekday fri", S::text("insights_weekday_fri"), "F"},
      // Keys that nothing reads are in the catalogue all the same.
      {"backup_sign_in", S::text("backup_sign_in", {"iCloud"}), "Connect iCloud"},
      {"share_year_no_data", S::text("share_year_no_data", {2024}), "No dots recorded in 2024 yet."},
  });
}

// The largest int64 is the expected text through std::to_string, so it must print in full with no
// grouping and no overflow.
TEST_F(EnglishTexts, ArgumentsAreInsertedAsTheyAreInOnePass) {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  // Each argument is inserted once and never scanned again: braces, another placeholder's name or
  // "%1" inside an argument stay as they are. Empty arguments leave the fixed pieces, here the two
  // spaces in "  later".
  expectAll({
      {"braces in a text argument", s.capture_tag_create("{tag}"), "+ New #{tag}"},
      {"another placeholder's name", s.annotation_delta_years_months("{monthsText}", "1 month"),
       "{monthsText} 1 month later"},
      {"positional marker", s.backup_failed("%1 {error}"), "Backup failed: %1 {error}"},
      {"empty texts keep the fixed pieces", s.annotation_delta_years_months("", ""), "  later"},
      {"empty text", s.annotation_quote_prefix(""), "Annotation \u00b7 "},
      {"no grouping", s.share_heatmap_card_title(1234567), "My 1234567 Dots"},
      {"negative", s.insights_streak_days(-3), "-3d"},
      {"largest integer", s.search_results_count(kMax), std::to_string(kMax) + " matches"},
      {"bytes beyond ASCII", s.annotation_quote_prefix("\u00fcber \U0001F600"),
       "Annotation \u00b7 \u00fcber \U0001F600"},
  });
}

// S::text throws invalid_argument when the key is unknown or when the arguments do not match the
// key's kind, count or types.
TEST_F(EnglishTexts, LookupByKeyRejectsWhatDoesNotFit) {
  EXPECT_THROW(S::text("no_such_key"), std::invalid_argument);
  EXPECT_THROW(S::text("snapshots_rows"), std::invalid_argument);             // count missing
  EXPECT_THROW(S::text("snapshots_rows", {"seven"}), std::invalid_argument);  // a text for an integer
  EXPECT_THROW(S::text("backup_failed", {7}), std::invalid_argument);         // an integer for a text
  EXPECT_THROW(S::text("annotation_saved", {1}), std::invalid_argument);      // plain text, no arguments
  // Three arguments where the key takes two.
  EXPECT_THROW(S::text("backup_restore_result", {1, 2, 3}), std::invalid_argument);
}

}  // namespace
}  // namespace velmor
