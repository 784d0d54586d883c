// The localised-text accessor S and the app's localisation delegate.
//
// Every text the screens show comes from a member of S, named exactly as its
// message key (hence the snake_case). A member looks its key up in the
// catalogue of the current message locale and falls back to the English text
// it carries. Which texts an S gives depends only on the message locale at the
// moment a member is read, never on the instance; S holds nothing.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "l10n/intl/message_lookup.h"

namespace velmor {

// A locale as the UI hands it over. An absent script or country differs from
// an empty one: zh with the script Hant and no country is "zh_Hant".
struct Locale {
  std::string languageCode;
  std::optional<std::string> scriptCode{};
  std::optional<std::string> countryCode{};
};

class S {
 public:
  // Registers the locale's catalogue and makes its name the message locale;
  // the texts are ready when this returns. A locale without a catalogue reads
  // English.
  static S load(const Locale& locale);

  // The locale name that load() uses: the language alone when the country is
  // present and empty; otherwise language, script and country joined by "_"
  // (absent or empty parts left out), in canonical form ("en_US", "zh_Hant").
  static std::string localeNameFor(const Locale& locale);

  // The text of `key` with `args`, for the keys that screens read by key
  // (annotation_saved, insights_weekday_mon, insights_weekday_wed,
  // insights_weekday_fri, snapshots_rows). Throws std::invalid_argument for a
  // key that does not exist or arguments that do not fit it.
  static std::string text(std::string_view key, std::span<const intl::MessageArg> args);
  static std::string text(std::string_view key, std::initializer_list<intl::MessageArg> args = {}) {
    return text(key, std::span<const intl::MessageArg>(args.begin(), args.size()));
  }

  // One member per key the app reads. Plain texts are views of read-only data
  // that live as long as the process.
  std::string_view annotation_action() const;
  std::string annotation_delta_days(std::int64_t days) const;
  std::string_view annotation_delta_half_month() const;
  std::string annotation_delta_months(std::int64_t months) const;
  std::string_view annotation_delta_same_day() const;
  std::string annotation_delta_weeks(std::int64_t weeks) const;
  std::string annotation_delta_years(std::int64_t years) const;
  std::string annotation_delta_years_months(std::string_view yearsText, std::string_view monthsText) const;
  std::string_view annotation_discard_body() const;
  std::string_view annotation_discard_confirm() const;
  std::string_view annotation_discard_title() const;
  std::string_view annotation_placeholder() const;
  std::string annotation_quote_prefix(std::string_view snippet) const;
  std::string_view annotation_root_deleted() const;
  std::string_view annotation_root_in_trash() const;
  std::string_view annotation_root_in_trash_desc() const;
  std::string annotation_section_title(std::int64_t count) const;
  std::string annotation_unit_months(std::int64_t months) const;
  std::string annotation_unit_years(std::int64_t years) const;
  std::string_view annotation_write() const;
  std::string_view app_name() const;
  std::string_view backup_auto_daily() const;
  std::string_view backup_auto_daily_desc() const;
  std::string_view backup_backing_up() const;
  std::string backup_cloud_title() const;          // {provider} is "iCloud"
  std::string backup_delete_confirm_body() const;  // {provider} is "iCloud"
  std::string_view backup_delete_confirm_title() const;
  std::string backup_failed(std::string_view error) const;
  std::string_view backup_icloud_unavailable() const;
  std::string_view backup_invalid_corrupt() const;
  std::string_view backup_invalid_empty() const;
  std::string_view backup_invalid_newer() const;
  std::string_view backup_invalid_not_velmor() const;
  std::string backup_last_at(std::string_view dateTime) const;
  std::string backup_list_empty() const;  // {provider} is "iCloud"
  std::string_view backup_list_title() const;
  std::string_view backup_never() const;
  std::string_view backup_now() const;
  std::string_view backup_open_settings() const;
  std::string_view backup_restore_confirm_body() const;
  std::string_view backup_restore_confirm_title() const;
  std::string backup_restore_result(std::int64_t inserted, std::int64_t updated) const;
  std::string_view backup_restore_up_to_date() const;
  std::string backup_success() const;  // {provider} is "iCloud"
  std::string_view backup_title() const;
  std::string_view capture_clear_tooltip() const;
  std::string_view capture_clipboard_pasted() const;
  std::string_view capture_discard_body() const;
  std::string_view capture_discard_draft() const;
  std::string_view capture_discard_title() const;
  std::string_view capture_draft_restored() const;
  std::string_view capture_keep_draft() const;
  std::string_view capture_pin_tooltip() const;
  std::string_view capture_placeholder() const;
  std::string capture_tag_create(std::string_view tag) const;
  std::string_view capture_tag_tooltip() const;
  std::string_view capture_too_large() const;
  std::string_view capture_voice_listening() const;
  std::string_view capture_voice_tooltip() const;
  std::string_view capture_voice_unavailable() const;
  std::string_view common_back() const;
  std::string_view common_cancel() const;
  std::string_view common_close() const;
  std::string_view common_copied() const;
  std::string_view common_copy() const;
  std::string_view common_delete() const;
  std::string_view common_done() const;
  std::string_view common_edit() const;
  std::string_view common_more() const;
  std::string_view common_restore() const;
  std::string_view common_retry() const;
  std::string_view common_save() const;
  std::string_view common_share() const;
  std::string_view common_skip() const;
  std::string_view common_undo() const;
  std::string_view date_today() const;
  std::string_view date_yesterday() const;
  std::string_view detail_collapse() const;
  std::string_view detail_expand_full() const;
  std::string_view detail_no_related() const;
  std::string_view detail_not_found() const;
  std::string_view detail_on_this_day() const;
  std::string_view detail_related_title() const;
  std::string_view detail_same_tag() const;
  std::string_view detail_title() const;
  std::string detail_updated(std::string_view dateTime) const;
  std::string_view home_banner_corrupt_body() const;
  std::string_view home_banner_corrupt_title() const;
  std::string_view home_banner_legacy_body() const;
  std::string_view home_banner_legacy_title() const;
  std::string_view home_banner_restore_action() const;
  std::string_view home_collapse() const;
  std::string_view home_empty_subtitle() const;
  std::string_view home_empty_title() const;
  std::string_view home_expand() const;
  std::string_view home_fab_tooltip() const;
  std::string home_former_me_years(std::int64_t years) const;
  std::string_view home_insights_tooltip() const;
  std::string_view home_moved_to_trash() const;
  std::string_view home_past_today() const;
  std::string_view home_pin() const;
  std::string_view home_pinned() const;
  std::string_view home_pull_search() const;
  std::string_view home_release_search() const;
  std::string_view home_restored_from_trash() const;
  std::string_view home_settings_tooltip() const;
  std::string_view home_share_card() const;
  std::string_view home_unpin() const;
  std::string_view insights_active_days() const;
  std::string insights_day_dots_count(std::int64_t count) const;
  std::string_view insights_day_empty() const;
  std::string_view insights_heatmap_less() const;
  std::string_view insights_heatmap_more() const;
  std::string_view insights_heatmap_share() const;
  std::string_view insights_heatmap_subtitle() const;
  std::string_view insights_heatmap_title() const;
  std::string_view insights_longest_streak() const;
  std::string_view insights_on_this_day_empty() const;
  std::string_view insights_on_this_day_title() const;
  std::string_view insights_random_empty() const;
  std::string_view insights_random_shuffle() const;
  std::string_view insights_random_title() const;
  std::string insights_streak_days(std::int64_t days) const;
  std::string_view insights_this_month() const;
  std::string_view insights_title() const;
  std::string_view insights_top_tags_empty() const;
  std::string_view insights_top_tags_title() const;
  std::string_view insights_total_dots() const;
  std::string insights_year_review_empty(std::int64_t year) const;
  std::string_view insights_year_review_subtitle() const;
  std::string insights_year_review_title(std::int64_t year, std::string_view count) const;
  std::string_view io_export_empty() const;
  std::string_view io_export_json_desc() const;
  std::string_view io_export_json_title() const;
  std::string_view io_export_md_desc() const;
  std::string_view io_export_md_title() const;
  std::string_view io_export_section() const;
  std::string_view io_import_button() const;
  std::string_view io_import_invalid() const;
  std::string io_import_result(std::int64_t imported, std::int64_t skipped) const;
  std::string_view io_import_section() const;
  std::string_view io_import_tolvane_desc() const;
  std::string_view io_import_tolvane_title() const;
  std::string_view io_title() const;
  std::string_view onboarding_body_1() const;
  std::string_view onboarding_body_2() const;
  std::string_view onboarding_body_3() const;
  std::string_view onboarding_cta_start() const;
  std::string_view onboarding_title_1() const;
  std::string_view onboarding_title_2() const;
  std::string_view onboarding_title_3() const;
  std::string_view paste_guide_allow() const;
  std::string_view paste_guide_ask() const;
  std::string_view paste_guide_body() const;
  std::string_view paste_guide_deny() const;
  std::string_view paste_guide_info_label() const;
  std::string_view paste_guide_note() const;
  std::string_view paste_guide_open() const;
  std::string_view paste_guide_path() const;
  std::string_view paste_guide_row() const;
  std::string_view paste_guide_title() const;
  std::string_view search_empty_subtitle() const;
  std::string_view search_empty_title() const;
  std::string_view search_hint() const;
  std::string_view search_popular_tags() const;
  std::string search_results_count(std::int64_t count) const;
  std::string_view settings_auto_paste() const;
  std::string_view settings_auto_paste_desc() const;
  std::string_view settings_backup_restore() const;
  std::string_view settings_feedback() const;
  std::string_view settings_former_me() const;
  std::string_view settings_former_me_desc() const;
  std::string_view settings_import_export() const;
  std::string_view settings_local_snapshots() const;
  std::string_view settings_open_create() const;
  std::string_view settings_open_create_desc() const;
  std::string_view settings_privacy() const;
  std::string_view settings_rate() const;
  std::string_view settings_section_about() const;
  std::string_view settings_section_capture() const;
  std::string_view settings_section_data() const;
  std::string_view settings_section_revisit() const;
  std::string_view settings_terms() const;
  std::string_view settings_title() const;
  std::string_view settings_trash() const;
  std::string_view settings_version() const;
  std::string_view share_heatmap_card_subtitle() const;
  std::string share_heatmap_card_title(std::int64_t year) const;
  std::string_view share_open_settings() const;
  std::string_view share_option_annotations() const;
  std::string_view share_option_date() const;
  std::string_view share_option_tags() const;
  std::string_view share_option_watermark() const;
  std::string_view share_permission_body() const;
  std::string_view share_permission_title() const;
  std::string_view share_save_failed() const;
  std::string_view share_save_gallery() const;
  std::string_view share_saved_to_gallery() const;
  std::string_view share_saving() const;
  std::string_view share_system_share() const;
  std::string_view share_template_blue() const;
  std::string_view share_template_brand() const;
  std::string_view share_template_dark() const;
  std::string_view share_template_grey() const;
  std::string_view share_template_white() const;
  std::string_view share_theme_dark() const;
  std::string_view share_theme_light() const;
  std::string_view share_title() const;
  std::string_view share_year_busiest_month() const;
  std::string_view share_year_card_title() const;
  std::string_view snapshots_empty() const;
  std::string_view snapshots_kind_corrupt() const;
  std::string_view snapshots_kind_daily() const;
  std::string_view snapshots_kind_pre_import() const;
  std::string_view snapshots_kind_pre_migration() const;
  std::string_view snapshots_kind_pre_purge() const;
  std::string_view snapshots_kind_pre_restore() const;
  std::string_view snapshots_subtitle() const;
  std::string_view snapshots_title() const;
  std::string_view trash_empty_all() const;
  std::string_view trash_empty_subtitle() const;
  std::string_view trash_empty_title() const;
  std::string_view trash_legacy_notice() const;
  std::string_view trash_purge_confirm_body() const;
  std::string_view trash_purge_confirm_title() const;
  std::string_view trash_purge_one() const;
  std::string_view trash_purged() const;
  std::string_view trash_subtitle() const;
  std::string_view trash_title() const;
};

// The app's localisation delegate: which locales the app supports and how the
// accessor for one is loaded.
class AppLocalizationDelegate {
 public:
  struct SupportedLocale {
    std::string_view languageCode;
    std::string_view scriptCode;   // empty: none
    std::string_view countryCode;  // empty: none
  };

  // The 14 supported locales, in the order in which isSupported compares them.
  static constexpr std::array<SupportedLocale, 14> kSupportedLocales = {{
      {"en", "", ""},
      {"de", "", ""},
      {"es", "", ""},
      {"fr", "", ""},
      {"it", "", ""},
      {"ja", "", ""},
      {"ko", "", ""},
      {"nl", "", ""},
      {"pl", "", ""},
      {"pt", "", "BR"},
      {"ru", "", ""},
      {"tr", "", ""},
      {"zh", "", ""},
      {"zh", "Hant", ""},
  }};

  // True when the locale's language is that of a supported locale; script and
  // country play no part.
  bool isSupported(const Locale& locale) const;
  S load(const Locale& locale) const { return S::load(locale); }
  // A rebuilt delegate never makes the texts load again.
  bool shouldReload(const AppLocalizationDelegate&) const { return false; }
};

}  // namespace velmor
