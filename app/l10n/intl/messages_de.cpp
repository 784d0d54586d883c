/*
 * Holds the German texts for the 267 message keys as a compile-time table and makes it reachable
 * only through messages(). The functions m0 to m36, with the same gaps as English (no 19, no 28 to
 * 31), hold the texts that take arguments. Each has the same number, argument names and argument
 * kinds as its English counterpart. Each table entry either points at one of these functions or
 * holds a plain text. Two static_asserts check the entry count and the key order while compiling.
 * messages() wraps the table in a MessageLookup under the name "de"; everything else here has
 * internal linkage.
 */
#include "l10n/intl/messages_de.h"

#include <iterator>

namespace velmor::intl::messages_de {
namespace {
// The message functions, numbered as in every catalogue (see messages_en.h).
constexpr MessageFunction m0 =
    plural(0, intArg("days"), {.one = "1 Tag später", .other = "{days} Tage später"});  // annotation_delta_days
// The first argument is the function's own number, 1 here, and it is the same number the English
// m1 carries, with the same argument name "months" and kind. The one form writes the digit itself
// rather than {months}, so it reads right only when it is chosen for a count of 1. With months = 5
// the other form gives "5 Monate später".
constexpr MessageFunction m1 = plural(
    1, intArg("months"), {.one = "1 Monat später", .other = "{months} Monate später"});  // annotation_delta_months
// With weeks = 3 the other form gives "3 Wochen später". The table's annotation_delta_half_month
// entry is a plain text with the count written in, "2 Wochen später"; it does not go through this
// function.
constexpr MessageFunction m2 =
    plural(2, intArg("weeks"), {.one = "1 Woche später", .other = "{weeks} Wochen später"});  // annotation_delta_weeks
// With years = 2 the other form gives "2 Jahre später". As in every plural here, the one form
// never names its argument, so its text is the same for whatever count selects it.
constexpr MessageFunction m3 =
    plural(3, intArg("years"), {.one = "1 Jahr später", .other = "{years} Jahre später"});  // annotation_delta_years
// Both parts come in as text, in the same order as in English. German joins them with "und" where
// English uses only a space. yearsText "1 Jahr" and monthsText "2 Monate" therefore give "1 Jahr
// und 2 Monate später".
constexpr MessageFunction m4 = withArgs(4, {textArg("yearsText"), textArg("monthsText")},
                                        "{yearsText} und {monthsText} später");  // annotation_delta_years_months
// The snippet follows the label and a middle dot: snippet "Heute" gives "Anmerkung · Heute".
constexpr MessageFunction m5 = withArgs(5, {textArg("snippet")}, "Anmerkung · {snippet}");  // annotation_quote_prefix
// With count = 4 the other form gives "4 Anmerkungen". The one form "1 Anmerkung" drops the plural
// ending, which the other form's placeholder alone could not do.
constexpr MessageFunction m6 =
    plural(6, intArg("count"), {.one = "1 Anmerkung", .other = "{count} Anmerkungen"});  // annotation_section_title
// This and m8 give a bare count and unit without "später", e.g. months = 2 gives "2 Monate". That
// is the shape of text m4 takes as yearsText and monthsText.
constexpr MessageFunction m7 =
    plural(7, intArg("months"), {.one = "1 Monat", .other = "{months} Monate"});  // annotation_unit_months
// With years = 3 the other form gives "3 Jahre"; the one form gives "1 Jahr".
constexpr MessageFunction m8 =
    plural(8, intArg("years"), {.one = "1 Jahr", .other = "{years} Jahre"});             // annotation_unit_years
// The hyphen compounds the provider name with the noun: provider "iCloud" gives "iCloud-Backup".
// The English text puts a space there instead.
constexpr MessageFunction m9 = withArgs(9, {textArg("provider")}, "{provider}-Backup");  // backup_cloud_title
// The provider name sits mid-sentence: provider "iCloud" gives "Entfernt nur die Datei in iCloud.
// Deine lokalen Notizen bleiben unberührt."
constexpr MessageFunction m10 = withArgs(
    10, {textArg("provider")},
    "Entfernt nur die Datei in {provider}. Deine lokalen Notizen bleiben unberührt.");  // backup_delete_confirm_body
// The error text follows the colon and a space, so error "Zeitüberschreitung" gives "Backup
// fehlgeschlagen: Zeitüberschreitung".
constexpr MessageFunction m11 = withArgs(11, {textArg("error")}, "Backup fehlgeschlagen: {error}");  // backup_failed
// dateTime is a textArg here and in English. m18 declares its dateTime with valueArg instead, so
// the two date texts take differently declared arguments.
constexpr MessageFunction m12 = withArgs(12, {textArg("dateTime")}, "Letztes Backup: {dateTime}");   // backup_last_at
// Provider "iCloud" gives "Noch keine Backups in iCloud."
constexpr MessageFunction m13 =
    withArgs(13, {textArg("provider")}, "Noch keine Backups in {provider}.");  // backup_list_empty
// Two intArg counts, inserted before updated as in English. With inserted = 3 and updated = 1 this
// gives "3 hinzugefügt, 1 aktualisiert".
constexpr MessageFunction m14 = withArgs(14, {intArg("inserted"), intArg("updated")},
                                         "{inserted} hinzugefügt, {updated} aktualisiert");    // backup_restore_result
// provider is a valueArg here, matching English m15, while every other provider text in this file
// uses textArg.
constexpr MessageFunction m15 = withArgs(15, {valueArg("provider")}, "{provider} verbinden");  // backup_sign_in
// Provider "iCloud" gives "In iCloud gesichert".
constexpr MessageFunction m16 = withArgs(16, {textArg("provider")}, "In {provider} gesichert");  // backup_success
// The "#" is literal text in front of the placeholder. Tag "arbeit" gives "+ Neu: #arbeit", and a
// tag handed in as "#arbeit" would show two of them.
constexpr MessageFunction m17 = withArgs(17, {textArg("tag")}, "+ Neu: #{tag}");                 // capture_tag_create
// dateTime is a valueArg, as in English m18. The next function is m20 because 19 is skipped in
// both catalogues.
constexpr MessageFunction m18 = withArgs(18, {valueArg("dateTime")}, "Erstellt {dateTime}");     // detail_created
// Numbered 20 to match the English m20 across the gap at 19. Its dateTime is a textArg.
constexpr MessageFunction m20 = withArgs(20, {textArg("dateTime")}, "Geändert {dateTime}");      // detail_updated
// count is a valueArg here and in English m21, unlike the intArg count of m23 and m36.
constexpr MessageFunction m21 = withArgs(21, {valueArg("count")}, "{count} Punkte");             // home_dots_count
// German puts "Heute vor" first and needs the dative plural, so years = 3 gives "Heute vor 3
// Jahren". The one form is "Heute vor 1 Jahr", without the ending.
constexpr MessageFunction m22 = plural(
    22, intArg("years"), {.one = "Heute vor 1 Jahr", .other = "Heute vor {years} Jahren"});  // home_former_me_years
// A withArgs text rather than a plural, as the English m23 is, so every count uses this one text:
// count = 7 gives "7 Notizen".
constexpr MessageFunction m23 = withArgs(23, {intArg("count")}, "{count} Notizen");          // insights_day_dots_count
// The unit is the abbreviation "T." after a space: days = 12 gives "12 T.".
constexpr MessageFunction m24 = withArgs(24, {intArg("days")}, "{days} T.");                 // insights_streak_days
// year is an intArg and is the only argument; it is placed into the middle of the sentence.
constexpr MessageFunction m25 =
    withArgs(25, {intArg("year")},
             "Schreib deinen ersten Punkt in {year} für deinen Jahresrückblick.");  // insights_year_review_empty
// year is an intArg and count a textArg, as in English m26. Both placeholders sit around a middle
// dot: year text first, then count followed by "Punkte".
constexpr MessageFunction m26 =
    withArgs(26, {intArg("year"), textArg("count")}, "Dein {year} · {count} Punkte");  // insights_year_review_title
// imported = 10 and skipped = 2 give "10 importiert (2 Duplikate übersprungen)". The argument
// order matches English m27.
constexpr MessageFunction m27 =
    withArgs(27, {intArg("imported"), intArg("skipped")},
             "{imported} importiert ({skipped} Duplikate übersprungen)");            // io_import_result
// m28 to m31 are skipped here as in English, so m32 follows m27 directly. count = 5 gives "5
// Treffer".
constexpr MessageFunction m32 = withArgs(32, {intArg("count")}, "{count} Treffer");  // search_results_count
// year is an intArg here and in English m33.
constexpr MessageFunction m33 = withArgs(33, {intArg("year")}, "Mein {year}");       // share_heatmap_card_title
// The upper case is written into the literal. year is a valueArg, matching English m34.
constexpr MessageFunction m34 = withArgs(34, {valueArg("year")}, "DEIN {year}");     // share_year_card_badge
// year is a valueArg as in English m35, unlike the intArg year of m25 and m33.
constexpr MessageFunction m35 = withArgs(35, {valueArg("year")}, "Noch keine Punkte in {year}.");  // share_year_no_data
// Same literal as m23, "{count} Notizen", with an intArg count. count = 12 gives "12 Notizen".
constexpr MessageFunction m36 = withArgs(36, {intArg("count")}, "{count} Notizen");                // snapshots_rows

// The entries of all 267 keys, in code-unit order of the keys.
constexpr Message kMessages[] = {
    {"annotation_action", "Ergänzen"},
    {"annotation_delta_days", m0},
    {"annotation_delta_half_month", "2 Wochen später"},
    {"annotation_delta_months", m1},
    {"annotation_delta_same_day", "Am selben Tag"},
    {"annotation_delta_weeks", m2},
    {"annotation_delta_years", m3},
    {"annotation_delta_years_months", m4},
    {"annotation_discard_body", "Deine nicht gesicherte Anmerkung wird verworfen."},
    {"annotation_discard_confirm", "Verwerfen"},
    {"annotation_discard_title", "Anmerkung verwerfen?"},
    {"annotation_editor_title", "Anmerkung"},
    {"annotation_former_me_prompt", "Wie siehst du das heute?"},
    {"annotation_origin_label", "Original"},
    {"annotation_placeholder", "Was denkst du heute darüber?"},
    {"annotation_quote_prefix", m5},
    {"annotation_root_deleted", "Die ursprüngliche Notiz wurde gelöscht"},
    {"annotation_root_in_trash", "Die ursprüngliche Notiz liegt im Papierkorb"},
    {"annotation_root_in_trash_desc", "Stelle sie wieder her, um den ursprünglichen Gedanken zu sehen."},
    {"annotation_saved", "Anmerkung gesichert"},
    {"annotation_section_title", m6},
    {"annotation_unit_months", m7},
    {"annotation_unit_years", m8},
    {"annotation_write", "Anmerkung schreiben"},
    {"app_name", "velmor"},
    {"app_tagline", "Gedanken festhalten, wiederfinden und verbinden."},
    {"backup_auto_daily", "Tägliches Auto-Backup"},
    {"backup_auto_daily_desc", "Sichert einmal täglich automatisch im Hintergrund."},
    {"backup_backing_up", "Wird gesichert…"},
    {"backup_cloud_title", m9},
    {"backup_delete_confirm_body", m10},
    {"backup_delete_confirm_title", "Cloud-Backup löschen?"},
    {"backup_failed", m11},
    {"backup_icloud_unavailable", "iCloud Drive ist aus. Aktiviere iCloud für velmor in den Systemeinstellungen."},
    {"backup_invalid_corrupt",
     "Diese Backup-Datei ist beschädigt und kann nicht gelesen werden. Deine lokalen Notizen blieben unberührt."},
    {"backup_invalid_empty", "Diese Backup-Datei ist leer oder fehlt. Deine lokalen Notizen blieben unberührt."},
    {"backup_invalid_newer",
     "Dieses Backup stammt aus einer neueren velmor-Version. Bitte aktualisiere zuerst die App."},
    {"backup_invalid_not_velmor",
     "Diese Datei ist kein gültiges velmor-Backup. Deine lokalen Notizen blieben unberührt."},
    {"backup_last_at", m12},
    {"backup_list_empty", m13},
    {"backup_list_title", "Cloud-Backups"},
    {"backup_never", "Noch kein Backup"},
    {"backup_now", "Jetzt sichern"},
    {"backup_open_settings", "Einstellungen öffnen"},
    {"backup_restore_confirm_body",
     "Beim Wiederherstellen werden die Einträge dieses Backups mit deinen aktuellen Notizen zusammengeführt. Keine "
     "deiner bestehenden Notizen wird gelöscht."},
    {"backup_restore_confirm_title", "Aus Backup zusammenführen?"},
    {"backup_restore_result", m14},
    {"backup_restore_up_to_date", "Alles ist bereits auf dem neuesten Stand"},
    {"backup_sign_in", m15},
    {"backup_success", m16},
    {"backup_title", "Backup & Wiederherstellen"},
    {"capture_clear_tooltip", "Text löschen"},
    {"capture_clipboard_pasted", "Aus der Zwischenablage eingefügt"},
    {"capture_discard_body", "Möchtest du das als Entwurf fürs nächste Mal behalten?"},
    {"capture_discard_draft", "Verwerfen"},
    {"capture_discard_title", "Nicht gesicherter Gedanke"},
    {"capture_draft_restored", "Entwurf wiederhergestellt"},
    {"capture_keep_draft", "Entwurf behalten"},
    {"capture_pin_tooltip", "Notiz anpinnen"},
    {"capture_placeholder", "Halte einen Gedanken fest… mit #Tags verbinden"},
    {"capture_saved", "Notiz gesichert"},
    {"capture_tag_create", m17},
    {"capture_tag_tooltip", "#Tag einfügen"},
    {"capture_too_large", "Der Text ist zu groß zum Sichern (höchstens 16 MiB)."},
    {"capture_voice_listening", "Ich höre zu… Tippe zum Beenden"},
    {"capture_voice_tooltip", "Spracheingabe"},
    {"capture_voice_unavailable", "Spracherkennung ist auf diesem Gerät nicht verfügbar"},
    {"common_back", "Zurück"},
    {"common_cancel", "Abbrechen"},
    {"common_clear", "Leeren"},
    {"common_close", "Schließen"},
    {"common_confirm", "Bestätigen"},
    {"common_copied", "Kopiert"},
    {"common_copy", "Kopieren"},
    {"common_delete", "Löschen"},
    {"common_done", "Fertig"},
    {"common_edit", "Bearbeiten"},
    {"common_more", "Mehr"},
    {"common_next", "Weiter"},
    {"common_restore", "Wiederherstellen"},
    {"common_retry", "Erneut versuchen"},
    {"common_save", "Sichern"},
    {"common_share", "Teilen"},
    {"common_skip", "Überspringen"},
    {"common_undo", "Rückgängig"},
    {"date_today", "Heute"},
    {"date_yesterday", "Gestern"},
    {"detail_collapse", "Weniger anzeigen"},
    {"detail_created", m18},
    {"detail_expand_full", "Alles anzeigen"},
    {"detail_no_related", "Schreib weiter – verwandte Gedanken erscheinen hier automatisch."},
    {"detail_not_found", "Diese Notiz wurde nicht gefunden."},
    {"detail_on_this_day", "Heute vor …"},
    {"detail_related_title", "Verwandte Gedanken"},
    {"detail_same_tag", "Gleiches Tag"},
    {"detail_similar_ideas", "Ähnliche Gedanken"},
    {"detail_title", "Notiz"},
    {"detail_updated", m20},
    {"home_all_tags", "Alle"},
    {"home_banner_corrupt_body",
     "Die vorherige Datei ließ sich nicht öffnen und wurde sicher aufbewahrt. Stelle deine Notizen aus einem lokalen "
     "Snapshot oder einem Cloud-Backup wieder her."},
    {"home_banner_corrupt_title", "Daten sicher bewahrt"},
    {"home_banner_legacy_body",
     "Deine Notizen sind sicher erhalten, nur der Papierkorb pausiert vorübergehend. Lokale Snapshots stehen jederzeit "
     "bereit."},
    {"home_banner_legacy_title", "Kompatibilitätsmodus aktiv"},
    {"home_banner_restore_action", "Lokale Snapshots öffnen"},
    {"home_collapse", "Einklappen"},
    {"home_dots_count", m21},
    {"home_empty_subtitle", "Eine flüchtige Idee, ein Zitat oder eine kleine Beobachtung."},
    {"home_empty_title", "Tippe auf +, um deinen ersten Punkt zu setzen"},
    {"home_expand", "Ausklappen"},
    {"home_fab_tooltip", "Neue Notiz (für Sprache gedrückt halten)"},
    {"home_former_me_month", "Vor einem Monat"},
    {"home_former_me_random", "Zufälliger Rückblick"},
    {"home_former_me_years", m22},
    {"home_insights_tooltip", "Einblicke"},
    {"home_moved_to_trash", "Im Papierkorb"},
    {"home_past_today", "Früheres Ich"},
    {"home_pin", "Anpinnen"},
    {"home_pinned", "Angepinnt"},
    {"home_pull_search", "Zum Suchen nach unten ziehen"},
    {"home_release_search", "Zum Suchen loslassen"},
    {"home_restored_from_trash", "Notiz wiederhergestellt"},
    {"home_search_tooltip", "Suchen"},
    {"home_settings_tooltip", "Einstellungen"},
    {"home_share_card", "Karte teilen"},
    {"home_unpin", "Lösen"},
    {"insights_active_days", "Aktive Tage"},
    {"insights_coming_soon", "Die 26-Wochen-Heatmap, Top-Tags und der Jahresrückblick folgen bald."},
    {"insights_current_streak", "Aktuelle Serie"},
    {"insights_day_dots_count", m23},
    {"insights_day_empty", "Keine Notizen an diesem Tag"},
    {"insights_heatmap_less", "Weniger"},
    {"insights_heatmap_more", "Mehr"},
    {"insights_heatmap_share", "Teilen"},
    {"insights_heatmap_subtitle", "Letzte 26 Wochen · Wische für frühere Wochen"},
    {"insights_heatmap_title", "Punkte-Rhythmus"},
    {"insights_longest_streak", "Längste Serie"},
    {"insights_on_this_day_empty", "Aus früheren Jahren gibt es zu diesem Datum noch keine Notizen."},
    {"insights_on_this_day_title", "Heute vor …"},
    {"insights_random_empty", "Halte ein paar Notizen fest, um frühere Gedanken wiederzufinden."},
    {"insights_random_shuffle", "Neu mischen"},
    {"insights_random_title", "Zufälliger Rückblick"},
    {"insights_streak_days", m24},
    {"insights_this_month", "Diesen Monat"},
    {"insights_title", "Einblicke"},
    {"insights_top_tags_empty", "Füge #Tags hinzu, um deine Themen wachsen zu sehen."},
    {"insights_top_tags_title", "Top 10 Tags"},
    {"insights_total_dots", "Notizen gesamt"},
    {"insights_weekday_fri", "F"},
    {"insights_weekday_mon", "M"},
    {"insights_weekday_wed", "M"},
    {"insights_year_review_empty", m25},
    {"insights_year_review_subtitle", "Erstelle deine Jahresrückblick-Karte"},
    {"insights_year_review_title", m26},
    {"io_export_empty", "Du hast noch keine Notizen zum Exportieren."},
    {"io_export_json_desc", "Strukturiertes Archiv aller Notizen mit Zeitstempeln."},
    {"io_export_json_title", "Als JSON exportieren"},
    {"io_export_md_desc", "Gut lesbares Dokument, bereit für Obsidian, Bear oder Notion."},
    {"io_export_md_title", "Als Markdown exportieren"},
    {"io_export_section", "Export"},
    {"io_import_button", "JSON-Datei auswählen"},
    {"io_import_invalid", "Aus dieser Datei ließ sich keine JSON-Liste lesen."},
    {"io_import_result", m27},
    {"io_import_section", "Import"},
    {"io_import_tolvane_desc", "Führt Einträge aus einer Tolvane-JSON-Datei hinzu, ohne Bestehendes zu löschen."},
    {"io_import_tolvane_title", "Tolvane-JSON importieren"},
    {"io_title", "Import & Export"},
    {"onboarding_body_1",
     "Starte direkt in eine neue Notiz – mit sichtbarem Auto-Einfügen und Rückgängig per Fingertipp."},
    {"onboarding_body_2",
     "Entdecke Gedanken von heute vor einem Jahr, vom letzten Monat oder aus einem zufälligen Moment."},
    {"onboarding_body_3", "Entdecke, wie #Tags und Erinnerungen unter „Heute vor …“ deine Gedanken verbinden."},
    {"onboarding_cta_start", "Jetzt loslegen"},
    {"onboarding_title_1", "Öffnen und\nsofort schreiben"},
    {"onboarding_title_2", "Dein früheres Ich\nmeldet sich zurück"},
    {"onboarding_title_3", "Punkte verbinden\nsich zu Linien"},
    {"paste_guide_allow", "Erlauben"},
    {"paste_guide_ask", "Fragen"},
    {"paste_guide_body",
     "iOS fragt jedes Mal nach, wenn eine App Text liest, den du in einer anderen App kopiert hast. Stelle in den "
     "Einstellungen „Aus anderen Apps einfügen“ auf „Erlauben“, dann funktioniert das automatische Einfügen ohne "
     "Rückfrage."},
    {"paste_guide_deny", "Ablehnen"},
    {"paste_guide_info_label", "So verschwindet die Einfüge-Abfrage"},
    {"paste_guide_note", "iOS lässt Apps diese Einstellung nicht auslesen, deshalb bleibt dieser Hinweis hier stehen."},
    {"paste_guide_open", "Einstellungen öffnen"},
    {"paste_guide_path", "Einstellungen › velmor"},
    {"paste_guide_row", "Aus anderen Apps einfügen"},
    {"paste_guide_title", "Genug von der Einfüge-Abfrage?"},
    {"search_empty_subtitle", "Versuche ein anderes Wort oder wähle oben ein #Tag."},
    {"search_empty_title", "Keine passenden Notizen"},
    {"search_hint", "Notizen oder #Tags suchen…"},
    {"search_popular_tags", "Tags"},
    {"search_results_count", m32},
    {"search_title", "Suche"},
    {"settings_auto_paste", "Zwischenablage automatisch einfügen"},
    {"settings_auto_paste_desc", "Schlägt neuen Text aus der Zwischenablage vor, rückgängig per Fingertipp."},
    {"settings_backup_restore", "Backup & Wiederherstellen"},
    {"settings_debug_onboarding", "Einführung ansehen"},
    {"settings_debug_section", "Debug-Werkzeuge"},
    {"settings_debug_seed", "32 Demo-Notizen anlegen"},
    {"settings_debug_seed_done", "32 Demo-Notizen angelegt"},
    {"settings_feedback", "Feedback senden"},
    {"settings_former_me", "Former Me-Karte"},
    {"settings_former_me_desc", "Zeigt auf der Startseite Erinnerungen aus vergangenen Jahren und Monaten."},
    {"settings_import_export", "Import & Export"},
    {"settings_local_snapshots", "Lokale Snapshots"},
    {"settings_open_create", "Beim Start den Editor öffnen"},
    {"settings_open_create_desc", "Startet velmor direkt mit einer neuen Notiz."},
    {"settings_privacy", "Datenschutz"},
    {"settings_rate", "velmor bewerten"},
    {"settings_section_about", "Über die App"},
    {"settings_section_capture", "Festhalten"},
    {"settings_section_data", "Daten & Sicherheit"},
    {"settings_section_revisit", "Wiederfinden"},
    {"settings_terms", "Nutzungsbedingungen"},
    {"settings_title", "Einstellungen"},
    {"settings_trash", "Papierkorb"},
    {"settings_version", "Version"},
    {"share_coming_soon",
     "Karten-Vorlagen und Bildexport folgen bald. Du kannst die Notiz schon jetzt als Text teilen."},
    {"share_heatmap_card_subtitle", "26-Wochen-Rhythmus"},
    {"share_heatmap_card_title", m33},
    {"share_open_settings", "Einstellungen öffnen"},
    {"share_option_annotations", "Anmerkungen"},
    {"share_option_date", "Datum"},
    {"share_option_tags", "Tags"},
    {"share_option_theme", "Stil"},
    {"share_option_watermark", "Wasserzeichen"},
    {"share_permission_body",
     "Um Karten in Fotos zu sichern, braucht velmor Zugriff auf deine Mediathek. Du kannst ihn in den Einstellungen "
     "erlauben oder direkt „Teilen“ nutzen."},
    {"share_permission_title", "Zugriff auf Fotos nötig"},
    {"share_ratio_label", "Format"},
    {"share_save_failed", "Bild konnte nicht gesichert werden"},
    {"share_save_gallery", "Bild sichern"},
    {"share_saved_to_gallery", "In Fotos gesichert"},
    {"share_saving", "Exportiert…"},
    {"share_system_share", "Teilen"},
    {"share_template_blue", "Hellblau"},
    {"share_template_brand", "Gelb"},
    {"share_template_dark", "Dunkel"},
    {"share_template_grey", "Hellgrau"},
    {"share_template_white", "Weiß"},
    {"share_text_now", "Als Text teilen"},
    {"share_theme_dark", "Dunkel"},
    {"share_theme_light", "Hell"},
    {"share_title", "Karte teilen"},
    {"share_watermark_text", "made with velmor"},
    {"share_year_busiest_month", "Aktivster Monat"},
    {"share_year_card_badge", m34},
    {"share_year_card_title", "Jahresrückblick"},
    {"share_year_dots_unit", "Punkte"},
    {"share_year_no_data", m35},
    {"share_year_quote_label", "Zitat des Jahres"},
    {"share_year_top_tags", "Top-Tags"},
    {"snapshots_empty", "Noch keine lokalen Snapshots."},
    {"snapshots_kind_corrupt", "Aufbewahrte Datei"},
    {"snapshots_kind_daily", "Tages-Snapshot"},
    {"snapshots_kind_pre_import", "Vor dem Import"},
    {"snapshots_kind_pre_migration", "Vor der Migration"},
    {"snapshots_kind_pre_purge", "Vor endg. Löschen"},
    {"snapshots_kind_pre_restore", "Vor dem Wiederherstellen"},
    {"snapshots_rows", m36},
    {"snapshots_subtitle",
     "velmor legt vor wichtigen Aktionen automatisch Snapshots auf deinem Gerät an. Wiederherstellen führt immer "
     "zusammen, ohne zu löschen."},
    {"snapshots_title", "Lokale Snapshots"},
    {"trash_empty_all", "Papierkorb leeren"},
    {"trash_empty_subtitle", "Gelöschte Notizen liegen hier sicher, damit du sie jederzeit zurückholen kannst."},
    {"trash_empty_title", "Der Papierkorb ist leer"},
    {"trash_legacy_notice", "Im Kompatibilitätsmodus ist der Papierkorb nicht verfügbar."},
    {"trash_purge_confirm_body",
     "Das lässt sich nicht rückgängig machen. Vor dem Löschen wird automatisch ein lokaler Snapshot gesichert."},
    {"trash_purge_confirm_title", "Endgültig löschen?"},
    {"trash_purge_one", "Endg. löschen"},
    {"trash_purged", "Endgültig gelöscht"},
    {"trash_subtitle", "Gelöschte Notizen bleiben 30 Tage hier, bevor sie endgültig entfernt werden."},
    {"trash_title", "Papierkorb"},
};

// Adding or dropping an entry without changing this count stops the build. 267 is also the count
// the English table's comment gives for its keys.
static_assert(std::size(kMessages) == 267, "the catalogue holds every message key");
// Checked while compiling, so an entry put in the wrong place fails the build. In code-unit order
// "share_save_gallery" comes before "share_saved_to_gallery" because '_' (0x5F) is below 'd'
// (0x64). A key that is a prefix of another, such as "annotation_root_in_trash" before
// "annotation_root_in_trash_desc", comes first.
static_assert(isSortedByKey(kMessages), "entries are in code-unit order of the keys");

}  // namespace

// Every call returns the same object, so a caller may keep the reference or its address for the
// life of the process.
const MessageLookup& messages() {
  // Being static constexpr, the catalogue is initialized while compiling. No first call has to
  // construct it, and it does not depend on the order in which other catalogues are set up.
  // kLocaleName, "de" from the header, is the name it carries.
  static constexpr MessageLookup catalogue(kLocaleName, kMessages);
  // The referenced object has static storage duration, so the reference never dangles.
  return catalogue;
}

}  // namespace velmor::intl::messages_de
