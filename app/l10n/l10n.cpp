/*
 * Turns a platform Locale into a locale name, sets up the message catalogue and default locale for
 * that name, and answers each UI text through S's accessors. Every accessor fetches its key's
 * English entry at compile time with en() and hands it either to intl::lookupPlain, returning a
 * string_view, when the text takes no arguments, or to intl::lookup with its arguments, returning
 * a new std::string. S::text is the run-time path for a key held in a variable; it searches the
 * English catalogue and throws for an unknown key. AppLocalizationDelegate::isSupported decides by
 * language code alone.
 */
#include "l10n/l10n.h"

#include <stdexcept>

#include "l10n/intl/locale_names.h"
#include "l10n/intl/messages_all.h"
#include "l10n/intl/messages_en.h"

namespace velmor {
namespace {

// The cloud provider that the backup texts name.
constexpr std::string_view kProvider = "iCloud";

// The English entry of a key; a misspelt key does not compile.
consteval const intl::Message& en(std::string_view key) { return intl::messages_en::entry(key); }

}  // namespace

// Builds a name of the form language, then optional _script, then optional _country, and
// canonicalizes it; language and country first pass through intl::currentLanguageCode and
// intl::currentCountryCode. If those return the codes unchanged, language "zh" with script "Hant"
// and country "TW" gives "zh_Hant_TW" before canonicalizing, and "pt" with no script and country
// "BR" gives "pt_BR".
std::string S::localeNameFor(const Locale& locale) {
  const std::string language = intl::currentLanguageCode(locale.languageCode);
  // A country code that is present but empty ends the name at the language, so a script given
  // alongside it is dropped as well: script "Hant" with country "" yields only the language. An
  // absent country code instead goes on to the script step below.
  if (locale.countryCode && locale.countryCode->empty()) return intl::canonicalizedLocale(language);
  std::string name = language;
  // Script and country are each skipped when absent or empty, so an empty optional never leaves a
  // stray "_" in the name.
  if (locale.scriptCode && !locale.scriptCode->empty()) name += "_" + *locale.scriptCode;
  if (locale.countryCode && !locale.countryCode->empty()) name += "_" + intl::currentCountryCode(*locale.countryCode);
  return intl::canonicalizedLocale(name);
}

// Computes the locale name once and gives the same string to the message catalogue and to the
// default locale, so both are set up for one locale.
S S::load(const Locale& locale) {
  const std::string name = localeNameFor(locale);
  intl::initializeMessages(name);  // false for a locale without catalogue: it reads English
  // The result of initializeMessages is not checked, so load carries on and sets the default
  // locale to the name even when no catalogue exists for it.
  intl::setDefaultLocale(name);
  // Returns a value-initialized S; the accessors below read no member of it, only the intl
  // catalogues and kProvider.
  return S{};
}

// Resolves a key known only at run time, unlike the accessors, whose keys en() checks when
// compiling.
std::string S::text(std::string_view key, std::span<const intl::MessageArg> args) {
  // Searches the English catalogue, so a key counts as known when the English table has it,
  // whatever locale is current.
  const intl::Message* english = intl::messages_en::messages().find(key);
  // An unknown key throws std::invalid_argument naming the key rather than returning empty text.
  if (!english) throw std::invalid_argument("no message with the key " + std::string(key));
  // The plain path is taken only when the entry has no function and no arguments were passed; its
  // string_view is copied into the returned std::string. Arguments given to an entry without a
  // function, and an entry with a function called with no arguments, both go to intl::lookup
  // instead.
  if (!english->function && args.empty()) return std::string(intl::lookupPlain(*english));
  return intl::lookup(*english, args);
}

// Matches on the language only: the code from intl::currentLanguageCode is compared with each
// kSupportedLocales entry's languageCode, so script and country play no part; if "pt" is listed,
// both pt_BR and pt_PT count as supported.
bool AppLocalizationDelegate::isSupported(const Locale& locale) const {
  const std::string language = intl::currentLanguageCode(locale.languageCode);
  for (const SupportedLocale& supported : kSupportedLocales)
    if (supported.languageCode == language) return true;
  // A language that no entry shares, or an empty kSupportedLocales, ends here as unsupported.
  return false;
}

// Each accessor without arguments passes its compile-time English entry to intl::lookupPlain and
// returns the string_view it gives. Because en() is consteval, a key missing from the English
// catalogue stops the build at the accessor rather than throwing at run time as S::text does.
std::string_view S::annotation_action() const { return intl::lookupPlain(en("annotation_action")); }
// Counts go to intl::lookup as std::int64_t arguments rather than as preformatted text, so the
// message receives the number itself; each call builds a new std::string.
std::string S::annotation_delta_days(std::int64_t days) const {
  return intl::lookup(en("annotation_delta_days"), {days});
}
// Half a month has its own fixed text with no count argument, unlike the days, weeks, months and
// years deltas around it.
std::string_view S::annotation_delta_half_month() const { return intl::lookupPlain(en("annotation_delta_half_month")); }
std::string S::annotation_delta_months(std::int64_t months) const {
  return intl::lookup(en("annotation_delta_months"), {months});
}
// The zero-day case is also a fixed text, so callers pick it themselves instead of passing 0 to
// annotation_delta_days.
std::string_view S::annotation_delta_same_day() const { return intl::lookupPlain(en("annotation_delta_same_day")); }
std::string S::annotation_delta_weeks(std::int64_t weeks) const {
  return intl::lookup(en("annotation_delta_weeks"), {weeks});
}
std::string S::annotation_delta_years(std::int64_t years) const {
  return intl::lookup(en("annotation_delta_years"), {years});
}
// Both parts arrive as text, not counts, so any number in them is already written out, and they
// could come from annotation_unit_years and annotation_unit_months; they are passed in the order
// years, then months.
std::string S::annotation_delta_years_months(std::string_view yearsText, std::string_view monthsText) const {
  return intl::lookup(en("annotation_delta_years_months"), {yearsText, monthsText});
}
std::string_view S::annotation_discard_body() const { return intl::lookupPlain(en("annotation_discard_body")); }
std::string_view S::annotation_discard_confirm() const { return intl::lookupPlain(en("annotation_discard_confirm")); }
std::string_view S::annotation_discard_title() const { return intl::lookupPlain(en("annotation_discard_title")); }
std::string_view S::annotation_placeholder() const { return intl::lookupPlain(en("annotation_placeholder")); }
// The snippet is inserted as given; this accessor neither trims nor shortens it.
std::string S::annotation_quote_prefix(std::string_view snippet) const {
  return intl::lookup(en("annotation_quote_prefix"), {snippet});
}
std::string_view S::annotation_root_deleted() const { return intl::lookupPlain(en("annotation_root_deleted")); }
std::string_view S::annotation_root_in_trash() const { return intl::lookupPlain(en("annotation_root_in_trash")); }
std::string_view S::annotation_root_in_trash_desc() const {
  return intl::lookupPlain(en("annotation_root_in_trash_desc"));
}
// The count is the message's only argument, passed as an integer like the other count-taking
// accessors.
std::string S::annotation_section_title(std::int64_t count) const {
  return intl::lookup(en("annotation_section_title"), {count});
}
std::string S::annotation_unit_months(std::int64_t months) const {
  return intl::lookup(en("annotation_unit_months"), {months});
}
std::string S::annotation_unit_years(std::int64_t years) const {
  return intl::lookup(en("annotation_unit_years"), {years});
}
std::string_view S::annotation_write() const { return intl::lookupPlain(en("annotation_write")); }
// The app's name is read through the catalogue like any other text, so each locale's table
// supplies its own form.
std::string_view S::app_name() const { return intl::lookupPlain(en("app_name")); }
std::string_view S::backup_auto_daily() const { return intl::lookupPlain(en("backup_auto_daily")); }
std::string_view S::backup_auto_daily_desc() const { return intl::lookupPlain(en("backup_auto_daily_desc")); }
std::string_view S::backup_backing_up() const { return intl::lookupPlain(en("backup_backing_up")); }
// kProvider is passed as an argument, so the four backup texts that take it (cloud title, delete
// confirmation body, empty list, success) all read the provider from one constant and return a
// built std::string even though callers pass nothing.
std::string S::backup_cloud_title() const { return intl::lookup(en("backup_cloud_title"), {kProvider}); }
std::string S::backup_delete_confirm_body() const {
  return intl::lookup(en("backup_delete_confirm_body"), {kProvider});
}
std::string_view S::backup_delete_confirm_title() const { return intl::lookupPlain(en("backup_delete_confirm_title")); }
// The error text is inserted as given; the caller decides what description of the failure reaches
// the message.
std::string S::backup_failed(std::string_view error) const { return intl::lookup(en("backup_failed"), {error}); }
// Takes no provider argument, unlike the four backup texts that pass kProvider, so it returns the
// catalogue text directly as a string_view.
std::string_view S::backup_icloud_unavailable() const { return intl::lookupPlain(en("backup_icloud_unavailable")); }
std::string_view S::backup_invalid_corrupt() const { return intl::lookupPlain(en("backup_invalid_corrupt")); }
std::string_view S::backup_invalid_empty() const { return intl::lookupPlain(en("backup_invalid_empty")); }
std::string_view S::backup_invalid_newer() const { return intl::lookupPlain(en("backup_invalid_newer")); }
std::string_view S::backup_invalid_not_velmor() const { return intl::lookupPlain(en("backup_invalid_not_velmor")); }
// dateTime arrives as text already formatted by the caller; this accessor does no date handling of
// its own.
std::string S::backup_last_at(std::string_view dateTime) const {
  return intl::lookup(en("backup_last_at"), {dateTime});
}
// Another of the provider texts: kProvider is its only argument.
std::string S::backup_list_empty() const { return intl::lookup(en("backup_list_empty"), {kProvider}); }
std::string_view S::backup_list_title() const { return intl::lookupPlain(en("backup_list_title")); }
std::string_view S::backup_never() const { return intl::lookupPlain(en("backup_never")); }
std::string_view S::backup_now() const { return intl::lookupPlain(en("backup_now")); }
std::string_view S::backup_open_settings() const { return intl::lookupPlain(en("backup_open_settings")); }
std::string_view S::backup_restore_confirm_body() const { return intl::lookupPlain(en("backup_restore_confirm_body")); }
std::string_view S::backup_restore_confirm_title() const {
  return intl::lookupPlain(en("backup_restore_confirm_title"));
}
// Two counts in a fixed order, inserted first and updated second; since both are std::int64_t, a
// call site that swaps them still compiles.
std::string S::backup_restore_result(std::int64_t inserted, std::int64_t updated) const {
  return intl::lookup(en("backup_restore_result"), {inserted, updated});
}
std::string_view S::backup_restore_up_to_date() const { return intl::lookupPlain(en("backup_restore_up_to_date")); }
std::string S::backup_success() const { return intl::lookup(en("backup_success"), {kProvider}); }
std::string_view S::backup_title() const { return intl::lookupPlain(en("backup_title")); }
std::string_view S::capture_clear_tooltip() const { return intl::lookupPlain(en("capture_clear_tooltip")); }
std::string_view S::capture_clipboard_pasted() const { return intl::lookupPlain(en("capture_clipboard_pasted")); }
std::string_view S::capture_discard_body() const { return intl::lookupPlain(en("capture_discard_body")); }
std::string_view S::capture_discard_draft() const { return intl::lookupPlain(en("capture_discard_draft")); }
std::string_view S::capture_discard_title() const { return intl::lookupPlain(en("capture_discard_title")); }
std::string_view S::capture_draft_restored() const { return intl::lookupPlain(en("capture_draft_restored")); }
std::string_view S::capture_keep_draft() const { return intl::lookupPlain(en("capture_keep_draft")); }
std::string_view S::capture_pin_tooltip() const { return intl::lookupPlain(en("capture_pin_tooltip")); }
std::string_view S::capture_placeholder() const { return intl::lookupPlain(en("capture_placeholder")); }
// The tag name is inserted as given, with no quoting or escaping added here.
std::string S::capture_tag_create(std::string_view tag) const { return intl::lookup(en("capture_tag_create"), {tag}); }
std::string_view S::capture_tag_tooltip() const { return intl::lookupPlain(en("capture_tag_tooltip")); }
std::string_view S::capture_too_large() const { return intl::lookupPlain(en("capture_too_large")); }
std::string_view S::capture_voice_listening() const { return intl::lookupPlain(en("capture_voice_listening")); }
std::string_view S::capture_voice_tooltip() const { return intl::lookupPlain(en("capture_voice_tooltip")); }
std::string_view S::capture_voice_unavailable() const { return intl::lookupPlain(en("capture_voice_unavailable")); }
// The common_ texts are shared labels; each resolves its own key, so every screen using one of
// them shows the same catalogue text.
std::string_view S::common_back() const { return intl::lookupPlain(en("common_back")); }
std::string_view S::common_cancel() const { return intl::lookupPlain(en("common_cancel")); }
std::string_view S::common_close() const { return intl::lookupPlain(en("common_close")); }
std::string_view S::common_copied() const { return intl::lookupPlain(en("common_copied")); }
std::string_view S::common_copy() const { return intl::lookupPlain(en("common_copy")); }
std::string_view S::common_delete() const { return intl::lookupPlain(en("common_delete")); }
std::string_view S::common_done() const { return intl::lookupPlain(en("common_done")); }
std::string_view S::common_edit() const { return intl::lookupPlain(en("common_edit")); }
std::string_view S::common_more() const { return intl::lookupPlain(en("common_more")); }
std::string_view S::common_restore() const { return intl::lookupPlain(en("common_restore")); }
std::string_view S::common_retry() const { return intl::lookupPlain(en("common_retry")); }
std::string_view S::common_save() const { return intl::lookupPlain(en("common_save")); }
std::string_view S::common_share() const { return intl::lookupPlain(en("common_share")); }
std::string_view S::common_skip() const { return intl::lookupPlain(en("common_skip")); }
std::string_view S::common_undo() const { return intl::lookupPlain(en("common_undo")); }
// Fixed relative-day words with no date argument; choosing when today or yesterday applies is left
// to the caller.
std::string_view S::date_today() const { return intl::lookupPlain(en("date_today")); }
std::string_view S::date_yesterday() const { return intl::lookupPlain(en("date_yesterday")); }
std::string_view S::detail_collapse() const { return intl::lookupPlain(en("detail_collapse")); }
std::string_view S::detail_expand_full() const { return intl::lookupPlain(en("detail_expand_full")); }
std::string_view S::detail_no_related() const { return intl::lookupPlain(en("detail_no_related")); }
std::string_view S::detail_not_found() const { return intl::lookupPlain(en("detail_not_found")); }
std::string_view S::detail_on_this_day() const { return intl::lookupPlain(en("detail_on_this_day")); }
std::string_view S::detail_related_title() const { return intl::lookupPlain(en("detail_related_title")); }
std::string_view S::detail_same_tag() const { return intl::lookupPlain(en("detail_same_tag")); }
std::string_view S::detail_title() const { return intl::lookupPlain(en("detail_title")); }
// Like backup_last_at, the date and time come in as finished text and are inserted unchanged.
std::string S::detail_updated(std::string_view dateTime) const {
  return intl::lookup(en("detail_updated"), {dateTime});
}
std::string_view S::home_banner_corrupt_body() const { return intl::lookupPlain(en("home_banner_corrupt_body")); }
std::string_view S::home_banner_corrupt_title() const { return intl::lookupPlain(en("home_banner_corrupt_title")); }
std::string_view S::home_banner_legacy_body() const { return intl::lookupPlain(en("home_banner_legacy_body")); }
std::string_view S::home_banner_legacy_title() const { return intl::lookupPlain(en("home_banner_legacy_title")); }
std::string_view S::home_banner_restore_action() const { return intl::lookupPlain(en("home_banner_restore_action")); }
std::string_view S::home_collapse() const { return intl::lookupPlain(en("home_collapse")); }
std::string_view S::home_empty_subtitle() const { return intl::lookupPlain(en("home_empty_subtitle")); }
std::string_view S::home_empty_title() const { return intl::lookupPlain(en("home_empty_title")); }
std::string_view S::home_expand() const { return intl::lookupPlain(en("home_expand")); }
std::string_view S::home_fab_tooltip() const { return intl::lookupPlain(en("home_fab_tooltip")); }
// The number of years is passed as an integer, so the message receives the count rather than text.
std::string S::home_former_me_years(std::int64_t years) const {
  return intl::lookup(en("home_former_me_years"), {years});
}
std::string_view S::home_insights_tooltip() const { return intl::lookupPlain(en("home_insights_tooltip")); }
std::string_view S::home_moved_to_trash() const { return intl::lookupPlain(en("home_moved_to_trash")); }
std::string_view S::home_past_today() const { return intl::lookupPlain(en("home_past_today")); }
std::string_view S::home_pin() const { return intl::lookupPlain(en("home_pin")); }
std::string_view S::home_pinned() const { return intl::lookupPlain(en("home_pinned")); }
std::string_view S::home_pull_search() const { return intl::lookupPlain(en("home_pull_search")); }
std::string_view S::home_release_search() const { return intl::lookupPlain(en("home_release_search")); }
std::string_view S::home_restored_from_trash() const { return intl::lookupPlain(en("home_restored_from_trash")); }
std::string_view S::home_settings_tooltip() const { return intl::lookupPlain(en("home_settings_tooltip")); }
std::string_view S::home_share_card() const { return intl::lookupPlain(en("home_share_card")); }
std::string_view S::home_unpin() const { return intl::lookupPlain(en("home_unpin")); }
std::string_view S::insights_active_days() const { return intl::lookupPlain(en("insights_active_days")); }
// The count goes as an integer argument, the same way as the search result and section title
// counts.
std::string S::insights_day_dots_count(std::int64_t count) const {
  return intl::lookup(en("insights_day_dots_count"), {count});
}
std::string_view S::insights_day_empty() const { return intl::lookupPlain(en("insights_day_empty")); }
std::string_view S::insights_heatmap_less() const { return intl::lookupPlain(en("insights_heatmap_less")); }
std::string_view S::insights_heatmap_more() const { return intl::lookupPlain(en("insights_heatmap_more")); }
std::string_view S::insights_heatmap_share() const { return intl::lookupPlain(en("insights_heatmap_share")); }
std::string_view S::insights_heatmap_subtitle() const { return intl::lookupPlain(en("insights_heatmap_subtitle")); }
std::string_view S::insights_heatmap_title() const { return intl::lookupPlain(en("insights_heatmap_title")); }
std::string_view S::insights_longest_streak() const { return intl::lookupPlain(en("insights_longest_streak")); }
std::string_view S::insights_on_this_day_empty() const { return intl::lookupPlain(en("insights_on_this_day_empty")); }
std::string_view S::insights_on_this_day_title() const { return intl::lookupPlain(en("insights_on_this_day_title")); }
std::string_view S::insights_random_empty() const { return intl::lookupPlain(en("insights_random_empty")); }
std::string_view S::insights_random_shuffle() const { return intl::lookupPlain(en("insights_random_shuffle")); }
std::string_view S::insights_random_title() const { return intl::lookupPlain(en("insights_random_title")); }
std::string S::insights_streak_days(std::int64_t days) const {
  return intl::lookup(en("insights_streak_days"), {days});
}
std::string_view S::insights_this_month() const { return intl::lookupPlain(en("insights_this_month")); }
std::string_view S::insights_title() const { return intl::lookupPlain(en("insights_title")); }
std::string_view S::insights_top_tags_empty() const { return intl::lookupPlain(en("insights_top_tags_empty")); }
std::string_view S::insights_top_tags_title() const { return intl::lookupPlain(en("insights_top_tags_title")); }
std::string_view S::insights_total_dots() const { return intl::lookupPlain(en("insights_total_dots")); }
// The year is passed as an integer argument, not as text, so how it is written is up to
// intl::lookup and the message.
std::string S::insights_year_review_empty(std::int64_t year) const {
  return intl::lookup(en("insights_year_review_empty"), {year});
}
std::string_view S::insights_year_review_subtitle() const {
  return intl::lookupPlain(en("insights_year_review_subtitle"));
}
// The year goes as an integer and the count as text, so the count appears exactly as the caller
// wrote it (groupedInteger, for one, can add the locale's separators) while the year stays a
// number for intl::lookup.
std::string S::insights_year_review_title(std::int64_t year, std::string_view count) const {
  return intl::lookup(en("insights_year_review_title"), {year, count});
}
std::string_view S::io_export_empty() const { return intl::lookupPlain(en("io_export_empty")); }
std::string_view S::io_export_json_desc() const { return intl::lookupPlain(en("io_export_json_desc")); }
std::string_view S::io_export_json_title() const { return intl::lookupPlain(en("io_export_json_title")); }
std::string_view S::io_export_md_desc() const { return intl::lookupPlain(en("io_export_md_desc")); }
std::string_view S::io_export_md_title() const { return intl::lookupPlain(en("io_export_md_title")); }
std::string_view S::io_export_section() const { return intl::lookupPlain(en("io_export_section")); }
std::string_view S::io_import_button() const { return intl::lookupPlain(en("io_import_button")); }
std::string_view S::io_import_invalid() const { return intl::lookupPlain(en("io_import_invalid")); }
// Two counts in a fixed order, imported first and skipped second, both std::int64_t, so swapping
// them at a call site still compiles.
std::string S::io_import_result(std::int64_t imported, std::int64_t skipped) const {
  return intl::lookup(en("io_import_result"), {imported, skipped});
}
std::string_view S::io_import_section() const { return intl::lookupPlain(en("io_import_section")); }
std::string_view S::io_import_tolvane_desc() const { return intl::lookupPlain(en("io_import_tolvane_desc")); }
std::string_view S::io_import_tolvane_title() const { return intl::lookupPlain(en("io_import_tolvane_title")); }
std::string_view S::io_title() const { return intl::lookupPlain(en("io_title")); }
std::string_view S::onboarding_body_1() const { return intl::lookupPlain(en("onboarding_body_1")); }
std::string_view S::onboarding_body_2() const { return intl::lookupPlain(en("onboarding_body_2")); }
std::string_view S::onboarding_body_3() const { return intl::lookupPlain(en("onboarding_body_3")); }
std::string_view S::onboarding_cta_start() const { return intl::lookupPlain(en("onboarding_cta_start")); }
std::string_view S::onboarding_title_1() const { return intl::lookupPlain(en("onboarding_title_1")); }
std::string_view S::onboarding_title_2() const { return intl::lookupPlain(en("onboarding_title_2")); }
std::string_view S::onboarding_title_3() const { return intl::lookupPlain(en("onboarding_title_3")); }
std::string_view S::paste_guide_allow() const { return intl::lookupPlain(en("paste_guide_allow")); }
std::string_view S::paste_guide_ask() const { return intl::lookupPlain(en("paste_guide_ask")); }
std::string_view S::paste_guide_body() const { return intl::lookupPlain(en("paste_guide_body")); }
std::string_view S::paste_guide_deny() const { return intl::lookupPlain(en("paste_guide_deny")); }
std::string_view S::paste_guide_info_label() const { return intl::lookupPlain(en("paste_guide_info_label")); }
std::string_view S::paste_guide_note() const { return intl::lookupPlain(en("paste_guide_note")); }
std::string_view S::paste_guide_open() const { return intl::lookupPlain(en("paste_guide_open")); }
std::string_view S::paste_guide_path() const { return intl::lookupPlain(en("paste_guide_path")); }
std::string_view S::paste_guide_row() const { return intl::lookupPlain(en("paste_guide_row")); }
std::string_view S::paste_guide_title() const { return intl::lookupPlain(en("paste_guide_title")); }
std::string_view S::search_empty_subtitle() const { return intl::lookupPlain(en("search_empty_subtitle")); }
std::string_view S::search_empty_title() const { return intl::lookupPlain(en("search_empty_title")); }
std::string_view S::search_hint() const { return intl::lookupPlain(en("search_hint")); }
std::string_view S::search_popular_tags() const { return intl::lookupPlain(en("search_popular_tags")); }
// The result count is the only argument, passed as an integer.
std::string S::search_results_count(std::int64_t count) const {
  return intl::lookup(en("search_results_count"), {count});
}
std::string_view S::settings_auto_paste() const { return intl::lookupPlain(en("settings_auto_paste")); }
std::string_view S::settings_auto_paste_desc() const { return intl::lookupPlain(en("settings_auto_paste_desc")); }
std::string_view S::settings_backup_restore() const { return intl::lookupPlain(en("settings_backup_restore")); }
std::string_view S::settings_feedback() const { return intl::lookupPlain(en("settings_feedback")); }
std::string_view S::settings_former_me() const { return intl::lookupPlain(en("settings_former_me")); }
std::string_view S::settings_former_me_desc() const { return intl::lookupPlain(en("settings_former_me_desc")); }
std::string_view S::settings_import_export() const { return intl::lookupPlain(en("settings_import_export")); }
std::string_view S::settings_local_snapshots() const { return intl::lookupPlain(en("settings_local_snapshots")); }
std::string_view S::settings_open_create() const { return intl::lookupPlain(en("settings_open_create")); }
std::string_view S::settings_open_create_desc() const { return intl::lookupPlain(en("settings_open_create_desc")); }
std::string_view S::settings_privacy() const { return intl::lookupPlain(en("settings_privacy")); }
std::string_view S::settings_rate() const { return intl::lookupPlain(en("settings_rate")); }
std::string_view S::settings_section_about() const { return intl::lookupPlain(en("settings_section_about")); }
std::string_view S::settings_section_capture() const { return intl::lookupPlain(en("settings_section_capture")); }
std::string_view S::settings_section_data() const { return intl::lookupPlain(en("settings_section_data")); }
std::string_view S::settings_section_revisit() const { return intl::lookupPlain(en("settings_section_revisit")); }
std::string_view S::settings_terms() const { return intl::lookupPlain(en("settings_terms")); }
std::string_view S::settings_title() const { return intl::lookupPlain(en("settings_title")); }
std::string_view S::settings_trash() const { return intl::lookupPlain(en("settings_trash")); }
std::string_view S::settings_version() const { return intl::lookupPlain(en("settings_version")); }
std::string_view S::share_heatmap_card_subtitle() const { return intl::lookupPlain(en("share_heatmap_card_subtitle")); }
// As in insights_year_review_empty, the year is passed as an integer argument.
std::string S::share_heatmap_card_title(std::int64_t year) const {
  return intl::lookup(en("share_heatmap_card_title"), {year});
}
std::string_view S::share_open_settings() const { return intl::lookupPlain(en("share_open_settings")); }
std::string_view S::share_option_annotations() const { return intl::lookupPlain(en("share_option_annotations")); }
std::string_view S::share_option_date() const { return intl::lookupPlain(en("share_option_date")); }
std::string_view S::share_option_tags() const { return intl::lookupPlain(en("share_option_tags")); }
std::string_view S::share_option_watermark() const { return intl::lookupPlain(en("share_option_watermark")); }
std::string_view S::share_permission_body() const { return intl::lookupPlain(en("share_permission_body")); }
std::string_view S::share_permission_title() const { return intl::lookupPlain(en("share_permission_title")); }
std::string_view S::share_save_failed() const { return intl::lookupPlain(en("share_save_failed")); }
std::string_view S::share_save_gallery() const { return intl::lookupPlain(en("share_save_gallery")); }
std::string_view S::share_saved_to_gallery() const { return intl::lookupPlain(en("share_saved_to_gallery")); }
std::string_view S::share_saving() const { return intl::lookupPlain(en("share_saving")); }
std::string_view S::share_system_share() const { return intl::lookupPlain(en("share_system_share")); }
std::string_view S::share_template_blue() const { return intl::lookupPlain(en("share_template_blue")); }
std::string_view S::share_template_brand() const { return intl::lookupPlain(en("share_template_brand")); }
std::string_view S::share_template_dark() const { return intl::lookupPlain(en("share_template_dark")); }
std::string_view S::share_template_grey() const { return intl::lookupPlain(en("share_template_grey")); }
std::string_view S::share_template_white() const { return intl::lookupPlain(en("share_template_white")); }
std::string_view S::share_theme_dark() const { return intl::lookupPlain(en("share_theme_dark")); }
std::string_view S::share_theme_light() const { return intl::lookupPlain(en("share_theme_light")); }
std::string_view S::share_title() const { return intl::lookupPlain(en("share_title")); }
std::string_view S::share_year_busiest_month() const { return intl::lookupPlain(en("share_year_busiest_month")); }
std::string_view S::share_year_card_title() const { return intl::lookupPlain(en("share_year_card_title")); }
std::string_view S::snapshots_empty() const { return intl::lookupPlain(en("snapshots_empty")); }
std::string_view S::snapshots_kind_corrupt() const { return intl::lookupPlain(en("snapshots_kind_corrupt")); }
std::string_view S::snapshots_kind_daily() const { return intl::lookupPlain(en("snapshots_kind_daily")); }
std::string_view S::snapshots_kind_pre_import() const { return intl::lookupPlain(en("snapshots_kind_pre_import")); }
std::string_view S::snapshots_kind_pre_migration() const {
  return intl::lookupPlain(en("snapshots_kind_pre_migration"));
}
std::string_view S::snapshots_kind_pre_purge() const { return intl::lookupPlain(en("snapshots_kind_pre_purge")); }
std::string_view S::snapshots_kind_pre_restore() const { return intl::lookupPlain(en("snapshots_kind_pre_restore")); }
std::string_view S::snapshots_subtitle() const { return intl::lookupPlain(en("snapshots_subtitle")); }
std::string_view S::snapshots_title() const { return intl::lookupPlain(en("snapshots_title")); }
std::string_view S::trash_empty_all() const { return intl::lookupPlain(en("trash_empty_all")); }
std::string_view S::trash_empty_subtitle() const { return intl::lookupPlain(en("trash_empty_subtitle")); }
std::string_view S::trash_empty_title() const { return intl::lookupPlain(en("trash_empty_title")); }
std::string_view S::trash_legacy_notice() const { return intl::lookupPlain(en("trash_legacy_notice")); }
std::string_view S::trash_purge_confirm_body() const { return intl::lookupPlain(en("trash_purge_confirm_body")); }
std::string_view S::trash_purge_confirm_title() const { return intl::lookupPlain(en("trash_purge_confirm_title")); }
std::string_view S::trash_purge_one() const { return intl::lookupPlain(en("trash_purge_one")); }
std::string_view S::trash_purged() const { return intl::lookupPlain(en("trash_purged")); }
std::string_view S::trash_subtitle() const { return intl::lookupPlain(en("trash_subtitle")); }
// Like every accessor above, it reads its text only through intl, so a new text needs its key in
// the English catalogue first; en() rejects any other key at compile time.
std::string_view S::trash_title() const { return intl::lookupPlain(en("trash_title")); }

}  // namespace velmor
