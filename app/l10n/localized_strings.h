// The object through which QML views read texts.
//
// QML module Velmor.L10n: give one instance to registerQmlSingleton, import
// Velmor.L10n and read
// plain texts as properties, functions through `fn`:
//
//   text: S.home_empty_title
//   text: S.fn.annotation_section_title(count)
//   text: S.fn.text("snapshots_rows", [rowCount])
//
// Every property, `fn` included, notifies on localeChanged, so bindings follow
// a change of locale at run time. The functions live on `fn` rather than on
// this object because a binding only notices the properties it reads: a
// function called on this object directly would keep its old text.
//
// Loading a locale also installs Qt's own translations (qtbase, qtdeclarative)
// for it, so Qt's component texts follow the same locale.
#pragma once

#include <QtQml/qqml.h>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <vector>

#include "l10n/l10n.h"

// Only pointers to these engine types appear, in the parameter list of
// LocalizedStringsQml::create, so declarations without definitions are enough for this header.
class QQmlEngine;
// QJSEngine is the base class of QQmlEngine. The factory signature that QML_SINGLETON looks for
// takes both, so both names must be known here.
class QJSEngine;

namespace velmor {

// The message functions of S and the lookup by key, for QML.
class StringFunctions : public QObject {
  Q_OBJECT
  QML_ANONYMOUS

 public:
  // QML_ANONYMOUS registers the type with no QML name. QML can hold one through S.fn and call its
  // invokables, but cannot declare one, so instances only come from C++. With a parent, the usual
  // QObject ownership applies and the parent deletes it.
  explicit StringFunctions(QObject* parent = nullptr);

  // The text of a key that screens read by key, with its arguments
  // (numbers for integers, strings for texts).
  Q_INVOKABLE QString text(const QString& key, const QVariantList& args = {}) const;

  // Each method below is Q_INVOKABLE, so QML calls it by name on S.fn. A JavaScript number is
  // converted to qint64 at the call, so counts above the int range reach the method whole.
  Q_INVOKABLE QString annotation_delta_days(qint64 days) const;
  Q_INVOKABLE QString annotation_delta_months(qint64 months) const;
  Q_INVOKABLE QString annotation_delta_weeks(qint64 weeks) const;
  Q_INVOKABLE QString annotation_delta_years(qint64 years) const;
  // Takes two texts rather than two counts. Any formatting of the year and month numbers therefore
  // happens before this call, and the method receives finished parts.
  Q_INVOKABLE QString annotation_delta_years_months(const QString& yearsText, const QString& monthsText) const;
  // The snippet arrives as ready text chosen by the caller. The signature carries no length, so
  // any shortening of the quoted text is the caller's concern.
  Q_INVOKABLE QString annotation_quote_prefix(const QString& snippet) const;
  // The count is a number, so any choice of wording by quantity can be made from it here rather
  // than in QML.
  Q_INVOKABLE QString annotation_section_title(qint64 count) const;
  // Returns the text for a month count alone. Its QString result is the type that
  // annotation_delta_years_months takes for its monthsText part.
  Q_INVOKABLE QString annotation_unit_months(qint64 months) const;
  // The year counterpart of annotation_unit_months. Its result likewise has the type of the
  // yearsText part of annotation_delta_years_months.
  Q_INVOKABLE QString annotation_unit_years(qint64 years) const;
  // The error comes in as finished text and is placed in the message as a QString. The signature
  // does not take an error code that could be looked up in the current locale.
  Q_INVOKABLE QString backup_failed(const QString& error) const;
  // The date and time come in as text, so their format is fixed by whoever builds that text, not
  // by this method.
  Q_INVOKABLE QString backup_last_at(const QString& dateTime) const;
  // Two independent counts in one message, both qint64. A QML caller passes them in the order the
  // parameters are declared.
  Q_INVOKABLE QString backup_restore_result(qint64 inserted, qint64 updated) const;
  // The tag is user text passed through as a QString. No count or number is involved in this
  // message.
  Q_INVOKABLE QString capture_tag_create(const QString& tag) const;
  // Like backup_last_at, the timestamp arrives already formatted as text.
  Q_INVOKABLE QString detail_updated(const QString& dateTime) const;
  // The years arrive as a plain number. Any wording that depends on whether it is one or many can
  // be chosen from it.
  Q_INVOKABLE QString home_former_me_years(qint64 years) const;
  Q_INVOKABLE QString insights_day_dots_count(qint64 count) const;
  Q_INVOKABLE QString insights_streak_days(qint64 days) const;
  // The year is passed as a number rather than as text. Unlike the count in
  // insights_year_review_title, it is not formatted by the caller.
  Q_INVOKABLE QString insights_year_review_empty(qint64 year) const;
  // The year is a number but the count is text. The count can therefore arrive already grouped or
  // formatted by the caller, while the year is given raw.
  Q_INVOKABLE QString insights_year_review_title(qint64 year, const QString& count) const;
  // Two counts, as in backup_restore_result. The first parameter is the imported count and the
  // second the skipped count, in that order from QML as well.
  Q_INVOKABLE QString io_import_result(qint64 imported, qint64 skipped) const;
  // A single count. A view that shows a result total binds through S.fn, so the text changes with
  // the locale.
  Q_INVOKABLE QString search_results_count(qint64 count) const;
  // Takes only the year. The subtitle of the same card is a plain property,
  // share_heatmap_card_subtitle, and takes no argument.
  Q_INVOKABLE QString share_heatmap_card_title(qint64 year) const;
};

// Every text is a read-only QString property: each Q_PROPERTY has READ and NOTIFY but no WRITE, so
// QML can bind to a text but never assign one. The fn property names its type in full as
// velmor::StringFunctions* so that the type name resolves the same way outside the namespace.
// StringFunctions is defined above in full because Qt 6 moc needs complete types for property
// types.
class LocalizedStrings : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString localeName READ localeName NOTIFY localeChanged)
  Q_PROPERTY(velmor::StringFunctions* fn READ fn NOTIFY localeChanged)
  Q_PROPERTY(QString annotation_action READ annotation_action NOTIFY localeChanged)
  Q_PROPERTY(QString annotation_delta_half_month READ annotation_delta_half_month NOTIFY localeChanged)
  Q_PROPERTY(QString annotation_delta_same_day READ annotation_delta_same_day NOTIFY localeChanged)
  Q_PROPERTY(QString annotation_discard_body READ annotation_discard_body NOTIFY localeChanged)
  Q_PROPERTY(QString annotation_discard_confirm READ annotation_discard_confirm NOTIFY localeChanged)
  Q_PROPERTY(QString annotation_discard_title READ annotation_discard_title NOTIFY localeChanged)
  Q_PROPERTY(QString annotation_placeholder READ annotation_placeholder NOTIFY localeChanged)
  Q_PROPERTY(QString annotation_root_deleted READ annotation_root_deleted NOTIFY localeChanged)
  Q_PROPERTY(QString annotation_root_in_trash READ annotation_root_in_trash NOTIFY localeChanged)
  Q_PROPERTY(QString annotation_root_in_trash_desc READ annotation_root_in_trash_desc NOTIFY localeChanged)
  Q_PROPERTY(QString annotation_write READ annotation_write NOTIFY localeChanged)
  Q_PROPERTY(QString app_name READ app_name NOTIFY localeChanged)
  Q_PROPERTY(QString backup_auto_daily READ backup_auto_daily NOTIFY localeChanged)
  Q_PROPERTY(QString backup_auto_daily_desc READ backup_auto_daily_desc NOTIFY localeChanged)
  Q_PROPERTY(QString backup_backing_up READ backup_backing_up NOTIFY localeChanged)
  Q_PROPERTY(QString backup_cloud_title READ backup_cloud_title NOTIFY localeChanged)
  Q_PROPERTY(QString backup_delete_confirm_body READ backup_delete_confirm_body NOTIFY localeChanged)
  Q_PROPERTY(QString backup_delete_confirm_title READ backup_delete_confirm_title NOTIFY localeChanged)
  Q_PROPERTY(QString backup_icloud_unavailable READ backup_icloud_unavailable NOTIFY localeChanged)
  Q_PROPERTY(QString backup_invalid_corrupt READ backup_invalid_corrupt NOTIFY localeChanged)
  Q_PROPERTY(QString backup_invalid_empty READ backup_invalid_empty NOTIFY localeChanged)
  Q_PROPERTY(QString backup_invalid_newer READ backup_invalid_newer NOTIFY localeChanged)
  Q_PROPERTY(QString backup_invalid_not_velmor READ backup_invalid_not_velmor NOTIFY localeChanged)
  Q_PROPERTY(QString backup_list_empty READ backup_list_empty NOTIFY localeChanged)
  Q_PROPERTY(QString backup_list_title READ backup_list_title NOTIFY localeChanged)
  Q_PROPERTY(QString backup_never READ backup_never NOTIFY localeChanged)
  Q_PROPERTY(QString backup_now READ backup_now NOTIFY localeChanged)
  Q_PROPERTY(QString backup_open_settings READ backup_open_settings NOTIFY localeChanged)
  Q_PROPERTY(QString backup_restore_confirm_body READ backup_restore_confirm_body NOTIFY localeChanged)
  Q_PROPERTY(QString backup_restore_confirm_title READ backup_restore_confirm_title NOTIFY localeChanged)
  Q_PROPERTY(QString backup_restore_up_to_date READ backup_restore_up_to_date NOTIFY localeChanged)
  Q_PROPERTY(QString backup_success READ backup_success NOTIFY localeChanged)
  Q_PROPERTY(QString backup_title READ backup_title NOTIFY localeChanged)
  Q_PROPERTY(QString capture_clear_tooltip READ capture_clear_tooltip NOTIFY localeChanged)
  Q_PROPERTY(QString capture_clipboard_pasted READ capture_clipboard_pasted NOTIFY localeChanged)
  Q_PROPERTY(QString capture_discard_body READ capture_discard_body NOTIFY localeChanged)
  Q_PROPERTY(QString capture_discard_draft READ capture_discard_draft NOTIFY localeChanged)
  Q_PROPERTY(QString capture_discard_title READ capture_discard_title NOTIFY localeChanged)
  Q_PROPERTY(QString capture_draft_restored READ capture_draft_restored NOTIFY localeChanged)
  Q_PROPERTY(QString capture_keep_draft READ capture_keep_draft NOTIFY localeChanged)
  Q_PROPERTY(QString capture_pin_tooltip READ capture_pin_tooltip NOTIFY localeChanged)
  Q_PROPERTY(QString capture_placeholder READ capture_placeholder NOTIFY localeChanged)
  Q_PROPERTY(QString capture_tag_tooltip READ capture_tag_tooltip NOTIFY localeChanged)
  Q_PROPERTY(QString capture_voice_listening READ capture_voice_listening NOTIFY localeChanged)
  Q_PROPERTY(QString capture_voice_tooltip READ capture_voice_tooltip NOTIFY localeChanged)
  Q_PROPERTY(QString capture_voice_unavailable READ capture_voice_unavailable NOTIFY localeChanged)
  Q_PROPERTY(QString common_back READ common_back NOTIFY localeChanged)
  Q_PROPERTY(QString common_cancel READ common_cancel NOTIFY localeChanged)
  Q_PROPERTY(QString common_close READ common_close NOTIFY localeChanged)
  Q_PROPERTY(QString common_copied READ common_copied NOTIFY localeChanged)
  Q_PROPERTY(QString common_copy READ common_copy NOTIFY localeChanged)
  Q_PROPERTY(QString common_delete READ common_delete NOTIFY localeChanged)
  Q_PROPERTY(QString common_done READ common_done NOTIFY localeChanged)
  Q_PROPERTY(QString common_edit READ common_edit NOTIFY localeChanged)
  Q_PROPERTY(QString common_more READ common_more NOTIFY localeChanged)
  Q_PROPERTY(QString common_restore READ common_restore NOTIFY localeChanged)
  Q_PROPERTY(QString common_retry READ common_retry NOTIFY localeChanged)
  Q_PROPERTY(QString common_save READ common_save NOTIFY localeChanged)
  Q_PROPERTY(QString common_share READ common_share NOTIFY localeChanged)
  Q_PROPERTY(QString common_skip READ common_skip NOTIFY localeChanged)
  Q_PROPERTY(QString common_undo READ common_undo NOTIFY localeChanged)
  Q_PROPERTY(QString date_today READ date_today NOTIFY localeChanged)
  Q_PROPERTY(QString date_yesterday READ date_yesterday NOTIFY localeChanged)
  Q_PROPERTY(QString detail_collapse READ detail_collapse NOTIFY localeChanged)
  Q_PROPERTY(QString detail_expand_full READ detail_expand_full NOTIFY localeChanged)
  Q_PROPERTY(QString detail_no_related READ detail_no_related NOTIFY localeChanged)
  Q_PROPERTY(QString detail_not_found READ detail_not_found NOTIFY localeChanged)
  Q_PROPERTY(QString detail_on_this_day READ detail_on_this_day NOTIFY localeChanged)
  Q_PROPERTY(QString detail_related_title READ detail_related_title NOTIFY localeChanged)
  Q_PROPERTY(QString detail_same_tag READ detail_same_tag NOTIFY localeChanged)
  Q_PROPERTY(QString detail_title READ detail_title NOTIFY localeChanged)
  Q_PROPERTY(QString home_banner_corrupt_body READ home_banner_corrupt_body NOTIFY localeChanged)
  Q_PROPERTY(QString home_banner_corrupt_title READ home_banner_corrupt_title NOTIFY localeChanged)
  Q_PROPERTY(QString home_banner_legacy_body READ home_banner_legacy_body NOTIFY localeChanged)
  Q_PROPERTY(QString home_banner_legacy_title READ home_banner_legacy_title NOTIFY localeChanged)
  Q_PROPERTY(QString home_banner_restore_action READ home_banner_restore_action NOTIFY localeChanged)
  Q_PROPERTY(QString home_collapse READ home_collapse NOTIFY localeChanged)
  Q_PROPERTY(QString home_empty_subtitle READ home_empty_subtitle NOTIFY localeChanged)
  Q_PROPERTY(QString home_empty_title READ home_empty_title NOTIFY localeChanged)
  Q_PROPERTY(QString home_expand READ home_expand NOTIFY localeChanged)
  Q_PROPERTY(QString home_fab_tooltip READ home_fab_tooltip NOTIFY localeChanged)
  Q_PROPERTY(QString home_insights_tooltip READ home_insights_tooltip NOTIFY localeChanged)
  Q_PROPERTY(QString home_moved_to_trash READ home_moved_to_trash NOTIFY localeChanged)
  Q_PROPERTY(QString home_past_today READ home_past_today NOTIFY localeChanged)
  Q_PROPERTY(QString home_pin READ home_pin NOTIFY localeChanged)
  Q_PROPERTY(QString home_pinned READ home_pinned NOTIFY localeChanged)
  Q_PROPERTY(QString home_pull_search READ home_pull_search NOTIFY localeChanged)
  Q_PROPERTY(QString home_release_search READ home_release_search NOTIFY localeChanged)
  Q_PROPERTY(QString home_restored_from_trash READ home_restored_from_trash NOTIFY localeChanged)
  Q_PROPERTY(QString home_settings_tooltip READ home_settings_tooltip NOTIFY localeChanged)
  Q_PROPERTY(QString home_share_card READ home_share_card NOTIFY localeChanged)
  Q_PROPERTY(QString home_unpin READ home_unpin NOTIFY localeChanged)
  Q_PROPERTY(QString insights_active_days READ insights_active_days NOTIFY localeChanged)
  Q_PROPERTY(QString insights_day_empty READ insights_day_empty NOTIFY localeChanged)
  Q_PROPERTY(QString insights_heatmap_less READ insights_heatmap_less NOTIFY localeChanged)
  Q_PROPERTY(QString insights_heatmap_more READ insights_heatmap_more NOTIFY localeChanged)
  Q_PROPERTY(QString insights_heatmap_share READ insights_heatmap_share NOTIFY localeChanged)
  Q_PROPERTY(QString insights_heatmap_subtitle READ insights_heatmap_subtitle NOTIFY localeChanged)
  Q_PROPERTY(QString insights_heatmap_title READ insights_heatmap_title NOTIFY localeChanged)
  Q_PROPERTY(QString insights_longest_streak READ insights_longest_streak NOTIFY localeChanged)
  Q_PROPERTY(QString insights_on_this_day_empty READ insights_on_this_day_empty NOTIFY localeChanged)
  Q_PROPERTY(QString insights_on_this_day_title READ insights_on_this_day_title NOTIFY localeChanged)
  Q_PROPERTY(QString insights_random_empty READ insights_random_empty NOTIFY localeChanged)
  Q_PROPERTY(QString insights_random_shuffle READ insights_random_shuffle NOTIFY localeChanged)
  Q_PROPERTY(QString insights_random_title READ insights_random_title NOTIFY localeChanged)
  Q_PROPERTY(QString insights_this_month READ insights_this_month NOTIFY localeChanged)
  Q_PROPERTY(QString insights_title READ insights_title NOTIFY localeChanged)
  Q_PROPERTY(QString insights_top_tags_empty READ insights_top_tags_empty NOTIFY localeChanged)
  Q_PROPERTY(QString insights_top_tags_title READ insights_top_tags_title NOTIFY localeChanged)
  Q_PROPERTY(QString insights_total_dots READ insights_total_dots NOTIFY localeChanged)
  Q_PROPERTY(QString insights_year_review_subtitle READ insights_year_review_subtitle NOTIFY localeChanged)
  Q_PROPERTY(QString io_export_empty READ io_export_empty NOTIFY localeChanged)
  Q_PROPERTY(QString io_export_json_desc READ io_export_json_desc NOTIFY localeChanged)
  Q_PROPERTY(QString io_export_json_title READ io_export_json_title NOTIFY localeChanged)
  Q_PROPERTY(QString io_export_md_desc READ io_export_md_desc NOTIFY localeChanged)
  Q_PROPERTY(QString io_export_md_title READ io_export_md_title NOTIFY localeChanged)
  Q_PROPERTY(QString io_export_section READ io_export_section NOTIFY localeChanged)
  Q_PROPERTY(QString io_import_button READ io_import_button NOTIFY localeChanged)
  Q_PROPERTY(QString io_import_invalid READ io_import_invalid NOTIFY localeChanged)
  Q_PROPERTY(QString io_import_section READ io_import_section NOTIFY localeChanged)
  Q_PROPERTY(QString io_import_tolvane_desc READ io_import_tolvane_desc NOTIFY localeChanged)
  Q_PROPERTY(QString io_import_tolvane_title READ io_import_tolvane_title NOTIFY localeChanged)
  Q_PROPERTY(QString io_title READ io_title NOTIFY localeChanged)
  Q_PROPERTY(QString onboarding_body_1 READ onboarding_body_1 NOTIFY localeChanged)
  Q_PROPERTY(QString onboarding_body_2 READ onboarding_body_2 NOTIFY localeChanged)
  Q_PROPERTY(QString onboarding_body_3 READ onboarding_body_3 NOTIFY localeChanged)
  Q_PROPERTY(QString onboarding_cta_start READ onboarding_cta_start NOTIFY localeChanged)
  Q_PROPERTY(QString onboarding_title_1 READ onboarding_title_1 NOTIFY localeChanged)
  Q_PROPERTY(QString onboarding_title_2 READ onboarding_title_2 NOTIFY localeChanged)
  Q_PROPERTY(QString onboarding_title_3 READ onboarding_title_3 NOTIFY localeChanged)
  Q_PROPERTY(QString paste_guide_allow READ paste_guide_allow NOTIFY localeChanged)
  Q_PROPERTY(QString paste_guide_ask READ paste_guide_ask NOTIFY localeChanged)
  Q_PROPERTY(QString paste_guide_body READ paste_guide_body NOTIFY localeChanged)
  Q_PROPERTY(QString paste_guide_deny READ paste_guide_deny NOTIFY localeChanged)
  Q_PROPERTY(QString paste_guide_info_label READ paste_guide_info_label NOTIFY localeChanged)
  Q_PROPERTY(QString paste_guide_note READ paste_guide_note NOTIFY localeChanged)
  Q_PROPERTY(QString paste_guide_open READ paste_guide_open NOTIFY localeChanged)
  Q_PROPERTY(QString paste_guide_path READ paste_guide_path NOTIFY localeChanged)
  Q_PROPERTY(QString paste_guide_row READ paste_guide_row NOTIFY localeChanged)
  Q_PROPERTY(QString paste_guide_title READ paste_guide_title NOTIFY localeChanged)
  Q_PROPERTY(QString search_empty_subtitle READ search_empty_subtitle NOTIFY localeChanged)
  Q_PROPERTY(QString search_empty_title READ search_empty_title NOTIFY localeChanged)
  Q_PROPERTY(QString search_hint READ search_hint NOTIFY localeChanged)
  Q_PROPERTY(QString search_popular_tags READ search_popular_tags NOTIFY localeChanged)
  Q_PROPERTY(QString settings_auto_paste READ settings_auto_paste NOTIFY localeChanged)
  Q_PROPERTY(QString settings_auto_paste_desc READ settings_auto_paste_desc NOTIFY localeChanged)
  Q_PROPERTY(QString settings_backup_restore READ settings_backup_restore NOTIFY localeChanged)
  Q_PROPERTY(QString settings_feedback READ settings_feedback NOTIFY localeChanged)
  Q_PROPERTY(QString settings_former_me READ settings_former_me NOTIFY localeChanged)
  Q_PROPERTY(QString settings_former_me_desc READ settings_former_me_desc NOTIFY localeChanged)
  Q_PROPERTY(QString settings_import_export READ settings_import_export NOTIFY localeChanged)
  Q_PROPERTY(QString settings_local_snapshots READ settings_local_snapshots NOTIFY localeChanged)
  Q_PROPERTY(QString settings_open_create READ settings_open_create NOTIFY localeChanged)
  Q_PROPERTY(QString settings_open_create_desc READ settings_open_create_desc NOTIFY localeChanged)
  Q_PROPERTY(QString settings_privacy READ settings_privacy NOTIFY localeChanged)
  Q_PROPERTY(QString settings_rate READ settings_rate NOTIFY localeChanged)
  Q_PROPERTY(QString settings_section_about READ settings_section_about NOTIFY localeChanged)
  Q_PROPERTY(QString settings_section_capture READ settings_section_capture NOTIFY localeChanged)
  Q_PROPERTY(QString settings_section_data READ settings_section_data NOTIFY localeChanged)
  Q_PROPERTY(QString settings_section_revisit READ settings_section_revisit NOTIFY localeChanged)
  Q_PROPERTY(QString settings_terms READ settings_terms NOTIFY localeChanged)
  Q_PROPERTY(QString settings_title READ settings_title NOTIFY localeChanged)
  Q_PROPERTY(QString settings_trash READ settings_trash NOTIFY localeChanged)
  Q_PROPERTY(QString settings_version READ settings_version NOTIFY localeChanged)
  Q_PROPERTY(QString share_heatmap_card_subtitle READ share_heatmap_card_subtitle NOTIFY localeChanged)
  Q_PROPERTY(QString share_open_settings READ share_open_settings NOTIFY localeChanged)
  Q_PROPERTY(QString share_option_annotations READ share_option_annotations NOTIFY localeChanged)
  Q_PROPERTY(QString share_option_date READ share_option_date NOTIFY localeChanged)
  Q_PROPERTY(QString share_option_tags READ share_option_tags NOTIFY localeChanged)
  Q_PROPERTY(QString share_option_watermark READ share_option_watermark NOTIFY localeChanged)
  Q_PROPERTY(QString share_permission_body READ share_permission_body NOTIFY localeChanged)
  Q_PROPERTY(QString share_permission_title READ share_permission_title NOTIFY localeChanged)
  Q_PROPERTY(QString share_save_failed READ share_save_failed NOTIFY localeChanged)
  Q_PROPERTY(QString share_save_gallery READ share_save_gallery NOTIFY localeChanged)
  Q_PROPERTY(QString share_saved_to_gallery READ share_saved_to_gallery NOTIFY localeChanged)
  Q_PROPERTY(QString share_saving READ share_saving NOTIFY localeChanged)
  Q_PROPERTY(QString share_system_share READ share_system_share NOTIFY localeChanged)
  Q_PROPERTY(QString share_template_blue READ share_template_blue NOTIFY localeChanged)
  Q_PROPERTY(QString share_template_brand READ share_template_brand NOTIFY localeChanged)
  Q_PROPERTY(QString share_template_dark READ share_template_dark NOTIFY localeChanged)
  Q_PROPERTY(QString share_template_grey READ share_template_grey NOTIFY localeChanged)
  Q_PROPERTY(QString share_template_white READ share_template_white NOTIFY localeChanged)
  Q_PROPERTY(QString share_theme_dark READ share_theme_dark NOTIFY localeChanged)
  Q_PROPERTY(QString share_theme_light READ share_theme_light NOTIFY localeChanged)
  Q_PROPERTY(QString share_title READ share_title NOTIFY localeChanged)
  Q_PROPERTY(QString share_year_busiest_month READ share_year_busiest_month NOTIFY localeChanged)
  Q_PROPERTY(QString share_year_card_title READ share_year_card_title NOTIFY localeChanged)
  Q_PROPERTY(QString snapshots_empty READ snapshots_empty NOTIFY localeChanged)
  Q_PROPERTY(QString snapshots_kind_corrupt READ snapshots_kind_corrupt NOTIFY localeChanged)
  Q_PROPERTY(QString snapshots_kind_daily READ snapshots_kind_daily NOTIFY localeChanged)
  Q_PROPERTY(QString snapshots_kind_pre_import READ snapshots_kind_pre_import NOTIFY localeChanged)
  Q_PROPERTY(QString snapshots_kind_pre_migration READ snapshots_kind_pre_migration NOTIFY localeChanged)
  Q_PROPERTY(QString snapshots_kind_pre_purge READ snapshots_kind_pre_purge NOTIFY localeChanged)
  Q_PROPERTY(QString snapshots_kind_pre_restore READ snapshots_kind_pre_restore NOTIFY localeChanged)
  Q_PROPERTY(QString snapshots_subtitle READ snapshots_subtitle NOTIFY localeChanged)
  Q_PROPERTY(QString snapshots_title READ snapshots_title NOTIFY localeChanged)
  Q_PROPERTY(QString trash_empty_all READ trash_empty_all NOTIFY localeChanged)
  Q_PROPERTY(QString trash_empty_subtitle READ trash_empty_subtitle NOTIFY localeChanged)
  Q_PROPERTY(QString trash_empty_title READ trash_empty_title NOTIFY localeChanged)
  Q_PROPERTY(QString trash_legacy_notice READ trash_legacy_notice NOTIFY localeChanged)
  Q_PROPERTY(QString trash_purge_confirm_body READ trash_purge_confirm_body NOTIFY localeChanged)
  Q_PROPERTY(QString trash_purge_confirm_title READ trash_purge_confirm_title NOTIFY localeChanged)
  Q_PROPERTY(QString trash_purge_one READ trash_purge_one NOTIFY localeChanged)
  Q_PROPERTY(QString trash_purged READ trash_purged NOTIFY localeChanged)
  Q_PROPERTY(QString trash_subtitle READ trash_subtitle NOTIFY localeChanged)
  Q_PROPERTY(QString trash_title READ trash_title NOTIFY localeChanged)

 public:
  // If given a parent, the parent deletes this object. Because registerQmlSingleton requires the
  // object to live as long as any engine uses it, such a parent must outlive those engines.
  explicit LocalizedStrings(QObject* parent = nullptr);
  // Virtual through QObject, so it also runs when a parent deletes this object through a QObject
  // pointer.
  ~LocalizedStrings() override;

  // Loads the resolved locale: its texts, and Qt's translations for it.
  void load(const Locale& locale);
  // The same for a locale name such as "de", "pt-BR", "zh_Hant" or "en_US".
  Q_INVOKABLE void load(const QString& localeName);

  // The locale of a name: language, then a four-letter script, then a country;
  // a name ending in a separator has an empty country ("en_" is en with "").
  static Locale localeFromName(const QString& localeName);

  // The message locale.
  QString localeName() const;
  // Inline and const: reading fn costs a pointer load, so a binding may read it on every
  // evaluation. Returning it from a property read gives QML no ownership, because QML takes
  // JavaScript ownership only of objects returned by invokable calls.
  StringFunctions* fn() const { return functions_; }
  // The Qt translation files installed for the current locale.
  QStringList qtTranslationFiles() const { return qtTranslationFiles_; }

  // Each getter is the READ function of the property with the same name. The code moc generates
  // calls it by that name, so renaming one side without the other fails to build. A new text needs
  // both a getter here and a Q_PROPERTY line with NOTIFY localeChanged. Without the NOTIFY, QML
  // warns about a non-notifiable dependency and the binding keeps the first text it read.
  QString annotation_action() const;
  QString annotation_delta_half_month() const;
  QString annotation_delta_same_day() const;
  QString annotation_discard_body() const;
  QString annotation_discard_confirm() const;
  QString annotation_discard_title() const;
  QString annotation_placeholder() const;
  QString annotation_root_deleted() const;
  QString annotation_root_in_trash() const;
  QString annotation_root_in_trash_desc() const;
  QString annotation_write() const;
  // Declared like every other text, so even the app name is read per locale and refreshed on
  // localeChanged.
  QString app_name() const;
  QString backup_auto_daily() const;
  QString backup_auto_daily_desc() const;
  QString backup_backing_up() const;
  QString backup_cloud_title() const;
  QString backup_delete_confirm_body() const;
  QString backup_delete_confirm_title() const;
  QString backup_icloud_unavailable() const;
  QString backup_invalid_corrupt() const;
  QString backup_invalid_empty() const;
  QString backup_invalid_newer() const;
  QString backup_invalid_not_velmor() const;
  QString backup_list_empty() const;
  QString backup_list_title() const;
  QString backup_never() const;
  QString backup_now() const;
  QString backup_open_settings() const;
  QString backup_restore_confirm_body() const;
  QString backup_restore_confirm_title() const;
  QString backup_restore_up_to_date() const;
  QString backup_success() const;
  QString backup_title() const;
  QString capture_clear_tooltip() const;
  QString capture_clipboard_pasted() const;
  QString capture_discard_body() const;
  QString capture_discard_draft() const;
  QString capture_discard_title() const;
  QString capture_draft_restored() const;
  QString capture_keep_draft() const;
  QString capture_pin_tooltip() const;
  QString capture_placeholder() const;
  QString capture_tag_tooltip() const;
  QString capture_voice_listening() const;
  QString capture_voice_tooltip() const;
  QString capture_voice_unavailable() const;
  QString common_back() const;
  QString common_cancel() const;
  QString common_close() const;
  QString common_copied() const;
  QString common_copy() const;
  QString common_delete() const;
  QString common_done() const;
  QString common_edit() const;
  QString common_more() const;
  QString common_restore() const;
  QString common_retry() const;
  QString common_save() const;
  QString common_share() const;
  QString common_skip() const;
  QString common_undo() const;
  // Plain properties with no date parameter. Deciding which day is today or yesterday is left to
  // the caller, and these getters only supply the words.
  QString date_today() const;
  QString date_yesterday() const;
  QString detail_collapse() const;
  QString detail_expand_full() const;
  QString detail_no_related() const;
  QString detail_not_found() const;
  QString detail_on_this_day() const;
  QString detail_related_title() const;
  QString detail_same_tag() const;
  QString detail_title() const;
  QString home_banner_corrupt_body() const;
  QString home_banner_corrupt_title() const;
  QString home_banner_legacy_body() const;
  QString home_banner_legacy_title() const;
  QString home_banner_restore_action() const;
  QString home_collapse() const;
  QString home_empty_subtitle() const;
  QString home_empty_title() const;
  QString home_expand() const;
  QString home_fab_tooltip() const;
  QString home_insights_tooltip() const;
  QString home_moved_to_trash() const;
  QString home_past_today() const;
  QString home_pin() const;
  QString home_pinned() const;
  QString home_pull_search() const;
  QString home_release_search() const;
  QString home_restored_from_trash() const;
  QString home_settings_tooltip() const;
  QString home_share_card() const;
  QString home_unpin() const;
  QString insights_active_days() const;
  QString insights_day_empty() const;
  QString insights_heatmap_less() const;
  QString insights_heatmap_more() const;
  QString insights_heatmap_share() const;
  QString insights_heatmap_subtitle() const;
  QString insights_heatmap_title() const;
  QString insights_longest_streak() const;
  QString insights_on_this_day_empty() const;
  QString insights_on_this_day_title() const;
  QString insights_random_empty() const;
  QString insights_random_shuffle() const;
  QString insights_random_title() const;
  QString insights_this_month() const;
  QString insights_title() const;
  QString insights_top_tags_empty() const;
  QString insights_top_tags_title() const;
  QString insights_total_dots() const;
  QString insights_year_review_subtitle() const;
  QString io_export_empty() const;
  QString io_export_json_desc() const;
  QString io_export_json_title() const;
  QString io_export_md_desc() const;
  QString io_export_md_title() const;
  QString io_export_section() const;
  QString io_import_button() const;
  QString io_import_invalid() const;
  QString io_import_section() const;
  QString io_import_tolvane_desc() const;
  QString io_import_tolvane_title() const;
  QString io_title() const;
  // The onboarding texts are numbered separate properties. Adding a page means adding a matching
  // title and body pair, each with a Q_PROPERTY line and a getter.
  QString onboarding_body_1() const;
  QString onboarding_body_2() const;
  QString onboarding_body_3() const;
  QString onboarding_cta_start() const;
  QString onboarding_title_1() const;
  QString onboarding_title_2() const;
  QString onboarding_title_3() const;
  QString paste_guide_allow() const;
  QString paste_guide_ask() const;
  QString paste_guide_body() const;
  QString paste_guide_deny() const;
  QString paste_guide_info_label() const;
  QString paste_guide_note() const;
  QString paste_guide_open() const;
  QString paste_guide_path() const;
  QString paste_guide_row() const;
  QString paste_guide_title() const;
  QString search_empty_subtitle() const;
  QString search_empty_title() const;
  QString search_hint() const;
  QString search_popular_tags() const;
  QString settings_auto_paste() const;
  QString settings_auto_paste_desc() const;
  QString settings_backup_restore() const;
  QString settings_feedback() const;
  QString settings_former_me() const;
  QString settings_former_me_desc() const;
  QString settings_import_export() const;
  QString settings_local_snapshots() const;
  QString settings_open_create() const;
  QString settings_open_create_desc() const;
  QString settings_privacy() const;
  QString settings_rate() const;
  QString settings_section_about() const;
  QString settings_section_capture() const;
  QString settings_section_data() const;
  QString settings_section_revisit() const;
  QString settings_terms() const;
  QString settings_title() const;
  QString settings_trash() const;
  QString settings_version() const;
  QString share_heatmap_card_subtitle() const;
  QString share_open_settings() const;
  QString share_option_annotations() const;
  QString share_option_date() const;
  QString share_option_tags() const;
  QString share_option_watermark() const;
  QString share_permission_body() const;
  QString share_permission_title() const;
  QString share_save_failed() const;
  QString share_save_gallery() const;
  QString share_saved_to_gallery() const;
  QString share_saving() const;
  QString share_system_share() const;
  QString share_template_blue() const;
  QString share_template_brand() const;
  QString share_template_dark() const;
  QString share_template_grey() const;
  QString share_template_white() const;
  QString share_theme_dark() const;
  QString share_theme_light() const;
  QString share_title() const;
  QString share_year_busiest_month() const;
  QString share_year_card_title() const;
  QString snapshots_empty() const;
  // There is one property per snapshot kind and no getter takes a kind value. Mapping a kind to
  // its text therefore happens in the code that reads these properties.
  QString snapshots_kind_corrupt() const;
  QString snapshots_kind_daily() const;
  QString snapshots_kind_pre_import() const;
  QString snapshots_kind_pre_migration() const;
  QString snapshots_kind_pre_purge() const;
  QString snapshots_kind_pre_restore() const;
  QString snapshots_subtitle() const;
  QString snapshots_title() const;
  // The trash texts follow the same pattern as the rest: one getter per property, all notified by
  // the single localeChanged signal.
  QString trash_empty_all() const;
  QString trash_empty_subtitle() const;
  QString trash_empty_title() const;
  QString trash_legacy_notice() const;
  QString trash_purge_confirm_body() const;
  QString trash_purge_confirm_title() const;
  QString trash_purge_one() const;
  QString trash_purged() const;
  QString trash_subtitle() const;
  QString trash_title() const;

 signals:
  // The NOTIFY signal of every property, including fn and localeName. One emission marks every
  // binding on S as stale. The signal carries no argument saying which text differs, so all bound
  // texts are read again.
  void localeChanged();

 private:
  // The object that fn() hands out. The getter only reads this member, so QML keeps receiving the
  // same pointer until the member is reassigned.
  StringFunctions* functions_;
  QString loadedName_;
  // Returned by value from qtTranslationFiles(). QStringList is implicitly shared, so the copy
  // shares its data until one side modifies it.
  QStringList qtTranslationFiles_;
};

// Makes `strings` the singleton S of Velmor.L10n for every engine that first
// reads S from now on. The caller keeps `strings` alive as long as any engine
// uses it.
void registerQmlSingleton(LocalizedStrings* strings);

// S in QML: the instance given to registerQmlSingleton. Every engine gets the
// same object, which stays the caller's. (Qt 6.4 calls create() only on a
// foreign wrapper.)
struct LocalizedStringsQml {
  // Q_GADGET rather than Q_OBJECT: the struct needs only static metadata and its static create,
  // not a QObject base. QML_FOREIGN moves the QML registration onto LocalizedStrings, whose own
  // declaration has no QML macros. QML_NAMED_ELEMENT(S) gives the name imported from Velmor.L10n.
  // QML_SINGLETON makes the engine obtain the instance through create instead of constructing one.
  Q_GADGET
  QML_FOREIGN(velmor::LocalizedStrings)
  QML_NAMED_ELEMENT(S)
  QML_SINGLETON

 public:
  // The signature QML_SINGLETON looks for on a foreign type. Both engine parameters are unnamed,
  // so the result cannot depend on which engine asks. An engine creates a singleton once, when S
  // is first needed in that engine, and reuses that instance afterwards.
  static LocalizedStrings* create(QQmlEngine*, QJSEngine*);
};

}  // namespace velmor
