// The Italian catalogue (locale name "it").
//
// Addresses the user informally; a dot is a "nota", or a "punto" where dots
// are counted or placed. Only 1 takes a plural function's one form.
// Like the English table, each argument is written as its name in braces and
// "\n" is a line break; the keys, their kinds and the functions' numbers and
// parameters are those of the English catalogue.
#pragma once

#include <iterator>
#include <string_view>

#include "l10n/intl/message_lookup.h"

namespace velmor::intl::messages_it {

// Locale name of the Italian catalogue, the same "it" that the namespace messages_it carries.
// Because it is an inline constexpr variable in a header, every translation unit that includes
// this header shares one definition and can use the name in constant expressions.
inline constexpr std::string_view kLocaleName = "it";

// Like every function constant here, m0 passes as its first argument the number in its own name,
// and kMessages refers to it only under annotation_delta_days. Designated initializers must follow
// the order in which the members are declared, so .one stays before .other. Only 1 selects the one
// form, so days 1 gives "1 giorno dopo", days 0 gives "0 giorni dopo" and days 21 gives "21 giorni
// dopo".
inline constexpr MessageFunction m0 =
    plural(0, intArg("days"), {.one = "1 giorno dopo", .other = "{days} giorni dopo"});  // annotation_delta_days
// For example, months 1 gives "1 mese dopo" and months 6 gives "6 mesi dopo", so the noun changes
// from "mese" to "mesi". The one form writes the "1" itself rather than using the placeholder.
inline constexpr MessageFunction m1 =
    plural(1, intArg("months"), {.one = "1 mese dopo", .other = "{months} mesi dopo"});  // annotation_delta_months
// For example, weeks 2 gives "2 settimane dopo", the same text that annotation_delta_half_month
// holds as a fixed string. Weeks 1 gives "1 settimana dopo".
inline constexpr MessageFunction m2 = plural(
    2, intArg("weeks"), {.one = "1 settimana dopo", .other = "{weeks} settimane dopo"});  // annotation_delta_weeks
// For example, years 1 gives "1 anno dopo" and years 4 gives "4 anni dopo". Only the other form
// contains {years}, so only that form shows the count passed in.
inline constexpr MessageFunction m3 =
    plural(3, intArg("years"), {.one = "1 anno dopo", .other = "{years} anni dopo"});  // annotation_delta_years
// This function takes two pieces that are already text, so no plural choice happens inside it. For
// example, yearsText "2 anni" and monthsText "3 mesi", which are the shapes that m8 and m7
// produce, give "2 anni e 3 mesi dopo".
inline constexpr MessageFunction m4 = withArgs(4, {textArg("yearsText"), textArg("monthsText")},
                                               "{yearsText} e {monthsText} dopo");  // annotation_delta_years_months
// The middle dot and its spaces are part of the pattern. For example, snippet "rileggere il piano"
// gives "Annotazione · rileggere il piano".
inline constexpr MessageFunction m5 =
    withArgs(5, {textArg("snippet")}, "Annotazione · {snippet}");  // annotation_quote_prefix
// The Italian noun changes its ending between the forms instead of adding a letter. For example,
// count 1 gives "1 annotazione" and count 4 gives "4 annotazioni".
inline constexpr MessageFunction m6 =
    plural(6, intArg("count"), {.one = "1 annotazione", .other = "{count} annotazioni"});  // annotation_section_title
// This is the bare unit, with no "dopo", which fits the monthsText slot of m4. For example, months
// 1 gives "1 mese" and months 9 gives "9 mesi".
inline constexpr MessageFunction m7 =
    plural(7, intArg("months"), {.one = "1 mese", .other = "{months} mesi"});  // annotation_unit_months
// This is the bare unit for the yearsText slot of m4. For example, years 1 gives "1 anno" and
// years 2 gives "2 anni".
inline constexpr MessageFunction m8 =
    plural(8, intArg("years"), {.one = "1 anno", .other = "{years} anni"});  // annotation_unit_years
// provider is a textArg and follows the preposition "su". For example, provider "iCloud Drive"
// gives "Backup su iCloud Drive".
inline constexpr MessageFunction m9 = withArgs(9, {textArg("provider")}, "Backup su {provider}");  // backup_cloud_title
// The pattern is a single literal, and the {provider} placeholder sits in the middle of the first
// sentence. provider is a textArg, as it is in m9, m13 and m16.
inline constexpr MessageFunction m10 =
    withArgs(10, {textArg("provider")},
             "Rimuove solo il file su {provider}. Le tue note locali restano intatte.");  // backup_delete_confirm_body
// Italian puts no space before the colon, so the pattern has none. For example, error "timeout"
// gives "Backup non riuscito: timeout".
inline constexpr MessageFunction m11 =
    withArgs(11, {textArg("error")}, "Backup non riuscito: {error}");  // backup_failed
// dateTime is declared with textArg here, the same kind as the dateTime of m20, while m18 uses
// valueArg for a parameter of the same name.
inline constexpr MessageFunction m12 =
    withArgs(12, {textArg("dateTime")}, "Ultimo backup: {dateTime}");  // backup_last_at
// For example, provider "iCloud Drive" gives "Nessun backup su iCloud Drive al momento.".
inline constexpr MessageFunction m13 =
    withArgs(13, {textArg("provider")}, "Nessun backup su {provider} al momento.");  // backup_list_empty
// Both counts fill one fixed string, with no plural branch, and the feminine plurals "aggiunte"
// and "aggiornate" agree with "note". For example, inserted 4 and updated 2 give "4 aggiunte, 2
// aggiornate".
inline constexpr MessageFunction m14 = withArgs(14, {intArg("inserted"), intArg("updated")},
                                                "{inserted} aggiunte, {updated} aggiornate");  // backup_restore_result
// provider is declared with valueArg here, unlike the textArg provider of m9, m10, m13 and m16.
// The kind and the number 15 follow the English catalogue, so a change here alone breaks that
// match.
inline constexpr MessageFunction m15 = withArgs(15, {valueArg("provider")}, "Collega {provider}");    // backup_sign_in
// For example, provider "iCloud Drive" gives "Salvato su iCloud Drive". "Salvato" is fixed and
// does not depend on the argument.
inline constexpr MessageFunction m16 = withArgs(16, {textArg("provider")}, "Salvato su {provider}");  // backup_success
// The "#" is part of the pattern, so the tag is passed without it. For example, tag "viaggio"
// gives "+ Crea #viaggio"; a tag already starting with "#" would print two of them.
inline constexpr MessageFunction m17 = withArgs(17, {textArg("tag")}, "+ Crea #{tag}");            // capture_tag_create
// dateTime is a valueArg and follows "Creata" directly, with no preposition, so the inserted date
// text has to read on its own after that word.
inline constexpr MessageFunction m18 = withArgs(18, {valueArg("dateTime")}, "Creata {dateTime}");  // detail_created
// This dateTime is a textArg, which is a different kind from the valueArg dateTime of m18 even
// though the two parameters have the same name. The kinds come from the English catalogue.
inline constexpr MessageFunction m20 = withArgs(20, {textArg("dateTime")}, "Modificata {dateTime}");  // detail_updated
// This is withArgs rather than plural, so "punti" is fixed for every count. For example, count 40
// gives "40 punti". count is a valueArg here.
inline constexpr MessageFunction m21 = withArgs(21, {valueArg("count")}, "{count} punti");            // home_dots_count
// The count comes first, followed by "fa oggi". For example, years 1 gives "1 anno fa oggi" and
// years 10 gives "10 anni fa oggi". Only 1 takes the one form, so 0 would read "0 anni fa oggi".
inline constexpr MessageFunction m22 =
    plural(22, intArg("years"), {.one = "1 anno fa oggi", .other = "{years} anni fa oggi"});  // home_former_me_years
// "note" is the plural of "nota" and is fixed for every count; the text is the same as m36. For
// example, count 3 gives "3 note".
inline constexpr MessageFunction m23 = withArgs(23, {intArg("count")}, "{count} note");       // insights_day_dots_count
// The abbreviation "g" is the same in the singular and the plural. For example, days 7 gives "7
// g".
inline constexpr MessageFunction m24 = withArgs(24, {intArg("days")}, "{days} g");            // insights_streak_days
// year is an intArg and is inserted after "nel". The rest of the sentence is fixed text.
inline constexpr MessageFunction m25 =
    withArgs(25, {intArg("year")},
             "Scrivi il primo punto nel {year} per sbloccare il riepilogo.");  // insights_year_review_empty
// year arrives as an intArg and count as text, so any formatting of the count is done before the
// call. For example, count "1.250" fills the slot as "1.250 punti".
inline constexpr MessageFunction m26 =
    withArgs(26, {intArg("year"), textArg("count")}, "Il tuo {year} · {count} punti");  // insights_year_review_title
// The parentheses are literal text in the pattern. For example, imported 12 and skipped 3 give "12
// importate (3 duplicati saltati)". There is no plural branch.
inline constexpr MessageFunction m27 =
    withArgs(27, {intArg("imported"), intArg("skipped")},
             "{imported} importate ({skipped} duplicati saltati)");                           // io_import_result
// For example, count 5 gives "5 risultati". The plural "risultati" is fixed for every count.
inline constexpr MessageFunction m32 = withArgs(32, {intArg("count")}, "{count} risultati");  // search_results_count
// The title uses "Il mio", the first person, while m26 and m34 use "tuo". year is an intArg here.
inline constexpr MessageFunction m33 = withArgs(33, {intArg("year")}, "Il mio {year}");    // share_heatmap_card_title
// The capitals "IL TUO" are written into the pattern itself, and year is a valueArg, as it is in
// m35.
inline constexpr MessageFunction m34 = withArgs(34, {valueArg("year")}, "IL TUO {year}");  // share_year_card_badge
// year is a valueArg and follows "nel", so the sentence ends with the year and a full stop.
inline constexpr MessageFunction m35 =
    withArgs(35, {valueArg("year")}, "Nessun punto registrato nel {year}.");             // share_year_no_data
// The text is the same as m23, but this is a separate constant with its own number 36 for
// snapshots_rows. For example, count 8 gives "8 note".
inline constexpr MessageFunction m36 = withArgs(36, {intArg("count")}, "{count} note");  // snapshots_rows

// The entries of all 267 keys, in code-unit order of the keys.
inline constexpr Message kMessages[] = {
    {"annotation_action", "Annota"},
    {"annotation_delta_days", m0},
    {"annotation_delta_half_month", "2 settimane dopo"},
    {"annotation_delta_months", m1},
    {"annotation_delta_same_day", "Lo stesso giorno"},
    {"annotation_delta_weeks", m2},
    {"annotation_delta_years", m3},
    {"annotation_delta_years_months", m4},
    {"annotation_discard_body", "L'annotazione non salvata andrà persa."},
    {"annotation_discard_confirm", "Scarta"},
    {"annotation_discard_title", "Scartare l'annotazione?"},
    {"annotation_editor_title", "Annota"},
    {"annotation_former_me_prompt", "Come la vedi adesso?"},
    {"annotation_origin_label", "Originale"},
    {"annotation_placeholder", "Cosa ne pensi adesso?"},
    {"annotation_quote_prefix", m5},
    {"annotation_root_deleted", "La nota originale è stata eliminata"},
    {"annotation_root_in_trash", "La nota originale è nel cestino"},
    {"annotation_root_in_trash_desc", "Ripristinala per rivedere il pensiero originale."},
    {"annotation_saved", "Annotazione salvata"},
    {"annotation_section_title", m6},
    {"annotation_unit_months", m7},
    {"annotation_unit_years", m8},
    {"annotation_write", "Scrivi un'annotazione"},
    {"app_name", "velmor"},
    {"app_tagline", "Annota, ritrova e collega i tuoi pensieri."},
    {"backup_auto_daily", "Backup automatico giornaliero"},
    {"backup_auto_daily_desc", "Esegue automaticamente un backup al giorno mentre scrivi."},
    {"backup_backing_up", "Backup in corso…"},
    {"backup_cloud_title", m9},
    {"backup_delete_confirm_body", m10},
    {"backup_delete_confirm_title", "Eliminare il backup nel cloud?"},
    {"backup_failed", m11},
    {"backup_icloud_unavailable",
     "iCloud Drive è disattivato. Attiva iCloud per velmor nelle Impostazioni di sistema."},
    {"backup_invalid_corrupt",
     "Questo file di backup è danneggiato e non può essere letto. Le tue note locali non sono cambiate."},
    {"backup_invalid_empty", "Questo file di backup è vuoto o mancante. Le tue note locali non sono cambiate."},
    {"backup_invalid_newer", "Questo backup arriva da una versione più recente di velmor. Aggiorna prima l'app."},
    {"backup_invalid_not_velmor", "Questo file non è un backup velmor valido. Le tue note locali non sono cambiate."},
    {"backup_last_at", m12},
    {"backup_list_empty", m13},
    {"backup_list_title", "Backup nel cloud"},
    {"backup_never", "Ancora nessun backup"},
    {"backup_now", "Esegui backup ora"},
    {"backup_open_settings", "Apri Impostazioni"},
    {"backup_restore_confirm_body",
     "Il ripristino unirà le note di questo backup a quelle attuali. Nessuna delle tue note esistenti verrà "
     "eliminata."},
    {"backup_restore_confirm_title", "Unire questo backup?"},
    {"backup_restore_result", m14},
    {"backup_restore_up_to_date", "È già tutto aggiornato"},
    {"backup_sign_in", m15},
    {"backup_success", m16},
    {"backup_title", "Backup e ripristino"},
    {"capture_clear_tooltip", "Cancella testo"},
    {"capture_clipboard_pasted", "Incollato dagli appunti"},
    {"capture_discard_body", "Vuoi tenerla come bozza per la prossima volta?"},
    {"capture_discard_draft", "Scarta"},
    {"capture_discard_title", "Nota non salvata"},
    {"capture_draft_restored", "Bozza ripristinata"},
    {"capture_keep_draft", "Tieni la bozza"},
    {"capture_pin_tooltip", "Fissa la nota"},
    {"capture_placeholder", "Scrivi un pensiero… usa i #tag per collegarlo in seguito"},
    {"capture_saved", "Nota salvata"},
    {"capture_tag_create", m17},
    {"capture_tag_tooltip", "Inserisci #tag"},
    {"capture_too_large", "Il testo è troppo grande per essere salvato (al massimo 16 MiB)."},
    {"capture_voice_listening", "In ascolto… tocca per fermare"},
    {"capture_voice_tooltip", "Dettatura vocale"},
    {"capture_voice_unavailable", "Il riconoscimento vocale non è disponibile su questo dispositivo"},
    {"common_back", "Indietro"},
    {"common_cancel", "Annulla"},
    {"common_clear", "Cancella"},
    {"common_close", "Chiudi"},
    {"common_confirm", "Conferma"},
    {"common_copied", "Copiato"},
    {"common_copy", "Copia"},
    {"common_delete", "Elimina"},
    {"common_done", "Fine"},
    {"common_edit", "Modifica"},
    {"common_more", "Altro"},
    {"common_next", "Avanti"},
    {"common_restore", "Ripristina"},
    {"common_retry", "Riprova"},
    {"common_save", "Salva"},
    {"common_share", "Condividi"},
    {"common_skip", "Salta"},
    {"common_undo", "Annulla"},
    {"date_today", "Oggi"},
    {"date_yesterday", "Ieri"},
    {"detail_collapse", "Mostra meno"},
    {"detail_created", m18},
    {"detail_expand_full", "Mostra tutto"},
    {"detail_no_related", "Continua a scrivere: le note correlate compariranno qui da sole."},
    {"detail_not_found", "Impossibile trovare questa nota."},
    {"detail_on_this_day", "In questo giorno"},
    {"detail_related_title", "Idee correlate"},
    {"detail_same_tag", "Stesso tag"},
    {"detail_similar_ideas", "Idee simili"},
    {"detail_title", "Nota"},
    {"detail_updated", m20},
    {"home_all_tags", "Tutti"},
    {"home_banner_corrupt_body",
     "Non è stato possibile aprire il file precedente, che è stato conservato al sicuro. Ripristina da uno snapshot "
     "locale o da un backup nel cloud per recuperare le tue note."},
    {"home_banner_corrupt_title", "Database recuperato in sicurezza"},
    {"home_banner_legacy_body",
     "Le tue note sono al sicuro e intatte, ma il cestino per ora non è disponibile. Puoi esaminare o unire uno "
     "snapshot locale quando vuoi."},
    {"home_banner_legacy_title", "Modalità compatibilità attiva"},
    {"home_banner_restore_action", "Apri snapshot locali"},
    {"home_collapse", "Comprimi"},
    {"home_dots_count", m21},
    {"home_empty_subtitle", "Un'idea fugace, una citazione o una piccola osservazione."},
    {"home_empty_title", "Tocca + per scrivere il tuo primo punto"},
    {"home_expand", "Espandi"},
    {"home_fab_tooltip", "Nuova nota (tieni premuto per dettare)"},
    {"home_former_me_month", "Un mese fa"},
    {"home_former_me_random", "Ricordo a caso"},
    {"home_former_me_years", m22},
    {"home_insights_tooltip", "Statistiche"},
    {"home_moved_to_trash", "Spostata nel cestino"},
    {"home_past_today", "Me di prima"},
    {"home_pin", "Fissa"},
    {"home_pinned", "Fissata"},
    {"home_pull_search", "Trascina giù per cercare"},
    {"home_release_search", "Rilascia per cercare"},
    {"home_restored_from_trash", "Nota ripristinata"},
    {"home_search_tooltip", "Cerca"},
    {"home_settings_tooltip", "Impostazioni"},
    {"home_share_card", "Condividi card"},
    {"home_unpin", "Non fissare"},
    {"insights_active_days", "Giorni attivi"},
    {"insights_coming_soon",
     "La mappa completa di 26 settimane, i tag principali e il riepilogo dell'anno arriveranno con il prossimo "
     "aggiornamento."},
    {"insights_current_streak", "Serie attuale"},
    {"insights_day_dots_count", m23},
    {"insights_day_empty", "Nessuna nota in questo giorno"},
    {"insights_heatmap_less", "Meno"},
    {"insights_heatmap_more", "Più"},
    {"insights_heatmap_share", "Condividi card"},
    {"insights_heatmap_subtitle", "Ultime 26 settimane · Scorri per indietro"},
    {"insights_heatmap_title", "Ritmo dei punti"},
    {"insights_longest_streak", "Serie migliore"},
    {"insights_on_this_day_empty", "Ancora nessuna nota in questa data negli anni passati."},
    {"insights_on_this_day_title", "In questo giorno"},
    {"insights_random_empty", "Scrivi qualche nota per far riaffiorare un pensiero passato."},
    {"insights_random_shuffle", "Pescane un'altra"},
    {"insights_random_title", "Ricordo a caso"},
    {"insights_streak_days", m24},
    {"insights_this_month", "Questo mese"},
    {"insights_title", "Statistiche"},
    {"insights_top_tags_empty", "Aggiungi #tag alle tue note per veder emergere i temi."},
    {"insights_top_tags_title", "Top 10 tag"},
    {"insights_total_dots", "Note totali"},
    {"insights_weekday_fri", "V"},
    {"insights_weekday_mon", "L"},
    {"insights_weekday_wed", "M"},
    {"insights_year_review_empty", m25},
    {"insights_year_review_subtitle", "Crea la card del tuo riepilogo dell'anno"},
    {"insights_year_review_title", m26},
    {"io_export_empty", "Non hai ancora note da esportare."},
    {"io_export_json_desc", "Archivio strutturato di tutte le note attive, con data e ora."},
    {"io_export_json_title", "Esporta in JSON"},
    {"io_export_md_desc", "Documento leggibile, pronto per Obsidian, Bear o Notion."},
    {"io_export_md_title", "Esporta in Markdown"},
    {"io_export_section", "Esporta"},
    {"io_import_button", "Scegli file JSON"},
    {"io_import_invalid", "Impossibile leggere un elenco JSON da questo file."},
    {"io_import_result", m27},
    {"io_import_section", "Importa"},
    {"io_import_tolvane_desc", "Unisce le note da un file JSON Tolvane senza cancellare quelle esistenti."},
    {"io_import_tolvane_title", "Importa JSON Tolvane"},
    {"io_title", "Importa ed esporta"},
    {"onboarding_body_1",
     "Apri e scrivi subito, con il rilevamento intelligente degli appunti che puoi sempre annullare."},
    {"onboarding_body_2", "Riscopri pensieri di anni fa, del mese scorso o di un momento inatteso."},
    {"onboarding_body_3", "Scopri come i #tag e «In questo giorno» collegano i tuoi pensieri attraverso gli anni."},
    {"onboarding_cta_start", "Inizia a scrivere"},
    {"onboarding_title_1", "Scrivi appena\napri l'app"},
    {"onboarding_title_2", "Il tuo passato\ntorna a salutarti"},
    {"onboarding_title_3", "I punti si\ncollegano da soli"},
    {"paste_guide_allow", "Consenti"},
    {"paste_guide_ask", "Chiedi"},
    {"paste_guide_body",
     "iOS chiede ogni volta che un’app legge testo copiato da un’altra app. In Impostazioni imposta «Incolla da altre "
     "app» su «Consenti» e l’incolla automatico funzionerà senza interruzioni."},
    {"paste_guide_deny", "Rifiuta"},
    {"paste_guide_info_label", "Come evitare la richiesta di incollare"},
    {"paste_guide_note",
     "iOS non permette alle app di leggere questa impostazione, perciò questo suggerimento resta qui."},
    {"paste_guide_open", "Apri Impostazioni"},
    {"paste_guide_path", "Impostazioni › velmor"},
    {"paste_guide_row", "Incolla da altre app"},
    {"paste_guide_title", "La richiesta di incollare ti infastidisce?"},
    {"search_empty_subtitle", "Prova un'altra parola o tocca un #tag qui sopra."},
    {"search_empty_title", "Nessuna nota trovata"},
    {"search_hint", "Cerca note o #tag…"},
    {"search_popular_tags", "Tag"},
    {"search_results_count", m32},
    {"search_title", "Cerca"},
    {"settings_auto_paste", "Incolla automaticamente"},
    {"settings_auto_paste_desc", "Propone il nuovo testo degli appunti, annullabile con un tocco."},
    {"settings_backup_restore", "Backup e ripristino"},
    {"settings_debug_onboarding", "Anteprima introduzione"},
    {"settings_debug_section", "Strumenti di debug"},
    {"settings_debug_seed", "Crea 32 note demo"},
    {"settings_debug_seed_done", "32 note demo create"},
    {"settings_feedback", "Invia feedback"},
    {"settings_former_me", "Card Former Me"},
    {"settings_former_me_desc", "Mostra nella Home ricordi degli anni e dei mesi passati."},
    {"settings_import_export", "Importa ed esporta"},
    {"settings_local_snapshots", "Snapshot locali"},
    {"settings_open_create", "Apri l'editor all'avvio"},
    {"settings_open_create_desc", "Apre subito una nuova nota quando lanci velmor."},
    {"settings_privacy", "Informativa sulla privacy"},
    {"settings_rate", "Valuta velmor"},
    {"settings_section_about", "Informazioni"},
    {"settings_section_capture", "Scrittura"},
    {"settings_section_data", "Dati e sicurezza"},
    {"settings_section_revisit", "Ricordi"},
    {"settings_terms", "Condizioni d'uso"},
    {"settings_title", "Impostazioni"},
    {"settings_trash", "Cestino"},
    {"settings_version", "Versione"},
    {"share_coming_soon",
     "I modelli di card e l'esportazione come immagine arriveranno con il prossimo aggiornamento. Intanto puoi "
     "condividere questa nota come testo."},
    {"share_heatmap_card_subtitle", "Ritmo di 26 settimane"},
    {"share_heatmap_card_title", m33},
    {"share_open_settings", "Apri Impostazioni"},
    {"share_option_annotations", "Annotazioni"},
    {"share_option_date", "Data"},
    {"share_option_tags", "Tag"},
    {"share_option_theme", "Stile"},
    {"share_option_watermark", "Filigrana"},
    {"share_permission_body",
     "velmor ha bisogno del permesso per salvare le card in Foto. Attivalo in Impostazioni o usa Condividi."},
    {"share_permission_title", "Serve l'accesso a Foto"},
    {"share_ratio_label", "Proporzioni"},
    {"share_save_failed", "Impossibile salvare l'immagine"},
    {"share_save_gallery", "Salva immagine"},
    {"share_saved_to_gallery", "Salvata in Foto"},
    {"share_saving", "Esportazione…"},
    {"share_system_share", "Condividi"},
    {"share_template_blue", "Azzurro"},
    {"share_template_brand", "Giallo"},
    {"share_template_dark", "Scuro"},
    {"share_template_grey", "Grigio chiaro"},
    {"share_template_white", "Bianco"},
    {"share_text_now", "Condividi come testo"},
    {"share_theme_dark", "Scuro"},
    {"share_theme_light", "Chiaro"},
    {"share_title", "Card da condividere"},
    {"share_watermark_text", "made with velmor"},
    {"share_year_busiest_month", "Mese top"},
    {"share_year_card_badge", m34},
    {"share_year_card_title", "Il tuo anno"},
    {"share_year_dots_unit", "punti"},
    {"share_year_no_data", m35},
    {"share_year_quote_label", "Citazione dell'anno"},
    {"share_year_top_tags", "Tag principali"},
    {"snapshots_empty", "Ancora nessuno snapshot locale."},
    {"snapshots_kind_corrupt", "File conservato"},
    {"snapshots_kind_daily", "Snapshot giornaliero"},
    {"snapshots_kind_pre_import", "Prima dell'importazione"},
    {"snapshots_kind_pre_migration", "Sicurezza pre-migrazione"},
    {"snapshots_kind_pre_purge", "Prima dell'eliminazione"},
    {"snapshots_kind_pre_restore", "Prima del ripristino"},
    {"snapshots_rows", m36},
    {"snapshots_subtitle",
     "velmor salva automaticamente snapshot di sicurezza su questo dispositivo prima di ogni operazione delicata. Il "
     "ripristino unisce sempre senza cancellare."},
    {"snapshots_title", "Snapshot locali"},
    {"trash_empty_all", "Svuota il cestino"},
    {"trash_empty_subtitle", "Le note eliminate restano qui al sicuro, così puoi sempre annullare."},
    {"trash_empty_title", "Il cestino è vuoto"},
    {"trash_legacy_notice", "Il cestino non è disponibile in modalità compatibilità."},
    {"trash_purge_confirm_body",
     "L'operazione è irreversibile. Prima dell'eliminazione viene salvato automaticamente uno snapshot locale di "
     "sicurezza."},
    {"trash_purge_confirm_title", "Eliminare definitivamente?"},
    {"trash_purge_one", "Elimina per sempre"},
    {"trash_purged", "Eliminata definitivamente"},
    {"trash_subtitle", "Le note eliminate restano qui per 30 giorni prima della rimozione definitiva."},
    {"trash_title", "Cestino"},
};

// The catalogue, a constant in read-only data.
const MessageLookup& messages();

}  // namespace velmor::intl::messages_it
