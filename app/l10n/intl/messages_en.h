// The English catalogue (locale name "en"): the app's source texts.
//
// These are also the texts that the accessor S carries for every key and falls
// back to, which is why the table lives in this header: S finds its entries
// here at compile time. A text with arguments writes each argument as its name
// in braces; "\n" is a line break.
#pragma once

#include <iterator>
#include <string_view>

#include "l10n/intl/message_lookup.h"

namespace velmor::intl::messages_en {

// As an inline constexpr variable in a header it is one object in every translation unit that
// includes this file. "en" is also the second of the names in kLocaleNames.
inline constexpr std::string_view kLocaleName = "en";

// The message functions m0 ... m36, numbered in the alphabetical order of the
// keys with arguments (19 and 28 to 31 are not used). Plural functions have the
// forms one and other; the one form writes "1" itself.
inline constexpr MessageFunction m0 =
    plural(0, intArg("days"), {.one = "1 day later", .other = "{days} days later"});  // annotation_delta_days
// Like every message function here it is an inline variable, so kMessages and entry can use it
// while compiling in any file that includes the header. Under the English rule months = 1 takes
// the one form "1 month later", and months = 0 or 2 take the other form: "0 months later", "2
// months later".
inline constexpr MessageFunction m1 =
    plural(1, intArg("months"), {.one = "1 month later", .other = "{months} months later"});  // annotation_delta_months
// weeks = 1 gives "1 week later"; weeks = 3 gives "3 weeks later". The half-month entry is a plain
// text, "2 weeks later", not a call of this function.
inline constexpr MessageFunction m2 =
    plural(2, intArg("weeks"), {.one = "1 week later", .other = "{weeks} weeks later"});  // annotation_delta_weeks
// years = 1 gives "1 year later"; years = 4 gives "4 years later". The one form writes the digit,
// so it ignores the count it was chosen for.
inline constexpr MessageFunction m3 =
    plural(3, intArg("years"), {.one = "1 year later", .other = "{years} years later"});  // annotation_delta_years
// Both parts are text joined by one space: yearsText "1 year" and monthsText "2 months" give "1
// year 2 months later". Their order in the argument list is the order other catalogues' m4 keep.
inline constexpr MessageFunction m4 = withArgs(4, {textArg("yearsText"), textArg("monthsText")},
                                               "{yearsText} {monthsText} later");  // annotation_delta_years_months
// The snippet follows the label and a middle dot: snippet "today" gives "Annotation · today".
inline constexpr MessageFunction m5 =
    withArgs(5, {textArg("snippet")}, "Annotation · {snippet}");  // annotation_quote_prefix
// count = 1 gives "1 annotation"; count = 0 or 4 take the other form, "0 annotations" or "4
// annotations".
inline constexpr MessageFunction m6 =
    plural(6, intArg("count"), {.one = "1 annotation", .other = "{count} annotations"});  // annotation_section_title
// A bare count and unit with no "later", e.g. months = 2 gives "2 months". That is the shape m4
// takes as monthsText.
inline constexpr MessageFunction m7 =
    plural(7, intArg("months"), {.one = "1 month", .other = "{months} months"});  // annotation_unit_months
// years = 1 gives "1 year", years = 3 gives "3 years"; such a text fits m4 as yearsText.
inline constexpr MessageFunction m8 =
    plural(8, intArg("years"), {.one = "1 year", .other = "{years} years"});                    // annotation_unit_years
// provider is a textArg joined to the noun by a space: provider "iCloud" gives "iCloud Backup".
inline constexpr MessageFunction m9 = withArgs(9, {textArg("provider")}, "{provider} Backup");  // backup_cloud_title
// The two adjacent string literals are joined by the compiler into one text. The space ending the
// first literal is what keeps "dots" and "stay" apart.
inline constexpr MessageFunction m10 = withArgs(10, {textArg("provider")},
                                                "This only removes the backup file from {provider}. Your local dots "
                                                "stay untouched.");  // backup_delete_confirm_body
// The error text follows the colon and a space: error "timeout" gives "Backup failed: timeout".
inline constexpr MessageFunction m11 = withArgs(11, {textArg("error")}, "Backup failed: {error}");  // backup_failed
// dateTime is a textArg here, whereas m18 declares its dateTime with valueArg.
inline constexpr MessageFunction m12 =
    withArgs(12, {textArg("dateTime")}, "Last backup: {dateTime}");  // backup_last_at
// Provider "iCloud" gives "No backups in iCloud yet."
inline constexpr MessageFunction m13 =
    withArgs(13, {textArg("provider")}, "No backups in {provider} yet.");  // backup_list_empty
// Two intArg counts, inserted first: inserted = 3 and updated = 1 give "Restored 3, updated 1".
inline constexpr MessageFunction m14 = withArgs(14, {intArg("inserted"), intArg("updated")},
                                                "Restored {inserted}, updated {updated}");  // backup_restore_result
// provider is a valueArg, the only provider text in this header not declared with textArg.
inline constexpr MessageFunction m15 = withArgs(15, {valueArg("provider")}, "Connect {provider}");  // backup_sign_in
// Provider "iCloud" gives "Backup saved to iCloud".
inline constexpr MessageFunction m16 =
    withArgs(16, {textArg("provider")}, "Backup saved to {provider}");                  // backup_success
// The "#" is literal and the tag follows it directly: tag "work" gives "+ New #work".
inline constexpr MessageFunction m17 = withArgs(17, {textArg("tag")}, "+ New #{tag}");  // capture_tag_create
// dateTime is a valueArg. Number 19 is not used, so the next function is m20.
inline constexpr MessageFunction m18 = withArgs(18, {valueArg("dateTime")}, "Created {dateTime}");  // detail_created
// Numbered 20 across the unused 19; its dateTime is a textArg.
inline constexpr MessageFunction m20 = withArgs(20, {textArg("dateTime")}, "Updated {dateTime}");   // detail_updated
// count is a valueArg, while m23 and m36 have the same text "{count} dots" with an intArg count.
inline constexpr MessageFunction m21 = withArgs(21, {valueArg("count")}, "{count} dots");           // home_dots_count
// Under the English rule years = 1 gives "1 year ago today", and years = 0 or 5 take the other
// form, e.g. "5 years ago today".
inline constexpr MessageFunction m22 = plural(
    22, intArg("years"), {.one = "1 year ago today", .other = "{years} years ago today"});  // home_former_me_years
// A withArgs text, not a plural, so one text serves every count: count = 7 gives "7 dots".
inline constexpr MessageFunction m23 = withArgs(23, {intArg("count")}, "{count} dots");     // insights_day_dots_count
// No space between count and unit: days = 12 gives "12d".
inline constexpr MessageFunction m24 = withArgs(24, {intArg("days")}, "{days}d");           // insights_streak_days
// year is an intArg and the text's only argument.
inline constexpr MessageFunction m25 = withArgs(
    25, {intArg("year")}, "Drop your first dot in {year} to unlock Year in Review.");  // insights_year_review_empty
// year is an intArg and count a textArg, placed around a middle dot.
inline constexpr MessageFunction m26 =
    withArgs(26, {intArg("year"), textArg("count")}, "Your {year} · {count} dots");  // insights_year_review_title
// imported = 10 and skipped = 2 give "Imported 10 dots (2 duplicates skipped)".
inline constexpr MessageFunction m27 =
    withArgs(27, {intArg("imported"), intArg("skipped")},
             "Imported {imported} dots ({skipped} duplicates skipped)");                    // io_import_result
// Numbers 28 to 31 are not used, so m32 follows m27. count = 5 gives "5 matches".
inline constexpr MessageFunction m32 = withArgs(32, {intArg("count")}, "{count} matches");  // search_results_count
// year is an intArg and sits between two literal words.
inline constexpr MessageFunction m33 = withArgs(33, {intArg("year")}, "My {year} Dots");    // share_heatmap_card_title
// The upper case is in the literal; year is a valueArg.
inline constexpr MessageFunction m34 = withArgs(34, {valueArg("year")}, "YOUR {year}");     // share_year_card_badge
// year is a valueArg here, as in m34, but an intArg in m25 and m33.
inline constexpr MessageFunction m35 =
    withArgs(35, {valueArg("year")}, "No dots recorded in {year} yet.");                 // share_year_no_data
// The same text as m23 with an intArg count: count = 12 gives "12 dots".
inline constexpr MessageFunction m36 = withArgs(36, {intArg("count")}, "{count} dots");  // snapshots_rows

// The entries of all 267 keys, in code-unit order of the keys.
inline constexpr Message kMessages[] = {
    {"annotation_action", "Annotate"},
    {"annotation_delta_days", m0},
    {"annotation_delta_half_month", "2 weeks later"},
    {"annotation_delta_months", m1},
    {"annotation_delta_same_day", "Same day"},
    {"annotation_delta_weeks", m2},
    {"annotation_delta_years", m3},
    {"annotation_delta_years_months", m4},
    {"annotation_discard_body", "Your unsaved annotation will be discarded."},
    {"annotation_discard_confirm", "Discard"},
    {"annotation_discard_title", "Discard annotation?"},
    {"annotation_editor_title", "Annotate"},
    {"annotation_former_me_prompt", "How do you see this now?"},
    {"annotation_origin_label", "Original"},
    {"annotation_placeholder", "What do you think now?"},
    {"annotation_quote_prefix", m5},
    {"annotation_root_deleted", "Original dot was deleted"},
    {"annotation_root_in_trash", "Original dot is in Trash"},
    {"annotation_root_in_trash_desc", "Restore it to see the original thought."},
    {"annotation_saved", "Annotation saved"},
    {"annotation_section_title", m6},
    {"annotation_unit_months", m7},
    {"annotation_unit_years", m8},
    {"annotation_write", "Write an annotation"},
    {"app_name", "velmor"},
    {"app_tagline", "Capture, revisit, and connect your thoughts."},
    {"backup_auto_daily", "Daily Automatic Backup"},
    {"backup_auto_daily_desc", "Automatically backs up once per day while you write."},
    {"backup_backing_up", "Backing up…"},
    {"backup_cloud_title", m9},
    {"backup_delete_confirm_body", m10},
    {"backup_delete_confirm_title", "Delete cloud backup?"},
    {"backup_failed", m11},
    {"backup_icloud_unavailable", "iCloud Drive is turned off. Enable iCloud for velmor in System Settings."},
    {"backup_invalid_corrupt", "This backup file is damaged and cannot be read. Your local dots were not changed."},
    {"backup_invalid_empty", "This backup file is empty or missing. Your local dots were not changed."},
    {"backup_invalid_newer", "This backup was created by a newer version of velmor. Please update the app first."},
    {"backup_invalid_not_velmor", "This file is not a valid velmor backup. Your local dots were not changed."},
    {"backup_last_at", m12},
    {"backup_list_empty", m13},
    {"backup_list_title", "Cloud Backups"},
    {"backup_never", "No backup yet"},
    {"backup_now", "Back Up Now"},
    {"backup_open_settings", "Open Settings"},
    {"backup_restore_confirm_body",
     "Restoring will merge records from this backup into your current dots. None of your existing dots will be "
     "deleted."},
    {"backup_restore_confirm_title", "Merge from backup?"},
    {"backup_restore_result", m14},
    {"backup_restore_up_to_date", "Everything is already up to date"},
    {"backup_sign_in", m15},
    {"backup_success", m16},
    {"backup_title", "Backup & Restore"},
    {"capture_clear_tooltip", "Clear text"},
    {"capture_clipboard_pasted", "Pasted from clipboard"},
    {"capture_discard_body", "Would you like to keep this as a draft for next time?"},
    {"capture_discard_draft", "Discard"},
    {"capture_discard_title", "Unsaved dot"},
    {"capture_draft_restored", "Draft restored"},
    {"capture_keep_draft", "Keep Draft"},
    {"capture_pin_tooltip", "Pin dot"},
    {"capture_placeholder", "Drop a thought… use #tags to connect later"},
    {"capture_saved", "Dot saved"},
    {"capture_tag_create", m17},
    {"capture_tag_tooltip", "Insert #tag"},
    {"capture_too_large", "The text is too large to save (at most 16 MiB)."},
    {"capture_voice_listening", "Listening… tap to stop"},
    {"capture_voice_tooltip", "Voice dictation"},
    {"capture_voice_unavailable", "Speech recognition is unavailable on this device"},
    {"common_back", "Back"},
    {"common_cancel", "Cancel"},
    {"common_clear", "Clear"},
    {"common_close", "Close"},
    {"common_confirm", "Confirm"},
    {"common_copied", "Copied"},
    {"common_copy", "Copy"},
    {"common_delete", "Delete"},
    {"common_done", "Done"},
    {"common_edit", "Edit"},
    {"common_more", "More"},
    {"common_next", "Next"},
    {"common_restore", "Restore"},
    {"common_retry", "Retry"},
    {"common_save", "Save"},
    {"common_share", "Share"},
    {"common_skip", "Skip"},
    {"common_undo", "Undo"},
    {"date_today", "Today"},
    {"date_yesterday", "Yesterday"},
    {"detail_collapse", "Show less"},
    {"detail_created", m18},
    {"detail_expand_full", "Show all"},
    {"detail_no_related", "Keep capturing—related dots will appear here automatically."},
    {"detail_not_found", "This dot could not be found."},
    {"detail_on_this_day", "On This Day"},
    {"detail_related_title", "Related Ideas"},
    {"detail_same_tag", "Same Tag"},
    {"detail_similar_ideas", "Similar Ideas"},
    {"detail_title", "Dot"},
    {"detail_updated", m20},
    {"home_all_tags", "All"},
    {"home_banner_corrupt_body",
     "The previous file could not be opened and has been safely preserved. Restore from a local snapshot or cloud "
     "backup to recover your dots."},
    {"home_banner_corrupt_title", "Database recovered safely"},
    {"home_banner_legacy_body",
     "Your dots are safe and intact, though Trash is temporarily unavailable. You can inspect or merge a local "
     "snapshot anytime."},
    {"home_banner_legacy_title", "Compatibility mode active"},
    {"home_banner_restore_action", "Open Local Snapshots"},
    {"home_collapse", "Collapse"},
    {"home_dots_count", m21},
    {"home_empty_subtitle", "A fleeting idea, a quote, or a small observation."},
    {"home_empty_title", "Tap + to drop your first dot"},
    {"home_expand", "Expand"},
    {"home_fab_tooltip", "New dot (hold for voice)"},
    {"home_former_me_month", "One month ago"},
    {"home_former_me_random", "Random revisit"},
    {"home_former_me_years", m22},
    {"home_insights_tooltip", "Insights"},
    {"home_moved_to_trash", "Moved to Trash"},
    {"home_past_today", "Former Me"},
    {"home_pin", "Pin"},
    {"home_pinned", "Pinned"},
    {"home_pull_search", "Pull down to search"},
    {"home_release_search", "Release to search"},
    {"home_restored_from_trash", "Dot restored"},
    {"home_search_tooltip", "Search"},
    {"home_settings_tooltip", "Settings"},
    {"home_share_card", "Share Card"},
    {"home_unpin", "Unpin"},
    {"insights_active_days", "Active Days"},
    {"insights_coming_soon", "Full 26-week dot heatmap, top tags, and Year in Review are arriving in the next update."},
    {"insights_current_streak", "Current Streak"},
    {"insights_day_dots_count", m23},
    {"insights_day_empty", "No dots recorded on this day"},
    {"insights_heatmap_less", "Less"},
    {"insights_heatmap_more", "More"},
    {"insights_heatmap_share", "Share Card"},
    {"insights_heatmap_subtitle", "Last 26 weeks · Swipe to browse earlier"},
    {"insights_heatmap_title", "Dot Rhythm"},
    {"insights_longest_streak", "Best Streak"},
    {"insights_on_this_day_empty", "No dots from this date in previous years yet."},
    {"insights_on_this_day_title", "On This Day"},
    {"insights_random_empty", "Capture a few dots to resurface a past thought."},
    {"insights_random_shuffle", "Shuffle another"},
    {"insights_random_title", "Random Revisit"},
    {"insights_streak_days", m24},
    {"insights_this_month", "This Month"},
    {"insights_title", "Insights"},
    {"insights_top_tags_empty", "Add #tags to your dots to watch themes emerge."},
    {"insights_top_tags_title", "Top 10 Tags"},
    {"insights_total_dots", "Total Dots"},
    {"insights_weekday_fri", "F"},
    {"insights_weekday_mon", "M"},
    {"insights_weekday_wed", "W"},
    {"insights_year_review_empty", m25},
    {"insights_year_review_subtitle", "Generate your Year in Review card"},
    {"insights_year_review_title", m26},
    {"io_export_empty", "You don't have any dots to export yet."},
    {"io_export_json_desc", "Structured archive of all active dots with timestamps."},
    {"io_export_json_title", "Export as JSON"},
    {"io_export_md_desc", "Human-readable document ready for Obsidian, Bear, or Notion."},
    {"io_export_md_title", "Export as Markdown"},
    {"io_export_section", "Export"},
    {"io_import_button", "Choose JSON File"},
    {"io_import_invalid", "Could not read JSON list from this file."},
    {"io_import_result", m27},
    {"io_import_section", "Import"},
    {"io_import_tolvane_desc", "Merges records from a Tolvane JSON file without erasing your existing dots."},
    {"io_import_tolvane_title", "Import Tolvane JSON"},
    {"io_title", "Import & Export"},
    {"onboarding_body_1", "Launch straight into writing, with smart clipboard detection you can always undo."},
    {"onboarding_body_2", "Rediscover thoughts from years ago, last month, or a serendipitous moment."},
    {"onboarding_body_3", "See how #tags and On This Day bring your thoughts together across the years."},
    {"onboarding_cta_start", "Start Capturing"},
    {"onboarding_title_1", "Write the moment\nyou open it"},
    {"onboarding_title_2", "Your past self\ncomes back to say hi"},
    {"onboarding_title_3", "Dots naturally\nconnect into lines"},
    {"paste_guide_allow", "Allow"},
    {"paste_guide_ask", "Ask"},
    {"paste_guide_body",
     "iOS asks every time an app reads text copied from another app. Set “Paste from Other Apps” to “Allow” in "
     "Settings and auto paste works quietly."},
    {"paste_guide_deny", "Deny"},
    {"paste_guide_info_label", "How to stop the paste prompt"},
    {"paste_guide_note", "iOS doesn't let apps read this setting, so this tip stays here."},
    {"paste_guide_open", "Open Settings"},
    {"paste_guide_path", "Settings › velmor"},
    {"paste_guide_row", "Paste from Other Apps"},
    {"paste_guide_title", "Tired of the paste prompt?"},
    {"search_empty_subtitle", "Try another keyword or tap a #tag above."},
    {"search_empty_title", "No matching dots"},
    {"search_hint", "Search dots or #tags…"},
    {"search_popular_tags", "Tags"},
    {"search_results_count", m32},
    {"search_title", "Search"},
    {"settings_auto_paste", "Auto paste clipboard"},
    {"settings_auto_paste_desc", "Suggest new clipboard text with one-tap undo."},
    {"settings_backup_restore", "Backup & Restore"},
    {"settings_debug_onboarding", "Preview Onboarding"},
    {"settings_debug_section", "Debug Tools"},
    {"settings_debug_seed", "Seed 32 Demo Dots"},
    {"settings_debug_seed_done", "Seeded 32 demo dots"},
    {"settings_feedback", "Send Feedback"},
    {"settings_former_me", "Former Me card"},
    {"settings_former_me_desc", "Surface memories from past years and months on Home."},
    {"settings_import_export", "Import & Export"},
    {"settings_local_snapshots", "Local Snapshots"},
    {"settings_open_create", "Open editor on launch"},
    {"settings_open_create_desc", "Jump straight into writing when opening velmor."},
    {"settings_privacy", "Privacy Policy"},
    {"settings_rate", "Rate velmor"},
    {"settings_section_about", "About"},
    {"settings_section_capture", "Capture"},
    {"settings_section_data", "Data & Safety"},
    {"settings_section_revisit", "Revisit"},
    {"settings_terms", "Terms of Use"},
    {"settings_title", "Settings"},
    {"settings_trash", "Trash"},
    {"settings_version", "Version"},
    {"share_coming_soon",
     "Card templates & image export are arriving in the next update. You can share this dot as text right now."},
    {"share_heatmap_card_subtitle", "26-week dot rhythm"},
    {"share_heatmap_card_title", m33},
    {"share_open_settings", "Open Settings"},
    {"share_option_annotations", "Annotations"},
    {"share_option_date", "Date"},
    {"share_option_tags", "Tags"},
    {"share_option_theme", "Style"},
    {"share_option_watermark", "Watermark"},
    {"share_permission_body",
     "velmor needs permission to save share cards to your Photos library. You can enable it in System Settings, or use "
     "Share to send the image directly."},
    {"share_permission_title", "Photos access needed"},
    {"share_ratio_label", "Ratio"},
    {"share_save_failed", "Could not save image"},
    {"share_save_gallery", "Save Image"},
    {"share_saved_to_gallery", "Saved to Photos"},
    {"share_saving", "Exporting…"},
    {"share_system_share", "Share"},
    {"share_template_blue", "Light Blue"},
    {"share_template_brand", "Yellow"},
    {"share_template_dark", "Dark"},
    {"share_template_grey", "Light Grey"},
    {"share_template_white", "White"},
    {"share_text_now", "Share as Text"},
    {"share_theme_dark", "Dark"},
    {"share_theme_light", "Light"},
    {"share_title", "Share Card"},
    {"share_watermark_text", "made with velmor"},
    {"share_year_busiest_month", "Busiest Month"},
    {"share_year_card_badge", m34},
    {"share_year_card_title", "Year in Review"},
    {"share_year_dots_unit", "dots"},
    {"share_year_no_data", m35},
    {"share_year_quote_label", "Quote of the Year"},
    {"share_year_top_tags", "Top Tags"},
    {"snapshots_empty", "No local snapshots yet."},
    {"snapshots_kind_corrupt", "Preserved File"},
    {"snapshots_kind_daily", "Daily Snapshot"},
    {"snapshots_kind_pre_import", "Before Import"},
    {"snapshots_kind_pre_migration", "Pre-Migration Safety"},
    {"snapshots_kind_pre_purge", "Before Purge"},
    {"snapshots_kind_pre_restore", "Before Restore"},
    {"snapshots_rows", m36},
    {"snapshots_subtitle",
     "velmor automatically saves safety snapshots on this device before major operations. Restoring always merges "
     "without deleting."},
    {"snapshots_title", "Local Snapshots"},
    {"trash_empty_all", "Empty Trash"},
    {"trash_empty_subtitle", "Deleted dots will rest safely here so you can undo anytime."},
    {"trash_empty_title", "Trash is empty"},
    {"trash_legacy_notice", "Trash is unavailable in compatibility mode."},
    {"trash_purge_confirm_body",
     "This cannot be undone. A local safety snapshot is saved automatically before deletion."},
    {"trash_purge_confirm_title", "Delete permanently?"},
    {"trash_purge_one", "Delete Forever"},
    {"trash_purged", "Permanently deleted"},
    {"trash_subtitle", "Deleted dots stay here for 30 days before permanent removal."},
    {"trash_title", "Trash"},
};

// The catalogue, a constant in read-only data.
const MessageLookup& messages();

// The entry of `key`, found while compiling: a key that is not in the table
// does not compile. (The search works on indices: GCC's sanitizers make
// pointer comparisons non-constant.)
consteval const Message& entry(std::string_view key) {
  // Binary search over the half-open index range [lo, hi). Any entry for the key, if present,
  // always lies inside this range. The Message it finds is the English entry that lookupPlain and
  // lookup in messages_all.h take.
  std::size_t lo = 0;
  // std::size of the array is 267 and known while compiling, so the whole table is searched.
  std::size_t hi = std::size(kMessages);
  // The loop ends when the range is empty. Each pass halves it, so 267 entries need at most 9
  // compares before a hit or an empty range.
  while (lo < hi) {
    // Written as lo plus half the width, so lo + hi is never formed. The first probe is index 133.
    const std::size_t mid = lo + (hi - lo) / 2;
    // The returned reference points into kMessages, an inline variable, so it is the same object
    // in every file that calls entry.
    if (kMessages[mid].key == key) return kMessages[mid];
    // string_view's < compares code unit by code unit, the same order the table is kept in. An
    // out-of-order table could make the search miss a key that is present, and that call then
    // fails to compile.
    if (kMessages[mid].key < key)
      lo = mid + 1;
    else
      hi = mid;
  }
  // Reached only when the range has emptied without a match. Evaluating a throw is not allowed in
  // constant evaluation, so a call of this consteval function with an unknown key fails to compile
  // rather than failing at run time.
  throw "no English entry for this key";
}

}  // namespace velmor::intl::messages_en
