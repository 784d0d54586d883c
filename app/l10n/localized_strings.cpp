/*
 * Exposes the texts of S to QML. LocalizedStrings offers getters for the plain texts and owns a
 * StringFunctions child that offers the texts taking arguments, plus a lookup by key. Every getter
 * goes through read, which makes a fresh S, converts the UTF-8 result to QString, and turns any
 * exception into a debug line and an empty text. load switches the process-wide message locale
 * through S::load; only when the resulting locale name changes does it install the matching Qt
 * translations and emit localeChanged. The QML singleton hands out the one instance passed to
 * registerQmlSingleton, which has to be registered before QML first asks for it.
 */
#include "l10n/localized_strings.h"

#include <QJSEngine>
#include <QPointer>
#include <QQmlEngine>

#include <QtQml/qqml.h>
#include <QCoreApplication>
#include <QDebug>
#include <exception>
#include <string>
#include <string_view>

#include "l10n/intl/messages_all.h"
#include "log/log.h"
#include "l10n/qt_translations.h"

namespace velmor {
namespace {

// A string_view need not end in a null byte, so the length is passed explicitly; QString::fromUtf8
// copies the bytes, so the QString never views S's data.
QString toQString(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Reads one text. No exception may reach the QML engine: a failure prints a
// debug line and shows an empty text.
template <typename Read>
QString read(Read&& readText) {
  // The conversion to QString happens inside the try as well, so a throw while building the result
  // is also caught. Both string_view and std::string results reach toQString here.
  try {
    // A default S works for every read because S holds nothing; the text depends only on the
    // message locale at this moment.
    return toQString(readText(S{}));
  } catch (const std::exception& e) {
    // noquote prints what() without surrounding quotes. The caller then receives the empty text
    // below, not the English fallback that S members carry.
    qCDebug(velmor::log::category("L10n")).noquote() << "reading a text failed:" << e.what();
  } catch (...) {
    // Exceptions not derived from std::exception have no message to print, but they must still
    // stop here before reaching the QML engine.
    qCDebug(velmor::log::category("L10n")).noquote() << "reading a text failed";
  }
  // A failed read gives a null QString, which QML shows as an empty string.
  return {};
}

// Accepts only the 52 ASCII letters, so "Hant" passes while "419" or "Hänt" fails. An empty part
// passes, which is why the caller also checks for exactly four characters.
bool isAsciiLetters(const QString& part) {
  for (QChar c : part)
    if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) return false;
  return true;
}

}  // namespace

StringFunctions::StringFunctions(QObject* parent) : QObject(parent) {}

// QML hands over untyped values; each becomes a MessageArg, numbers as integers and everything
// else as text, before S::text formats the message named by key.
QString StringFunctions::text(const QString& key, const QVariantList& args) const {
  // Texts are kept here while the message views them.
  std::vector<std::string> texts;
  // This reserve is what keeps the views valid: at most args.size() strings are added, so
  // emplace_back never reallocates and never moves a string that an earlier MessageArg already
  // views.
  texts.reserve(size_t(args.size()));
  std::vector<intl::MessageArg> values;
  // At most one value per argument, so this vector never grows past its reservation either.
  values.reserve(size_t(args.size()));
  for (const QVariant& arg : args) {
    // The type id selects the form of the argument; any type not listed below, such as a bool, a
    // date or a string, goes in as its toString text.
    switch (arg.typeId()) {
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::LongLong:
      case QMetaType::ULongLong:
      // Only the integer form of a Double reaches the message, so a fractional value loses its
      // fraction.
      case QMetaType::Double:  // numbers from QML
        values.emplace_back(arg.toLongLong());
        break;
      default:
        // emplace_back returns a reference to the stored string, so the MessageArg views the copy
        // kept in texts rather than a temporary that dies at the end of this statement.
        values.emplace_back(texts.emplace_back(arg.toString().toStdString()));
        break;
    }
  }
  // An unknown key or arguments that do not fit make S::text throw std::invalid_argument; read
  // then logs the failure and returns an empty text.
  const std::string keyUtf8 = key.toStdString();
  // The S that read passes in goes unused because text is static; values and keyUtf8 are captured
  // by reference and outlive the call.
  return read([&](const S&) { return S::text(keyUtf8, values); });
}

// The number is forwarded unchanged; how it is worded, and any plural form, is left to S.
QString StringFunctions::annotation_delta_days(qint64 days) const {
  return read([&](const S& s) { return s.annotation_delta_days(days); });
}
QString StringFunctions::annotation_delta_months(qint64 months) const {
  return read([&](const S& s) { return s.annotation_delta_months(months); });
}
QString StringFunctions::annotation_delta_weeks(qint64 weeks) const {
  return read([&](const S& s) { return s.annotation_delta_weeks(weeks); });
}
QString StringFunctions::annotation_delta_years(qint64 years) const {
  return read([&](const S& s) { return s.annotation_delta_years(years); });
}
// The UTF-8 copies are made inside the lambda, so they live until S has finished with the views,
// and a throw while copying is caught by read like any other failure.
QString StringFunctions::annotation_delta_years_months(const QString& yearsText, const QString& monthsText) const {
  return read([&](const S& s) {
    const std::string yearsTextUtf8 = yearsText.toStdString();
    const std::string monthsTextUtf8 = monthsText.toStdString();
    return s.annotation_delta_years_months(yearsTextUtf8, monthsTextUtf8);
  });
}
QString StringFunctions::annotation_quote_prefix(const QString& snippet) const {
  return read([&](const S& s) {
    const std::string snippetUtf8 = snippet.toStdString();
    return s.annotation_quote_prefix(snippetUtf8);
  });
}
QString StringFunctions::annotation_section_title(qint64 count) const {
  return read([&](const S& s) { return s.annotation_section_title(count); });
}
QString StringFunctions::annotation_unit_months(qint64 months) const {
  return read([&](const S& s) { return s.annotation_unit_months(months); });
}
QString StringFunctions::annotation_unit_years(qint64 years) const {
  return read([&](const S& s) { return s.annotation_unit_years(years); });
}
// The error text is inserted exactly as given; nothing here translates or shortens it.
QString StringFunctions::backup_failed(const QString& error) const {
  return read([&](const S& s) {
    const std::string errorUtf8 = error.toStdString();
    return s.backup_failed(errorUtf8);
  });
}
QString StringFunctions::backup_last_at(const QString& dateTime) const {
  return read([&](const S& s) {
    const std::string dateTimeUtf8 = dateTime.toStdString();
    return s.backup_last_at(dateTimeUtf8);
  });
}
// The two counts keep their order: inserted first, updated second, as S expects them.
QString StringFunctions::backup_restore_result(qint64 inserted, qint64 updated) const {
  return read([&](const S& s) { return s.backup_restore_result(inserted, updated); });
}
QString StringFunctions::capture_tag_create(const QString& tag) const {
  return read([&](const S& s) {
    const std::string tagUtf8 = tag.toStdString();
    return s.capture_tag_create(tagUtf8);
  });
}
QString StringFunctions::detail_updated(const QString& dateTime) const {
  return read([&](const S& s) {
    const std::string dateTimeUtf8 = dateTime.toStdString();
    return s.detail_updated(dateTimeUtf8);
  });
}
QString StringFunctions::home_former_me_years(qint64 years) const {
  return read([&](const S& s) { return s.home_former_me_years(years); });
}
QString StringFunctions::insights_day_dots_count(qint64 count) const {
  return read([&](const S& s) { return s.insights_day_dots_count(count); });
}
QString StringFunctions::insights_streak_days(qint64 days) const {
  return read([&](const S& s) { return s.insights_streak_days(days); });
}
QString StringFunctions::insights_year_review_empty(qint64 year) const {
  return read([&](const S& s) { return s.insights_year_review_empty(year); });
}
// The year goes in as a number, but the count as text the caller has already formatted, so its
// digits appear exactly as passed.
QString StringFunctions::insights_year_review_title(qint64 year, const QString& count) const {
  return read([&](const S& s) {
    const std::string countUtf8 = count.toStdString();
    return s.insights_year_review_title(year, countUtf8);
  });
}
QString StringFunctions::io_import_result(qint64 imported, qint64 skipped) const {
  return read([&](const S& s) { return s.io_import_result(imported, skipped); });
}
QString StringFunctions::search_results_count(qint64 count) const {
  return read([&](const S& s) { return s.search_results_count(count); });
}
QString StringFunctions::share_heatmap_card_title(qint64 year) const {
  return read([&](const S& s) { return s.share_heatmap_card_title(year); });
}

// functions_ is created once and parented to this object, so Qt deletes it together with
// LocalizedStrings.
LocalizedStrings::LocalizedStrings(QObject* parent) : QObject(parent), functions_(new StringFunctions(this)) {}

// Removes the Qt translations that load installed, so they do not outlive the object that put them
// in place.
LocalizedStrings::~LocalizedStrings() { removeQtTranslations(); }

// Hyphens and underscores both separate parts. For example, "zh-Hant-TW" gives zh, Hant and TW;
// "pt_BR" gives pt with no script and the country BR; "en_" gives en with a present but empty
// country; an empty name gives an empty language. Parts after the country are ignored.
Locale LocalizedStrings::localeFromName(const QString& localeName) {
  Locale locale;
  // The copy is needed because QString::replace changes the string it is called on.
  QString name = localeName;
  const QStringList parts = name.replace(u'-', u'_').split(u'_');
  locale.languageCode = parts.value(0).toStdString();
  qsizetype next = 1;
  // A second part is taken as a script only when it is four ASCII letters; otherwise it is read as
  // the country, so "sr_RS" keeps RS as its country.
  if (next < parts.size() && parts[next].size() == 4 && isAsciiLetters(parts[next]))
    locale.scriptCode = parts[next++].toStdString();
  if (next < parts.size()) locale.countryCode = parts[next].toStdString();
  return locale;
}

// S::load sets the process-wide message locale. Qt translations and localeChanged follow only the
// locale name that actually results from that call.
void LocalizedStrings::load(const Locale& locale) {
  try {
    S::load(locale);
  } catch (const std::exception& e) {
    qCDebug(velmor::log::category("L10n")).noquote() << "load failed:" << e.what();
    // On failure, loadedName_, the installed Qt translations and listeners are left exactly as
    // they were.
    return;
  }
  // The name is read back from the message locale rather than taken from the argument, so "pt-BR"
  // and "pt_BR" both yield the same name and count as the same locale.
  const QString name = localeName();
  // Loading the locale that is already current does nothing more: no translations are reinstalled
  // and no signal is sent.
  if (name == loadedName_) return;
  loadedName_ = name;
  // Qt translations are installed before the signal, so handlers of localeChanged already see
  // them.
  qtTranslationFiles_ = installQtTranslations(name);
  emit localeChanged();
}

// The name goes through localeFromName first, so this overload accepts both "zh-Hant" and
// "zh_Hant".
void LocalizedStrings::load(const QString& localeName) { load(localeFromName(localeName)); }

// This reads the process-wide message locale on each call, not loadedName_, so it also reflects a
// locale set by a direct S::load.
QString LocalizedStrings::localeName() const { return QString::fromStdString(intl::defaultLocale()); }

// Getters without arguments capture nothing. The string_view S returns is copied into a QString by
// read, and every call looks the key up again, so the text follows the message locale at the
// moment of the call.
QString LocalizedStrings::annotation_action() const {
  return read([](const S& s) { return s.annotation_action(); });
}
QString LocalizedStrings::annotation_delta_half_month() const {
  return read([](const S& s) { return s.annotation_delta_half_month(); });
}
QString LocalizedStrings::annotation_delta_same_day() const {
  return read([](const S& s) { return s.annotation_delta_same_day(); });
}
QString LocalizedStrings::annotation_discard_body() const {
  return read([](const S& s) { return s.annotation_discard_body(); });
}
QString LocalizedStrings::annotation_discard_confirm() const {
  return read([](const S& s) { return s.annotation_discard_confirm(); });
}
QString LocalizedStrings::annotation_discard_title() const {
  return read([](const S& s) { return s.annotation_discard_title(); });
}
QString LocalizedStrings::annotation_placeholder() const {
  return read([](const S& s) { return s.annotation_placeholder(); });
}
QString LocalizedStrings::annotation_root_deleted() const {
  return read([](const S& s) { return s.annotation_root_deleted(); });
}
QString LocalizedStrings::annotation_root_in_trash() const {
  return read([](const S& s) { return s.annotation_root_in_trash(); });
}
QString LocalizedStrings::annotation_root_in_trash_desc() const {
  return read([](const S& s) { return s.annotation_root_in_trash_desc(); });
}
QString LocalizedStrings::annotation_write() const {
  return read([](const S& s) { return s.annotation_write(); });
}
QString LocalizedStrings::app_name() const {
  return read([](const S& s) { return s.app_name(); });
}
QString LocalizedStrings::backup_auto_daily() const {
  return read([](const S& s) { return s.backup_auto_daily(); });
}
QString LocalizedStrings::backup_auto_daily_desc() const {
  return read([](const S& s) { return s.backup_auto_daily_desc(); });
}
QString LocalizedStrings::backup_backing_up() const {
  return read([](const S& s) { return s.backup_backing_up(); });
}
// Unlike most plain getters, S returns an owned std::string here; read converts it before that
// temporary is destroyed.
QString LocalizedStrings::backup_cloud_title() const {
  return read([](const S& s) { return s.backup_cloud_title(); });
}
// Same as backup_cloud_title: the std::string from S lives only until read has converted it.
QString LocalizedStrings::backup_delete_confirm_body() const {
  return read([](const S& s) { return s.backup_delete_confirm_body(); });
}
QString LocalizedStrings::backup_delete_confirm_title() const {
  return read([](const S& s) { return s.backup_delete_confirm_title(); });
}
QString LocalizedStrings::backup_icloud_unavailable() const {
  return read([](const S& s) { return s.backup_icloud_unavailable(); });
}
QString LocalizedStrings::backup_invalid_corrupt() const {
  return read([](const S& s) { return s.backup_invalid_corrupt(); });
}
QString LocalizedStrings::backup_invalid_empty() const {
  return read([](const S& s) { return s.backup_invalid_empty(); });
}
QString LocalizedStrings::backup_invalid_newer() const {
  return read([](const S& s) { return s.backup_invalid_newer(); });
}
QString LocalizedStrings::backup_invalid_not_velmor() const {
  return read([](const S& s) { return s.backup_invalid_not_velmor(); });
}
// This one is also a formatted std::string rather than a view of stored data.
QString LocalizedStrings::backup_list_empty() const {
  return read([](const S& s) { return s.backup_list_empty(); });
}
QString LocalizedStrings::backup_list_title() const {
  return read([](const S& s) { return s.backup_list_title(); });
}
QString LocalizedStrings::backup_never() const {
  return read([](const S& s) { return s.backup_never(); });
}
QString LocalizedStrings::backup_now() const {
  return read([](const S& s) { return s.backup_now(); });
}
QString LocalizedStrings::backup_open_settings() const {
  return read([](const S& s) { return s.backup_open_settings(); });
}
QString LocalizedStrings::backup_restore_confirm_body() const {
  return read([](const S& s) { return s.backup_restore_confirm_body(); });
}
QString LocalizedStrings::backup_restore_confirm_title() const {
  return read([](const S& s) { return s.backup_restore_confirm_title(); });
}
QString LocalizedStrings::backup_restore_up_to_date() const {
  return read([](const S& s) { return s.backup_restore_up_to_date(); });
}
// This one is also a formatted std::string that read converts before it goes away.
QString LocalizedStrings::backup_success() const {
  return read([](const S& s) { return s.backup_success(); });
}
QString LocalizedStrings::backup_title() const {
  return read([](const S& s) { return s.backup_title(); });
}
QString LocalizedStrings::capture_clear_tooltip() const {
  return read([](const S& s) { return s.capture_clear_tooltip(); });
}
QString LocalizedStrings::capture_clipboard_pasted() const {
  return read([](const S& s) { return s.capture_clipboard_pasted(); });
}
QString LocalizedStrings::capture_discard_body() const {
  return read([](const S& s) { return s.capture_discard_body(); });
}
QString LocalizedStrings::capture_discard_draft() const {
  return read([](const S& s) { return s.capture_discard_draft(); });
}
QString LocalizedStrings::capture_discard_title() const {
  return read([](const S& s) { return s.capture_discard_title(); });
}
QString LocalizedStrings::capture_draft_restored() const {
  return read([](const S& s) { return s.capture_draft_restored(); });
}
QString LocalizedStrings::capture_keep_draft() const {
  return read([](const S& s) { return s.capture_keep_draft(); });
}
QString LocalizedStrings::capture_pin_tooltip() const {
  return read([](const S& s) { return s.capture_pin_tooltip(); });
}
QString LocalizedStrings::capture_placeholder() const {
  return read([](const S& s) { return s.capture_placeholder(); });
}
QString LocalizedStrings::capture_tag_tooltip() const {
  return read([](const S& s) { return s.capture_tag_tooltip(); });
}
QString LocalizedStrings::capture_voice_listening() const {
  return read([](const S& s) { return s.capture_voice_listening(); });
}
QString LocalizedStrings::capture_voice_tooltip() const {
  return read([](const S& s) { return s.capture_voice_tooltip(); });
}
QString LocalizedStrings::capture_voice_unavailable() const {
  return read([](const S& s) { return s.capture_voice_unavailable(); });
}
QString LocalizedStrings::common_back() const {
  return read([](const S& s) { return s.common_back(); });
}
QString LocalizedStrings::common_cancel() const {
  return read([](const S& s) { return s.common_cancel(); });
}
QString LocalizedStrings::common_close() const {
  return read([](const S& s) { return s.common_close(); });
}
QString LocalizedStrings::common_copied() const {
  return read([](const S& s) { return s.common_copied(); });
}
QString LocalizedStrings::common_copy() const {
  return read([](const S& s) { return s.common_copy(); });
}
QString LocalizedStrings::common_delete() const {
  return read([](const S& s) { return s.common_delete(); });
}
QString LocalizedStrings::common_done() const {
  return read([](const S& s) { return s.common_done(); });
}
QString LocalizedStrings::common_edit() const {
  return read([](const S& s) { return s.common_edit(); });
}
QString LocalizedStrings::common_more() const {
  return read([](const S& s) { return s.common_more(); });
}
QString LocalizedStrings::common_restore() const {
  return read([](const S& s) { return s.common_restore(); });
}
QString LocalizedStrings::common_retry() const {
  return read([](const S& s) { return s.common_retry(); });
}
QString LocalizedStrings::common_save() const {
  return read([](const S& s) { return s.common_save(); });
}
QString LocalizedStrings::common_share() const {
  return read([](const S& s) { return s.common_share(); });
}
QString LocalizedStrings::common_skip() const {
  return read([](const S& s) { return s.common_skip(); });
}
QString LocalizedStrings::common_undo() const {
  return read([](const S& s) { return s.common_undo(); });
}
QString LocalizedStrings::date_today() const {
  return read([](const S& s) { return s.date_today(); });
}
QString LocalizedStrings::date_yesterday() const {
  return read([](const S& s) { return s.date_yesterday(); });
}
QString LocalizedStrings::detail_collapse() const {
  return read([](const S& s) { return s.detail_collapse(); });
}
QString LocalizedStrings::detail_expand_full() const {
  return read([](const S& s) { return s.detail_expand_full(); });
}
QString LocalizedStrings::detail_no_related() const {
  return read([](const S& s) { return s.detail_no_related(); });
}
QString LocalizedStrings::detail_not_found() const {
  return read([](const S& s) { return s.detail_not_found(); });
}
QString LocalizedStrings::detail_on_this_day() const {
  return read([](const S& s) { return s.detail_on_this_day(); });
}
QString LocalizedStrings::detail_related_title() const {
  return read([](const S& s) { return s.detail_related_title(); });
}
QString LocalizedStrings::detail_same_tag() const {
  return read([](const S& s) { return s.detail_same_tag(); });
}
QString LocalizedStrings::detail_title() const {
  return read([](const S& s) { return s.detail_title(); });
}
QString LocalizedStrings::home_banner_corrupt_body() const {
  return read([](const S& s) { return s.home_banner_corrupt_body(); });
}
QString LocalizedStrings::home_banner_corrupt_title() const {
  return read([](const S& s) { return s.home_banner_corrupt_title(); });
}
QString LocalizedStrings::home_banner_legacy_body() const {
  return read([](const S& s) { return s.home_banner_legacy_body(); });
}
QString LocalizedStrings::home_banner_legacy_title() const {
  return read([](const S& s) { return s.home_banner_legacy_title(); });
}
QString LocalizedStrings::home_banner_restore_action() const {
  return read([](const S& s) { return s.home_banner_restore_action(); });
}
QString LocalizedStrings::home_collapse() const {
  return read([](const S& s) { return s.home_collapse(); });
}
QString LocalizedStrings::home_empty_subtitle() const {
  return read([](const S& s) { return s.home_empty_subtitle(); });
}
QString LocalizedStrings::home_empty_title() const {
  return read([](const S& s) { return s.home_empty_title(); });
}
QString LocalizedStrings::home_expand() const {
  return read([](const S& s) { return s.home_expand(); });
}
QString LocalizedStrings::home_fab_tooltip() const {
  return read([](const S& s) { return s.home_fab_tooltip(); });
}
QString LocalizedStrings::home_insights_tooltip() const {
  return read([](const S& s) { return s.home_insights_tooltip(); });
}
QString LocalizedStrings::home_moved_to_trash() const {
  return read([](const S& s) { return s.home_moved_to_trash(); });
}
QString LocalizedStrings::home_past_today() const {
  return read([](const S& s) { return s.home_past_today(); });
}
QString LocalizedStrings::home_pin() const {
  return read([](const S& s) { return s.home_pin(); });
}
QString LocalizedStrings::home_pinned() const {
  return read([](const S& s) { return s.home_pinned(); });
}
QString LocalizedStrings::home_pull_search() const {
  return read([](const S& s) { return s.home_pull_search(); });
}
QString LocalizedStrings::home_release_search() const {
  return read([](const S& s) { return s.home_release_search(); });
}
QString LocalizedStrings::home_restored_from_trash() const {
  return read([](const S& s) { return s.home_restored_from_trash(); });
}
QString LocalizedStrings::home_settings_tooltip() const {
  return read([](const S& s) { return s.home_settings_tooltip(); });
}
QString LocalizedStrings::home_share_card() const {
  return read([](const S& s) { return s.home_share_card(); });
}
QString LocalizedStrings::home_unpin() const {
  return read([](const S& s) { return s.home_unpin(); });
}
QString LocalizedStrings::insights_active_days() const {
  return read([](const S& s) { return s.insights_active_days(); });
}
QString LocalizedStrings::insights_day_empty() const {
  return read([](const S& s) { return s.insights_day_empty(); });
}
QString LocalizedStrings::insights_heatmap_less() const {
  return read([](const S& s) { return s.insights_heatmap_less(); });
}
QString LocalizedStrings::insights_heatmap_more() const {
  return read([](const S& s) { return s.insights_heatmap_more(); });
}
QString LocalizedStrings::insights_heatmap_share() const {
  return read([](const S& s) { return s.insights_heatmap_share(); });
}
QString LocalizedStrings::insights_heatmap_subtitle() const {
  return read([](const S& s) { return s.insights_heatmap_subtitle(); });
}
QString LocalizedStrings::insights_heatmap_title() const {
  return read([](const S& s) { return s.insights_heatmap_title(); });
}
QString LocalizedStrings::insights_longest_streak() const {
  return read([](const S& s) { return s.insights_longest_streak(); });
}
QString LocalizedStrings::insights_on_this_day_empty() const {
  return read([](const S& s) { return s.insights_on_this_day_empty(); });
}
QString LocalizedStrings::insights_on_this_day_title() const {
  return read([](const S& s) { return s.insights_on_this_day_title(); });
}
QString LocalizedStrings::insights_random_empty() const {
  return read([](const S& s) { return s.insights_random_empty(); });
}
QString LocalizedStrings::insights_random_shuffle() const {
  return read([](const S& s) { return s.insights_random_shuffle(); });
}
QString LocalizedStrings::insights_random_title() const {
  return read([](const S& s) { return s.insights_random_title(); });
}
QString LocalizedStrings::insights_this_month() const {
  return read([](const S& s) { return s.insights_this_month(); });
}
QString LocalizedStrings::insights_title() const {
  return read([](const S& s) { return s.insights_title(); });
}
QString LocalizedStrings::insights_top_tags_empty() const {
  return read([](const S& s) { return s.insights_top_tags_empty(); });
}
QString LocalizedStrings::insights_top_tags_title() const {
  return read([](const S& s) { return s.insights_top_tags_title(); });
}
QString LocalizedStrings::insights_total_dots() const {
  return read([](const S& s) { return s.insights_total_dots(); });
}
QString LocalizedStrings::insights_year_review_subtitle() const {
  return read([](const S& s) { return s.insights_year_review_subtitle(); });
}
QString LocalizedStrings::io_export_empty() const {
  return read([](const S& s) { return s.io_export_empty(); });
}
QString LocalizedStrings::io_export_json_desc() const {
  return read([](const S& s) { return s.io_export_json_desc(); });
}
QString LocalizedStrings::io_export_json_title() const {
  return read([](const S& s) { return s.io_export_json_title(); });
}
QString LocalizedStrings::io_export_md_desc() const {
  return read([](const S& s) { return s.io_export_md_desc(); });
}
QString LocalizedStrings::io_export_md_title() const {
  return read([](const S& s) { return s.io_export_md_title(); });
}
QString LocalizedStrings::io_export_section() const {
  return read([](const S& s) { return s.io_export_section(); });
}
QString LocalizedStrings::io_import_button() const {
  return read([](const S& s) { return s.io_import_button(); });
}
QString LocalizedStrings::io_import_invalid() const {
  return read([](const S& s) { return s.io_import_invalid(); });
}
QString LocalizedStrings::io_import_section() const {
  return read([](const S& s) { return s.io_import_section(); });
}
QString LocalizedStrings::io_import_tolvane_desc() const {
  return read([](const S& s) { return s.io_import_tolvane_desc(); });
}
QString LocalizedStrings::io_import_tolvane_title() const {
  return read([](const S& s) { return s.io_import_tolvane_title(); });
}
QString LocalizedStrings::io_title() const {
  return read([](const S& s) { return s.io_title(); });
}
QString LocalizedStrings::onboarding_body_1() const {
  return read([](const S& s) { return s.onboarding_body_1(); });
}
QString LocalizedStrings::onboarding_body_2() const {
  return read([](const S& s) { return s.onboarding_body_2(); });
}
QString LocalizedStrings::onboarding_body_3() const {
  return read([](const S& s) { return s.onboarding_body_3(); });
}
QString LocalizedStrings::onboarding_cta_start() const {
  return read([](const S& s) { return s.onboarding_cta_start(); });
}
QString LocalizedStrings::onboarding_title_1() const {
  return read([](const S& s) { return s.onboarding_title_1(); });
}
QString LocalizedStrings::onboarding_title_2() const {
  return read([](const S& s) { return s.onboarding_title_2(); });
}
QString LocalizedStrings::onboarding_title_3() const {
  return read([](const S& s) { return s.onboarding_title_3(); });
}
QString LocalizedStrings::paste_guide_allow() const {
  return read([](const S& s) { return s.paste_guide_allow(); });
}
QString LocalizedStrings::paste_guide_ask() const {
  return read([](const S& s) { return s.paste_guide_ask(); });
}
QString LocalizedStrings::paste_guide_body() const {
  return read([](const S& s) { return s.paste_guide_body(); });
}
QString LocalizedStrings::paste_guide_deny() const {
  return read([](const S& s) { return s.paste_guide_deny(); });
}
QString LocalizedStrings::paste_guide_info_label() const {
  return read([](const S& s) { return s.paste_guide_info_label(); });
}
QString LocalizedStrings::paste_guide_note() const {
  return read([](const S& s) { return s.paste_guide_note(); });
}
QString LocalizedStrings::paste_guide_open() const {
  return read([](const S& s) { return s.paste_guide_open(); });
}
QString LocalizedStrings::paste_guide_path() const {
  return read([](const S& s) { return s.paste_guide_path(); });
}
QString LocalizedStrings::paste_guide_row() const {
  return read([](const S& s) { return s.paste_guide_row(); });
}
QString LocalizedStrings::paste_guide_title() const {
  return read([](const S& s) { return s.paste_guide_title(); });
}
QString LocalizedStrings::search_empty_subtitle() const {
  return read([](const S& s) { return s.search_empty_subtitle(); });
}
QString LocalizedStrings::search_empty_title() const {
  return read([](const S& s) { return s.search_empty_title(); });
}
QString LocalizedStrings::search_hint() const {
  return read([](const S& s) { return s.search_hint(); });
}
QString LocalizedStrings::search_popular_tags() const {
  return read([](const S& s) { return s.search_popular_tags(); });
}
QString LocalizedStrings::settings_auto_paste() const {
  return read([](const S& s) { return s.settings_auto_paste(); });
}
QString LocalizedStrings::settings_auto_paste_desc() const {
  return read([](const S& s) { return s.settings_auto_paste_desc(); });
}
QString LocalizedStrings::settings_backup_restore() const {
  return read([](const S& s) { return s.settings_backup_restore(); });
}
QString LocalizedStrings::settings_feedback() const {
  return read([](const S& s) { return s.settings_feedback(); });
}
QString LocalizedStrings::settings_former_me() const {
  return read([](const S& s) { return s.settings_former_me(); });
}
QString LocalizedStrings::settings_former_me_desc() const {
  return read([](const S& s) { return s.settings_former_me_desc(); });
}
QString LocalizedStrings::settings_import_export() const {
  return read([](const S& s) { return s.settings_import_export(); });
}
QString LocalizedStrings::settings_local_snapshots() const {
  return read([](const S& s) { return s.settings_local_snapshots(); });
}
QString LocalizedStrings::settings_open_create() const {
  return read([](const S& s) { return s.settings_open_create(); });
}
QString LocalizedStrings::settings_open_create_desc() const {
  return read([](const S& s) { return s.settings_open_create_desc(); });
}
QString LocalizedStrings::settings_privacy() const {
  return read([](const S& s) { return s.settings_privacy(); });
}
QString LocalizedStrings::settings_rate() const {
  return read([](const S& s) { return s.settings_rate(); });
}
QString LocalizedStrings::settings_section_about() const {
  return read([](const S& s) { return s.settings_section_about(); });
}
QString LocalizedStrings::settings_section_capture() const {
  return read([](const S& s) { return s.settings_section_capture(); });
}
QString LocalizedStrings::settings_section_data() const {
  return read([](const S& s) { return s.settings_section_data(); });
}
QString LocalizedStrings::settings_section_revisit() const {
  return read([](const S& s) { return s.settings_section_revisit(); });
}
QString LocalizedStrings::settings_terms() const {
  return read([](const S& s) { return s.settings_terms(); });
}
QString LocalizedStrings::settings_title() const {
  return read([](const S& s) { return s.settings_title(); });
}
QString LocalizedStrings::settings_trash() const {
  return read([](const S& s) { return s.settings_trash(); });
}
QString LocalizedStrings::settings_version() const {
  return read([](const S& s) { return s.settings_version(); });
}
QString LocalizedStrings::share_heatmap_card_subtitle() const {
  return read([](const S& s) { return s.share_heatmap_card_subtitle(); });
}
QString LocalizedStrings::share_open_settings() const {
  return read([](const S& s) { return s.share_open_settings(); });
}
QString LocalizedStrings::share_option_annotations() const {
  return read([](const S& s) { return s.share_option_annotations(); });
}
QString LocalizedStrings::share_option_date() const {
  return read([](const S& s) { return s.share_option_date(); });
}
QString LocalizedStrings::share_option_tags() const {
  return read([](const S& s) { return s.share_option_tags(); });
}
QString LocalizedStrings::share_option_watermark() const {
  return read([](const S& s) { return s.share_option_watermark(); });
}
QString LocalizedStrings::share_permission_body() const {
  return read([](const S& s) { return s.share_permission_body(); });
}
QString LocalizedStrings::share_permission_title() const {
  return read([](const S& s) { return s.share_permission_title(); });
}
QString LocalizedStrings::share_save_failed() const {
  return read([](const S& s) { return s.share_save_failed(); });
}
QString LocalizedStrings::share_save_gallery() const {
  return read([](const S& s) { return s.share_save_gallery(); });
}
QString LocalizedStrings::share_saved_to_gallery() const {
  return read([](const S& s) { return s.share_saved_to_gallery(); });
}
QString LocalizedStrings::share_saving() const {
  return read([](const S& s) { return s.share_saving(); });
}
QString LocalizedStrings::share_system_share() const {
  return read([](const S& s) { return s.share_system_share(); });
}
QString LocalizedStrings::share_template_blue() const {
  return read([](const S& s) { return s.share_template_blue(); });
}
QString LocalizedStrings::share_template_brand() const {
  return read([](const S& s) { return s.share_template_brand(); });
}
QString LocalizedStrings::share_template_dark() const {
  return read([](const S& s) { return s.share_template_dark(); });
}
QString LocalizedStrings::share_template_grey() const {
  return read([](const S& s) { return s.share_template_grey(); });
}
QString LocalizedStrings::share_template_white() const {
  return read([](const S& s) { return s.share_template_white(); });
}
QString LocalizedStrings::share_theme_dark() const {
  return read([](const S& s) { return s.share_theme_dark(); });
}
QString LocalizedStrings::share_theme_light() const {
  return read([](const S& s) { return s.share_theme_light(); });
}
QString LocalizedStrings::share_title() const {
  return read([](const S& s) { return s.share_title(); });
}
QString LocalizedStrings::share_year_busiest_month() const {
  return read([](const S& s) { return s.share_year_busiest_month(); });
}
QString LocalizedStrings::share_year_card_title() const {
  return read([](const S& s) { return s.share_year_card_title(); });
}
QString LocalizedStrings::snapshots_empty() const {
  return read([](const S& s) { return s.snapshots_empty(); });
}
QString LocalizedStrings::snapshots_kind_corrupt() const {
  return read([](const S& s) { return s.snapshots_kind_corrupt(); });
}
QString LocalizedStrings::snapshots_kind_daily() const {
  return read([](const S& s) { return s.snapshots_kind_daily(); });
}
QString LocalizedStrings::snapshots_kind_pre_import() const {
  return read([](const S& s) { return s.snapshots_kind_pre_import(); });
}
QString LocalizedStrings::snapshots_kind_pre_migration() const {
  return read([](const S& s) { return s.snapshots_kind_pre_migration(); });
}
QString LocalizedStrings::snapshots_kind_pre_purge() const {
  return read([](const S& s) { return s.snapshots_kind_pre_purge(); });
}
QString LocalizedStrings::snapshots_kind_pre_restore() const {
  return read([](const S& s) { return s.snapshots_kind_pre_restore(); });
}
QString LocalizedStrings::snapshots_subtitle() const {
  return read([](const S& s) { return s.snapshots_subtitle(); });
}
QString LocalizedStrings::snapshots_title() const {
  return read([](const S& s) { return s.snapshots_title(); });
}
QString LocalizedStrings::trash_empty_all() const {
  return read([](const S& s) { return s.trash_empty_all(); });
}
QString LocalizedStrings::trash_empty_subtitle() const {
  return read([](const S& s) { return s.trash_empty_subtitle(); });
}
QString LocalizedStrings::trash_empty_title() const {
  return read([](const S& s) { return s.trash_empty_title(); });
}
QString LocalizedStrings::trash_legacy_notice() const {
  return read([](const S& s) { return s.trash_legacy_notice(); });
}
QString LocalizedStrings::trash_purge_confirm_body() const {
  return read([](const S& s) { return s.trash_purge_confirm_body(); });
}
QString LocalizedStrings::trash_purge_confirm_title() const {
  return read([](const S& s) { return s.trash_purge_confirm_title(); });
}
QString LocalizedStrings::trash_purge_one() const {
  return read([](const S& s) { return s.trash_purge_one(); });
}
QString LocalizedStrings::trash_purged() const {
  return read([](const S& s) { return s.trash_purged(); });
}
QString LocalizedStrings::trash_subtitle() const {
  return read([](const S& s) { return s.trash_subtitle(); });
}
QString LocalizedStrings::trash_title() const {
  return read([](const S& s) { return s.trash_title(); });
}

namespace {
// The function-local static is initialised on first use; QPointer becomes null when the registered
// LocalizedStrings is destroyed, so a later lookup sees null rather than a dangling pointer.
QPointer<LocalizedStrings>& sharedStrings() {
  static QPointer<LocalizedStrings> shared;
  return shared;
}
}  // namespace

// The pointer does not take ownership, and a second call replaces the first. Registration has to
// happen before the QML engine first creates the singleton.
void registerQmlSingleton(LocalizedStrings* strings) { sharedStrings() = strings; }

// The engine arguments are unused: every engine receives the same registered instance.
LocalizedStrings* LocalizedStringsQml::create(QQmlEngine*, QJSEngine*) {
  LocalizedStrings* strings = sharedStrings().data();
  // With no instance registered, or one already destroyed, the warning is logged and QML gets no
  // object for the singleton.
  if (!strings) {
    qCWarning(velmor::log::category("L10n")) << "S read before registerQmlSingleton";
    return nullptr;
  }
  // An object returned from a singleton create function would otherwise belong to the engine;
  // CppOwnership stops the engine from deleting the instance that C++ code owns.
  QJSEngine::setObjectOwnership(strings, QJSEngine::CppOwnership);
  return strings;
}

}  // namespace velmor
