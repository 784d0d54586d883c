// The Dutch catalogue (locale name "nl").
// A note is a "notitie"; texts that count or place dots say "stip"/"stippen".
// The user is addressed with "je"; buttons are imperatives ("Bewaar").
#pragma once

#include <iterator>
#include <string_view>

#include "l10n/intl/message_lookup.h"

namespace velmor::intl::messages_nl {

// Everything in this header, including the function constants and the entry array below, is
// declared inline constexpr in a named namespace. So every translation unit that includes it
// shares one definition of each and can see all of them.
inline constexpr std::string_view kLocaleName = "nl";

// Plural functions have the forms one and other; the one form writes "1" itself.
inline constexpr MessageFunction m0 =
    plural(0, intArg("days"), {.one = "1 dag later", .other = "{days} dagen later"});  // annotation_delta_days
// The noun changes between forms: 1 gives "1 maand later" and 6 gives "6 maanden later". The count
// is written only in the other form.
inline constexpr MessageFunction m1 = plural(
    1, intArg("months"), {.one = "1 maand later", .other = "{months} maanden later"});  // annotation_delta_months
// 1 gives "1 week later" and 3 gives "3 weken later". Half a month is not produced here;
// annotation_delta_half_month holds the fixed string "2 weken later".
inline constexpr MessageFunction m2 =
    plural(2, intArg("weeks"), {.one = "1 week later", .other = "{weeks} weken later"});  // annotation_delta_weeks
// "jaar" is the same in both forms, so only the number tells them apart: 1 gives "1 jaar later"
// and 4 gives "4 jaar later". The key still goes through plural with both forms.
inline constexpr MessageFunction m3 =
    plural(3, intArg("years"), {.one = "1 jaar later", .other = "{years} jaar later"});  // annotation_delta_years
// Joins two texts with "en" before "later". With "2 jaar" and "3 maanden" (m8 for 2, m7 for 3) the
// result is "2 jaar en 3 maanden later". With a single year, m8's one form supplies "1 jaar".
inline constexpr MessageFunction m4 = withArgs(4, {textArg("yearsText"), textArg("monthsText")},
                                               "{yearsText} en {monthsText} later");  // annotation_delta_years_months
// The snippet follows the fixed word and a middle dot, so "even wandelen" gives "Aanvulling · even
// wandelen".
inline constexpr MessageFunction m5 =
    withArgs(5, {textArg("snippet")}, "Aanvulling · {snippet}");  // annotation_quote_prefix
// 1 gives "1 aanvulling" and 4 gives "4 aanvullingen". The count heads the annotation section.
inline constexpr MessageFunction m6 =
    plural(6, intArg("count"), {.one = "1 aanvulling", .other = "{count} aanvullingen"});  // annotation_section_title
// Gives the bare unit with no "later", the shape m4 expects in monthsText: 1 gives "1 maand" and 3
// gives "3 maanden".
inline constexpr MessageFunction m7 =
    plural(7, intArg("months"), {.one = "1 maand", .other = "{months} maanden"});  // annotation_unit_months
// Gives the bare unit for m4's yearsText. As in m3, "jaar" does not change, so 1 gives "1 jaar"
// and 5 gives "5 jaar".
inline constexpr MessageFunction m8 =
    plural(8, intArg("years"), {.one = "1 jaar", .other = "{years} jaar"});  // annotation_unit_years
// The provider is joined to "back-up" with a hyphen, so "iCloud" gives "iCloud-back-up" as one
// compound.
inline constexpr MessageFunction m9 = withArgs(9, {textArg("provider")}, "{provider}-back-up");  // backup_cloud_title
// The provider slot sits in the middle of the first sentence. The second sentence is fixed text.
inline constexpr MessageFunction m10 = withArgs(
    10, {textArg("provider")},
    "Verwijdert alleen het bestand in {provider}. Je lokale notities blijven behouden.");  // backup_delete_confirm_body
// The error argument fills the slot after the fixed label and colon.
inline constexpr MessageFunction m11 = withArgs(11, {textArg("error")}, "Back-up mislukt: {error}");  // backup_failed
// dateTime is a textArg here, while m18 declares its dateTime as a valueArg.
inline constexpr MessageFunction m12 =
    withArgs(12, {textArg("dateTime")}, "Laatste back-up: {dateTime}");  // backup_last_at
// The provider fills the end of the sentence, just before the full stop.
inline constexpr MessageFunction m13 =
    withArgs(13, {textArg("provider")}, "Nog geen back-ups in {provider}.");  // backup_list_empty
// inserted 5 and updated 2 give "5 toegevoegd, 2 bijgewerkt". The two integers keep the same order
// as in the Korean m14.
inline constexpr MessageFunction m14 =
    withArgs(14, {intArg("inserted"), intArg("updated")},
             "{inserted} toegevoegd, {updated} bijgewerkt");  // backup_restore_result
// provider is a valueArg here, as in the Korean m15, and follows the imperative "Verbind".
inline constexpr MessageFunction m15 = withArgs(15, {valueArg("provider")}, "Verbind {provider}");  // backup_sign_in
// Takes the textArg provider after "Opgeslagen in", so "iCloud" gives "Opgeslagen in iCloud".
inline constexpr MessageFunction m16 =
    withArgs(16, {textArg("provider")}, "Opgeslagen in {provider}");                      // backup_success
// This pattern uses an ASCII plus sign, where the Korean one uses a fullwidth one. The "#" is
// fixed, so "werk" gives "+ Nieuw #werk".
inline constexpr MessageFunction m17 = withArgs(17, {textArg("tag")}, "+ Nieuw #{tag}");  // capture_tag_create
// dateTime is a valueArg, matching the Korean m18's argument kind.
inline constexpr MessageFunction m18 = withArgs(18, {valueArg("dateTime")}, "Gemaakt op {dateTime}");  // detail_created
// dateTime is a textArg, matching the Korean m20 and differing from m18 just above.
inline constexpr MessageFunction m20 = withArgs(20, {textArg("dateTime")}, "Bewerkt op {dateTime}");   // detail_updated
// Built with withArgs, not plural, so "stippen" follows every value of the valueArg count.
inline constexpr MessageFunction m21 = withArgs(21, {valueArg("count")}, "{count} stippen");  // home_dots_count
// 1 gives "1 jaar geleden vandaag" and 3 gives "3 jaar geleden vandaag". As in m3, the two forms
// differ only in the number.
inline constexpr MessageFunction m22 =
    plural(22, intArg("years"),
           {.one = "1 jaar geleden vandaag", .other = "{years} jaar geleden vandaag"});      // home_former_me_years
// Built with withArgs over an integer, so there is no plural choice and "notities" follows every
// count. m36 has the same text under its own number.
inline constexpr MessageFunction m23 = withArgs(23, {intArg("count")}, "{count} notities");  // insights_day_dots_count
// The unit is shortened to "d", so 7 gives "7 d".
inline constexpr MessageFunction m24 = withArgs(24, {intArg("days")}, "{days} d");           // insights_streak_days
// The integer year is placed inside the sentence, after "in".
inline constexpr MessageFunction m25 =
    withArgs(25, {intArg("year")},
             "Zet je eerste stip in {year} om het jaaroverzicht te openen.");  // insights_year_review_empty
// year is an integer and count is declared with textArg, the same argument kinds as the Korean
// m26. "stippen" is fixed after the count.
inline constexpr MessageFunction m26 =
    withArgs(26, {intArg("year"), textArg("count")}, "Jouw {year} · {count} stippen");  // insights_year_review_title
// imported 10 and skipped 2 give "10 geïmporteerd (2 duplicaten overgeslagen)". The skipped count
// sits inside the parentheses.
inline constexpr MessageFunction m27 =
    withArgs(27, {intArg("imported"), intArg("skipped")},
             "{imported} geïmporteerd ({skipped} duplicaten overgeslagen)");                   // io_import_result
// A single pattern for every integer count, so 7 gives "7 resultaten".
inline constexpr MessageFunction m32 = withArgs(32, {intArg("count")}, "{count} resultaten");  // search_results_count
// The integer year follows "Mijn" with no further text.
inline constexpr MessageFunction m33 = withArgs(33, {intArg("year")}, "Mijn {year}");    // share_heatmap_card_title
// The badge is in capitals with a valueArg year, so only the year varies.
inline constexpr MessageFunction m34 = withArgs(34, {valueArg("year")}, "JOUW {year}");  // share_year_card_badge
// year is a valueArg, as in m34, and ends the sentence.
inline constexpr MessageFunction m35 =
    withArgs(35, {valueArg("year")}, "Nog geen stippen in {year}.");                         // share_year_no_data
// Same text as m23 under its own number. Across m0 to m36, the numbers, keys and argument kinds
// here match those of the Korean catalogue in this document.
inline constexpr MessageFunction m36 = withArgs(36, {intArg("count")}, "{count} notities");  // snapshots_rows

// The entries of all 267 keys, in code-unit order of the keys.
inline constexpr Message kMessages[] = {
    {"annotation_action", "Vul aan"},
    {"annotation_delta_days", m0},
    {"annotation_delta_half_month", "2 weken later"},
    {"annotation_delta_months", m1},
    {"annotation_delta_same_day", "Dezelfde dag"},
    {"annotation_delta_weeks", m2},
    {"annotation_delta_years", m3},
    {"annotation_delta_years_months", m4},
    {"annotation_discard_body", "Je aanvulling is nog niet bewaard en gaat verloren."},
    {"annotation_discard_confirm", "Gooi weg"},
    {"annotation_discard_title", "Aanvulling weggooien?"},
    {"annotation_editor_title", "Aanvullen"},
    {"annotation_former_me_prompt", "Hoe kijk je hier nu tegenaan?"},
    {"annotation_origin_label", "Origineel"},
    {"annotation_placeholder", "Wat denk je er nu van?"},
    {"annotation_quote_prefix", m5},
    {"annotation_root_deleted", "De oorspronkelijke notitie is verwijderd"},
    {"annotation_root_in_trash", "De oorspronkelijke notitie staat in de prullenbak"},
    {"annotation_root_in_trash_desc", "Zet de notitie terug om de oorspronkelijke gedachte te zien."},
    {"annotation_saved", "Aanvulling bewaard"},
    {"annotation_section_title", m6},
    {"annotation_unit_months", m7},
    {"annotation_unit_years", m8},
    {"annotation_write", "Schrijf een aanvulling"},
    {"app_name", "velmor"},
    {"app_tagline", "Leg je gedachten vast, blik terug en verbind ze."},
    {"backup_auto_daily", "Dagelijkse automatische back-up"},
    {"backup_auto_daily_desc", "Maakt automatisch één keer per dag een back-up terwijl je schrijft."},
    {"backup_backing_up", "Back-up maken…"},
    {"backup_cloud_title", m9},
    {"backup_delete_confirm_body", m10},
    {"backup_delete_confirm_title", "Cloudback-up verwijderen?"},
    {"backup_failed", m11},
    {"backup_icloud_unavailable", "iCloud Drive staat uit. Schakel iCloud voor velmor in via Systeeminstellingen."},
    {"backup_invalid_corrupt",
     "Dit back-upbestand is beschadigd en kan niet worden gelezen. Je lokale notities zijn niet gewijzigd."},
    {"backup_invalid_empty", "Dit back-upbestand is leeg of ontbreekt. Je lokale notities zijn niet gewijzigd."},
    {"backup_invalid_newer", "Deze back-up is gemaakt met een nieuwere versie van velmor. Werk de app eerst bij."},
    {"backup_invalid_not_velmor",
     "Dit bestand is geen geldige velmor-back-up. Je lokale notities zijn niet gewijzigd."},
    {"backup_last_at", m12},
    {"backup_list_empty", m13},
    {"backup_list_title", "Cloudback-ups"},
    {"backup_never", "Nog geen back-up"},
    {"backup_now", "Maak nu een back-up"},
    {"backup_open_settings", "Open Instellingen"},
    {"backup_restore_confirm_body",
     "Herstellen voegt de notities uit deze back-up samen met je huidige notities. Er wordt geen enkele bestaande "
     "notitie verwijderd."},
    {"backup_restore_confirm_title", "Back-up samenvoegen?"},
    {"backup_restore_result", m14},
    {"backup_restore_up_to_date", "Alles is al bijgewerkt"},
    {"backup_sign_in", m15},
    {"backup_success", m16},
    {"backup_title", "Back-up en herstel"},
    {"capture_clear_tooltip", "Wis tekst"},
    {"capture_clipboard_pasted", "Geplakt vanaf klembord"},
    {"capture_discard_body", "Wil je dit bewaren als concept voor de volgende keer?"},
    {"capture_discard_draft", "Gooi weg"},
    {"capture_discard_title", "Niet-bewaarde notitie"},
    {"capture_draft_restored", "Concept teruggezet"},
    {"capture_keep_draft", "Bewaar concept"},
    {"capture_pin_tooltip", "Zet notitie vast"},
    {"capture_placeholder", "Noteer een gedachte… verbind later met #tags"},
    {"capture_saved", "Notitie bewaard"},
    {"capture_tag_create", m17},
    {"capture_tag_tooltip", "Voeg #tag in"},
    {"capture_too_large", "De tekst is te groot om te bewaren (hoogstens 16 MiB)."},
    {"capture_voice_listening", "Luisteren… tik om te stoppen"},
    {"capture_voice_tooltip", "Dicteren"},
    {"capture_voice_unavailable", "Spraakherkenning is niet beschikbaar op dit toestel"},
    {"common_back", "Terug"},
    {"common_cancel", "Annuleer"},
    {"common_clear", "Wis"},
    {"common_close", "Sluit"},
    {"common_confirm", "Bevestig"},
    {"common_copied", "Gekopieerd"},
    {"common_copy", "Kopieer"},
    {"common_delete", "Verwijder"},
    {"common_done", "Klaar"},
    {"common_edit", "Wijzig"},
    {"common_more", "Meer"},
    {"common_next", "Volgende"},
    {"common_restore", "Zet terug"},
    {"common_retry", "Probeer opnieuw"},
    {"common_save", "Bewaar"},
    {"common_share", "Deel"},
    {"common_skip", "Sla over"},
    {"common_undo", "Maak ongedaan"},
    {"date_today", "Vandaag"},
    {"date_yesterday", "Gisteren"},
    {"detail_collapse", "Toon minder"},
    {"detail_created", m18},
    {"detail_expand_full", "Toon alles"},
    {"detail_no_related", "Blijf noteren: verwante notities verschijnen hier vanzelf."},
    {"detail_not_found", "Deze notitie is niet gevonden."},
    {"detail_on_this_day", "Op deze dag"},
    {"detail_related_title", "Verwante ideeën"},
    {"detail_same_tag", "Zelfde tag"},
    {"detail_similar_ideas", "Vergelijkbare ideeën"},
    {"detail_title", "Notitie"},
    {"detail_updated", m20},
    {"home_all_tags", "Alle"},
    {"home_banner_corrupt_body",
     "Het vorige bestand kon niet worden geopend en is veilig bewaard. Herstel vanuit een lokale snapshot of een "
     "cloudback-up om je notities terug te halen."},
    {"home_banner_corrupt_title", "Database veilig hersteld"},
    {"home_banner_legacy_body",
     "Je notities zijn veilig en intact, maar de prullenbak is tijdelijk niet beschikbaar. Je kunt altijd een lokale "
     "snapshot bekijken of samenvoegen."},
    {"home_banner_legacy_title", "Compatibiliteitsmodus actief"},
    {"home_banner_restore_action", "Open lokale snapshots"},
    {"home_collapse", "Klap in"},
    {"home_dots_count", m21},
    {"home_empty_subtitle", "Een vluchtig idee, een citaat of een kleine observatie."},
    {"home_empty_title", "Tik op + voor je eerste stip"},
    {"home_expand", "Klap uit"},
    {"home_fab_tooltip", "Nieuwe notitie (houd vast voor spraak)"},
    {"home_former_me_month", "Een maand geleden"},
    {"home_former_me_random", "Willekeurige terugblik"},
    {"home_former_me_years", m22},
    {"home_insights_tooltip", "Inzichten"},
    {"home_moved_to_trash", "Naar prullenbak verplaatst"},
    {"home_past_today", "Mijn vroegere ik"},
    {"home_pin", "Zet vast"},
    {"home_pinned", "Vastgezet"},
    {"home_pull_search", "Trek omlaag om te zoeken"},
    {"home_release_search", "Laat los om te zoeken"},
    {"home_restored_from_trash", "Notitie teruggezet"},
    {"home_search_tooltip", "Zoek"},
    {"home_settings_tooltip", "Instellingen"},
    {"home_share_card", "Deel kaart"},
    {"home_unpin", "Maak los"},
    {"insights_active_days", "Actieve dagen"},
    {"insights_coming_soon",
     "De volledige heatmap van 26 weken, de top tags en het jaaroverzicht komen in de volgende update."},
    {"insights_current_streak", "Huidige reeks"},
    {"insights_day_dots_count", m23},
    {"insights_day_empty", "Geen notities op deze dag"},
    {"insights_heatmap_less", "Minder"},
    {"insights_heatmap_more", "Meer"},
    {"insights_heatmap_share", "Deel kaart"},
    {"insights_heatmap_subtitle", "Laatste 26 weken · Veeg voor eerder"},
    {"insights_heatmap_title", "Stippenritme"},
    {"insights_longest_streak", "Langste reeks"},
    {"insights_on_this_day_empty", "Nog geen notities van deze datum in eerdere jaren."},
    {"insights_on_this_day_title", "Op deze dag"},
    {"insights_random_empty", "Leg een paar notities vast om een oude gedachte terug te zien."},
    {"insights_random_shuffle", "Toon een andere"},
    {"insights_random_title", "Willekeurige terugblik"},
    {"insights_streak_days", m24},
    {"insights_this_month", "Deze maand"},
    {"insights_title", "Inzichten"},
    {"insights_top_tags_empty", "Geef je notities #tags en zie je thema's ontstaan."},
    {"insights_top_tags_title", "Top 10 tags"},
    {"insights_total_dots", "Notities in totaal"},
    {"insights_weekday_fri", "V"},
    {"insights_weekday_mon", "M"},
    {"insights_weekday_wed", "W"},
    {"insights_year_review_empty", m25},
    {"insights_year_review_subtitle", "Maak je kaart met het jaaroverzicht"},
    {"insights_year_review_title", m26},
    {"io_export_empty", "Je hebt nog geen notities om te exporteren."},
    {"io_export_json_desc", "Gestructureerd archief van alle actieve notities, met tijdstempels."},
    {"io_export_json_title", "Exporteer als JSON"},
    {"io_export_md_desc", "Leesbaar document, klaar voor Obsidian, Bear of Notion."},
    {"io_export_md_title", "Exporteer als Markdown"},
    {"io_export_section", "Exporteren"},
    {"io_import_button", "Kies JSON-bestand"},
    {"io_import_invalid", "Kan geen JSON-lijst uit dit bestand lezen."},
    {"io_import_result", m27},
    {"io_import_section", "Importeren"},
    {"io_import_tolvane_desc",
     "Voegt notities uit een Tolvane JSON-bestand samen zonder je bestaande notities te wissen."},
    {"io_import_tolvane_title", "Tolvane JSON importeren"},
    {"io_title", "Importeren en exporteren"},
    {"onboarding_body_1",
     "Begin meteen met schrijven, met slimme klembordherkenning die je altijd ongedaan kunt maken."},
    {"onboarding_body_2", "Ontdek gedachten van jaren geleden, van vorige maand of van een toevallig moment opnieuw."},
    {"onboarding_body_3", "Verbind je gedachten van toen en nu met #tags en ‘Op deze dag’."},
    {"onboarding_cta_start", "Begin met noteren"},
    {"onboarding_title_1", "Schrijf zodra\nje opent"},
    {"onboarding_title_2", "Je vroegere zelf\nkomt weer langs"},
    {"onboarding_title_3", "Stippen vormen\nvanzelf lijnen"},
    {"paste_guide_allow", "Sta toe"},
    {"paste_guide_ask", "Vraag"},
    {"paste_guide_body",
     "iOS vraagt het elke keer als een app tekst leest die in een andere app is gekopieerd. Zet in Instellingen ‘Plak "
     "vanuit andere apps’ op ‘Sta toe’ en automatisch plakken werkt zonder onderbreking."},
    {"paste_guide_deny", "Weiger"},
    {"paste_guide_info_label", "Zo stop je de plakvraag"},
    {"paste_guide_note", "iOS laat apps deze instelling niet lezen, daarom blijft deze tip hier staan."},
    {"paste_guide_open", "Open Instellingen"},
    {"paste_guide_path", "Instellingen › velmor"},
    {"paste_guide_row", "Plak vanuit andere apps"},
    {"paste_guide_title", "Moe van de plakvraag?"},
    {"search_empty_subtitle", "Probeer een ander zoekwoord of tik hierboven op een #tag."},
    {"search_empty_title", "Geen notities gevonden"},
    {"search_hint", "Zoek notities of #tags…"},
    {"search_popular_tags", "Tags"},
    {"search_results_count", m32},
    {"search_title", "Zoeken"},
    {"settings_auto_paste", "Klembord automatisch plakken"},
    {"settings_auto_paste_desc", "Stelt nieuwe tekst van het klembord voor; met één tik maak je het ongedaan."},
    {"settings_backup_restore", "Back-up en herstel"},
    {"settings_debug_onboarding", "Bekijk introductie"},
    {"settings_debug_section", "Debugtools"},
    {"settings_debug_seed", "32 demonotities toevoegen"},
    {"settings_debug_seed_done", "32 demonotities toegevoegd"},
    {"settings_feedback", "Stuur feedback"},
    {"settings_former_me", "Former Me-kaart"},
    {"settings_former_me_desc", "Toont herinneringen van vorige jaren en maanden op het beginscherm."},
    {"settings_import_export", "Importeren en exporteren"},
    {"settings_local_snapshots", "Lokale snapshots"},
    {"settings_open_create", "Editor openen bij start"},
    {"settings_open_create_desc", "Opent meteen een nieuwe notitie als je velmor start."},
    {"settings_privacy", "Privacybeleid"},
    {"settings_rate", "Beoordeel velmor"},
    {"settings_section_about", "Over"},
    {"settings_section_capture", "Noteren"},
    {"settings_section_data", "Gegevens en veiligheid"},
    {"settings_section_revisit", "Terugblikken"},
    {"settings_terms", "Gebruiksvoorwaarden"},
    {"settings_title", "Instellingen"},
    {"settings_trash", "Prullenbak"},
    {"settings_version", "Versie"},
    {"share_coming_soon",
     "Kaartsjablonen en afbeeldingsexport komen in de volgende update. Je kunt deze notitie nu al als tekst delen."},
    {"share_heatmap_card_subtitle", "Stippenritme van 26 weken"},
    {"share_heatmap_card_title", m33},
    {"share_open_settings", "Open Instellingen"},
    {"share_option_annotations", "Aanvullingen"},
    {"share_option_date", "Datum"},
    {"share_option_tags", "Tags"},
    {"share_option_theme", "Stijl"},
    {"share_option_watermark", "Watermerk"},
    {"share_permission_body",
     "velmor heeft toegang nodig om kaarten in Foto's te bewaren. Schakel dit in via Instellingen of gebruik Deel."},
    {"share_permission_title", "Toegang tot Foto's nodig"},
    {"share_ratio_label", "Verhouding"},
    {"share_save_failed", "Kan afbeelding niet bewaren"},
    {"share_save_gallery", "Bewaar afbeelding"},
    {"share_saved_to_gallery", "Bewaard in Foto's"},
    {"share_saving", "Exporteren…"},
    {"share_system_share", "Deel"},
    {"share_template_blue", "Lichtblauw"},
    {"share_template_brand", "Geel"},
    {"share_template_dark", "Donker"},
    {"share_template_grey", "Lichtgrijs"},
    {"share_template_white", "Wit"},
    {"share_text_now", "Deel als tekst"},
    {"share_theme_dark", "Donker"},
    {"share_theme_light", "Licht"},
    {"share_title", "Deel kaart"},
    {"share_watermark_text", "made with velmor"},
    {"share_year_busiest_month", "Drukste maand"},
    {"share_year_card_badge", m34},
    {"share_year_card_title", "Jaaroverzicht"},
    {"share_year_dots_unit", "stippen"},
    {"share_year_no_data", m35},
    {"share_year_quote_label", "Citaat van het jaar"},
    {"share_year_top_tags", "Top tags"},
    {"snapshots_empty", "Nog geen lokale snapshots."},
    {"snapshots_kind_corrupt", "Bewaard bestand"},
    {"snapshots_kind_daily", "Dagelijkse snapshot"},
    {"snapshots_kind_pre_import", "Vóór import"},
    {"snapshots_kind_pre_migration", "Veiligheid vóór migratie"},
    {"snapshots_kind_pre_purge", "Vóór definitief wissen"},
    {"snapshots_kind_pre_restore", "Vóór herstel"},
    {"snapshots_rows", m36},
    {"snapshots_subtitle",
     "velmor bewaart automatisch veiligheidssnapshots op dit toestel vóór grote acties. Herstellen voegt altijd samen "
     "zonder te wissen."},
    {"snapshots_title", "Lokale snapshots"},
    {"trash_empty_all", "Leeg prullenbak"},
    {"trash_empty_subtitle", "Verwijderde notities blijven hier veilig bewaard, zodat je ze altijd kunt terugzetten."},
    {"trash_empty_title", "De prullenbak is leeg"},
    {"trash_legacy_notice", "De prullenbak is niet beschikbaar in compatibiliteitsmodus."},
    {"trash_purge_confirm_body",
     "Dit kan niet ongedaan worden gemaakt. Vóór het wissen wordt automatisch een lokale snapshot bewaard."},
    {"trash_purge_confirm_title", "Definitief verwijderen?"},
    {"trash_purge_one", "Verwijder definitief"},
    {"trash_purged", "Definitief verwijderd"},
    {"trash_subtitle", "Verwijderde notities blijven hier 30 dagen voordat ze definitief worden gewist."},
    {"trash_title", "Prullenbak"},
};

// The catalogue, a constant in read-only data.
const MessageLookup& messages();

}  // namespace velmor::intl::messages_nl
