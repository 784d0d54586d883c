// The French catalogue (locale name "fr").
//
// Addresses the user with "vous"; a dot is a "note", or a "point" where dots
// are counted or placed. French puts 0 as well as 1 in the plural category one,
// whose forms write "1" themselves; the app asks for these counts only from 1 up.
// Like the English table, each argument is written as its name in braces and
// "\n" is a line break; the keys, their kinds and the functions' numbers and
// parameters are those of the English catalogue.
#pragma once

#include <iterator>
#include <string_view>

#include "l10n/intl/message_lookup.h"

namespace velmor::intl::messages_fr {

// Locale name of the French catalogue, the same "fr" that the namespace messages_fr carries.
// Because it is an inline constexpr variable in a header, every translation unit that includes
// this header shares one definition and can use the name in constant expressions.
inline constexpr std::string_view kLocaleName = "fr";

// Like every function constant here, m0 passes as its first argument the number in its own name,
// and kMessages refers to it under a single key, annotation_delta_days. Designated initializers
// must follow the order in which the members are declared, so .one stays ahead of .other. For
// example, days 1 picks "1 jour plus tard" and days 12 gives "12 jours plus tard". French also
// puts 0 in the one category, so days 0 would print "1 jour plus tard"; this is why the counts
// start at 1.
inline constexpr MessageFunction m0 =
    plural(0, intArg("days"), {.one = "1 jour plus tard", .other = "{days} jours plus tard"});  // annotation_delta_days
// "mois" has the same spelling in both forms, so only the literal "1" and the placeholder tell
// them apart. For example, months 1 gives "1 mois plus tard" and months 4 gives "4 mois plus
// tard". If the one form used the placeholder, it would show the number passed in, which for
// French could also be 0.
inline constexpr MessageFunction m1 = plural(
    1, intArg("months"), {.one = "1 mois plus tard", .other = "{months} mois plus tard"});  // annotation_delta_months
// For example, weeks 3 gives "3 semaines plus tard". Weeks 2 gives "2 semaines plus tard", the
// same text that annotation_delta_half_month holds as a fixed string with no function behind it.
inline constexpr MessageFunction m2 =
    plural(2, intArg("weeks"),
           {.one = "1 semaine plus tard", .other = "{weeks} semaines plus tard"});  // annotation_delta_weeks
// For example, years 1 selects the one form, "1 an plus tard", and years 3 selects the other form,
// "3 ans plus tard". Only the other form contains the {years} placeholder, so only that form ever
// shows the count passed in.
inline constexpr MessageFunction m3 =
    plural(3, intArg("years"), {.one = "1 an plus tard", .other = "{years} ans plus tard"});  // annotation_delta_years
// This function takes two pieces that are already text rather than counts, so there is no plural
// choice inside it; any singular or plural form is chosen before the pieces arrive. For example,
// yearsText "2 ans" and monthsText "3 mois", which are the shapes that m8 and m7 produce, give "2
// ans et 3 mois plus tard". The words "et" and "plus tard" are fixed.
inline constexpr MessageFunction m4 =
    withArgs(4, {textArg("yearsText"), textArg("monthsText")},
             "{yearsText} et {monthsText} plus tard");  // annotation_delta_years_months
// The middle dot and the spaces around it are part of the pattern, so the caller passes only the
// quoted text. For example, snippet "relire le plan" gives "Annotation · relire le plan".
inline constexpr MessageFunction m5 =
    withArgs(5, {textArg("snippet")}, "Annotation · {snippet}");  // annotation_quote_prefix
// The noun has the same stem in both forms, so the other form only adds a final s. For example,
// count 1 gives "1 annotation" and count 7 gives "7 annotations".
inline constexpr MessageFunction m6 =
    plural(6, intArg("count"), {.one = "1 annotation", .other = "{count} annotations"});  // annotation_section_title
// This is the bare unit, with no "plus tard", which fits the monthsText slot of m4. For example,
// months 1 gives "1 mois" and months 5 gives "5 mois".
inline constexpr MessageFunction m7 =
    plural(7, intArg("months"), {.one = "1 mois", .other = "{months} mois"});  // annotation_unit_months
// This is the bare unit used for the yearsText piece of m4. For example, years 1 gives "1 an" and
// years 2 gives "2 ans", so the noun itself changes between the two forms.
inline constexpr MessageFunction m8 =
    plural(8, intArg("years"), {.one = "1 an", .other = "{years} ans"});  // annotation_unit_years
// provider is declared with textArg here, as it is in m10, m13 and m16. For example, provider
// "iCloud Drive" gives "Sauvegarde iCloud Drive".
inline constexpr MessageFunction m9 =
    withArgs(9, {textArg("provider")}, "Sauvegarde {provider}");  // backup_cloud_title
// The compiler joins adjacent string literals into one pattern. The space at the end of the first
// piece keeps "locales" and "restent" apart; without it the result would contain "localesrestent".
// The {provider} placeholder appears only in the first piece.
inline constexpr MessageFunction m10 = withArgs(10, {textArg("provider")},
                                                "Supprime uniquement le fichier sur {provider}. Vos notes locales "
                                                "restent intactes.");  // backup_delete_confirm_body
// French typography puts a space before the colon, and that space is written into the pattern. For
// example, error "délai dépassé" gives "Échec : délai dépassé".
inline constexpr MessageFunction m11 = withArgs(11, {textArg("error")}, "Échec : {error}");  // backup_failed
// dateTime is declared with textArg here, the same kind that m20 uses for its dateTime; m18 uses
// valueArg for a parameter of the same name.
inline constexpr MessageFunction m12 =
    withArgs(12, {textArg("dateTime")}, "Dernière sauvegarde : {dateTime}");  // backup_last_at
// provider is again a textArg. For example, provider "iCloud Drive" gives "Aucune sauvegarde sur
// iCloud Drive pour l'instant.".
inline constexpr MessageFunction m13 =
    withArgs(13, {textArg("provider")}, "Aucune sauvegarde sur {provider} pour l'instant.");  // backup_list_empty
// Both counts fill one fixed string, with no plural branch, so the wording stays the same whatever
// the values are. For example, inserted 3 and updated 2 give "3 ajoutées, 2 mises à jour".
inline constexpr MessageFunction m14 =
    withArgs(14, {intArg("inserted"), intArg("updated")},
             "{inserted} ajoutées, {updated} mises à jour");  // backup_restore_result
// provider is declared with valueArg here, while m9, m10, m13 and m16 declare it with textArg. The
// kind, like the number 15, follows the English catalogue, so changing either one in this file
// alone breaks that match.
inline constexpr MessageFunction m15 = withArgs(15, {valueArg("provider")}, "Connecter {provider}");  // backup_sign_in
// provider is a textArg here. For example, provider "iCloud Drive" gives "Sauvegardé sur iCloud
// Drive".
inline constexpr MessageFunction m16 =
    withArgs(16, {textArg("provider")}, "Sauvegardé sur {provider}");                     // backup_success
// The "#" is written into the pattern before the placeholder, so the tag is passed without it. For
// example, tag "voyage" gives "+ Créer #voyage"; a tag that already begins with "#" would print
// two of them.
inline constexpr MessageFunction m17 = withArgs(17, {textArg("tag")}, "+ Créer #{tag}");  // capture_tag_create
// dateTime is declared with valueArg here, while m20 declares its dateTime with textArg. "Créée
// le" is the feminine form, agreeing with "note", and it comes before the inserted date.
inline constexpr MessageFunction m18 = withArgs(18, {valueArg("dateTime")}, "Créée le {dateTime}");    // detail_created
// This dateTime is a textArg, which is a different kind from the valueArg dateTime of m18 even
// though the two parameters have the same name. The kinds follow the English catalogue and cannot
// be swapped independently in this file.
inline constexpr MessageFunction m20 = withArgs(20, {textArg("dateTime")}, "Modifiée le {dateTime}");  // detail_updated
// This is withArgs rather than plural, so "points" is fixed for every count. For example, count 40
// gives "40 points". count is a valueArg here, while m23 and m32 use intArg.
inline constexpr MessageFunction m21 = withArgs(21, {valueArg("count")}, "{count} points");  // home_dots_count
// The count sits inside the phrase, after "Il y a", rather than at its start. For example, years 1
// gives "Il y a 1 an" and years 10 gives "Il y a 10 ans".
inline constexpr MessageFunction m22 =
    plural(22, intArg("years"), {.one = "Il y a 1 an", .other = "Il y a {years} ans"});   // home_former_me_years
// The pattern is the same "{count} notes" text as m36. It is still a separate constant, because
// each constant carries its own number, here 23, and its own key in kMessages.
inline constexpr MessageFunction m23 = withArgs(23, {intArg("count")}, "{count} notes");  // insights_day_dots_count
// The abbreviation "j" is the same in the singular and the plural, so no plural function is
// needed. For example, days 7 gives "7 j".
inline constexpr MessageFunction m24 = withArgs(24, {intArg("days")}, "{days} j");        // insights_streak_days
// year is an intArg and is inserted after "en". The rest of the sentence is fixed text.
inline constexpr MessageFunction m25 =
    withArgs(25, {intArg("year")},
             "Ajoutez votre premier point en {year} pour débloquer le bilan.");  // insights_year_review_empty
// year arrives as an intArg while count arrives as text, so any formatting of the count is already
// done before the call. For example, count "1 250" fills the slot as "1 250 points".
inline constexpr MessageFunction m26 =
    withArgs(26, {intArg("year"), textArg("count")}, "Votre {year} · {count} points");  // insights_year_review_title
// The parentheses are literal text in the pattern. For example, imported 12 and skipped 3 give "12
// importées (3 doublons ignorés)". As with m14, there is no plural branch.
inline constexpr MessageFunction m27 =
    withArgs(27, {intArg("imported"), intArg("skipped")},
             "{imported} importées ({skipped} doublons ignorés)");                            // io_import_result
// For example, count 5 gives "5 résultats". The plural "résultats" is fixed for every count.
inline constexpr MessageFunction m32 = withArgs(32, {intArg("count")}, "{count} résultats");  // search_results_count
// The title uses "Mon", the first person, while m26 and m34 use "Votre". year is an intArg here
// but a valueArg in m34 and m35.
inline constexpr MessageFunction m33 = withArgs(33, {intArg("year")}, "Mon {year}");      // share_heatmap_card_title
// The capitals are written out in the pattern itself, and year is inserted as a valueArg.
inline constexpr MessageFunction m34 = withArgs(34, {valueArg("year")}, "VOTRE {year}");  // share_year_card_badge
// year is a valueArg and is inserted after "en". For example, a year with no points reads "Aucun
// point en " followed by that year and " pour l'instant.".
inline constexpr MessageFunction m35 =
    withArgs(35, {valueArg("year")}, "Aucun point en {year} pour l'instant.");            // share_year_no_data
// The text is the same as m23, but this constant is kept separate, with its own number 36, for the
// key snapshots_rows. For example, count 8 gives "8 notes".
inline constexpr MessageFunction m36 = withArgs(36, {intArg("count")}, "{count} notes");  // snapshots_rows

// The entries of all 267 keys, in code-unit order of the keys.
inline constexpr Message kMessages[] = {
    {"annotation_action", "Annoter"},
    {"annotation_delta_days", m0},
    {"annotation_delta_half_month", "2 semaines plus tard"},
    {"annotation_delta_months", m1},
    {"annotation_delta_same_day", "Le même jour"},
    {"annotation_delta_weeks", m2},
    {"annotation_delta_years", m3},
    {"annotation_delta_years_months", m4},
    {"annotation_discard_body", "Votre annotation non enregistrée sera perdue."},
    {"annotation_discard_confirm", "Abandonner"},
    {"annotation_discard_title", "Abandonner l'annotation ?"},
    {"annotation_editor_title", "Annoter"},
    {"annotation_former_me_prompt", "Comment voyez-vous cela aujourd'hui ?"},
    {"annotation_origin_label", "Original"},
    {"annotation_placeholder", "Qu'en pensez-vous aujourd'hui ?"},
    {"annotation_quote_prefix", m5},
    {"annotation_root_deleted", "La note d'origine a été supprimée"},
    {"annotation_root_in_trash", "La note d'origine est dans la corbeille"},
    {"annotation_root_in_trash_desc", "Restaurez-la pour revoir la pensée d'origine."},
    {"annotation_saved", "Annotation enregistrée"},
    {"annotation_section_title", m6},
    {"annotation_unit_months", m7},
    {"annotation_unit_years", m8},
    {"annotation_write", "Écrire une annotation"},
    {"app_name", "velmor"},
    {"app_tagline", "Noter, revoir et relier vos pensées."},
    {"backup_auto_daily", "Sauvegarde automatique quotidienne"},
    {"backup_auto_daily_desc", "Sauvegarde discrètement une fois par jour."},
    {"backup_backing_up", "Sauvegarde en cours…"},
    {"backup_cloud_title", m9},
    {"backup_delete_confirm_body", m10},
    {"backup_delete_confirm_title", "Supprimer la sauvegarde cloud ?"},
    {"backup_failed", m11},
    {"backup_icloud_unavailable", "iCloud Drive est désactivé. Activez iCloud pour velmor dans les Réglages."},
    {"backup_invalid_corrupt",
     "Ce fichier de sauvegarde est endommagé et illisible. Vos notes locales n'ont pas changé."},
    {"backup_invalid_empty", "Ce fichier de sauvegarde est vide ou introuvable. Vos notes locales n'ont pas changé."},
    {"backup_invalid_newer",
     "Cette sauvegarde vient d'une version plus récente de velmor. Mettez d'abord l'app à jour."},
    {"backup_invalid_not_velmor",
     "Ce fichier n'est pas une sauvegarde velmor valide. Vos notes locales n'ont pas changé."},
    {"backup_last_at", m12},
    {"backup_list_empty", m13},
    {"backup_list_title", "Sauvegardes cloud"},
    {"backup_never", "Aucune sauvegarde pour l'instant"},
    {"backup_now", "Sauvegarder maintenant"},
    {"backup_open_settings", "Ouvrir les Réglages"},
    {"backup_restore_confirm_body",
     "La restauration fusionne les notes de cette sauvegarde avec vos notes actuelles. Aucune de vos notes existantes "
     "ne sera supprimée."},
    {"backup_restore_confirm_title", "Fusionner cette sauvegarde ?"},
    {"backup_restore_result", m14},
    {"backup_restore_up_to_date", "Tout est déjà à jour"},
    {"backup_sign_in", m15},
    {"backup_success", m16},
    {"backup_title", "Sauvegarde et restauration"},
    {"capture_clear_tooltip", "Effacer le texte"},
    {"capture_clipboard_pasted", "Collé depuis le presse-papiers"},
    {"capture_discard_body", "Voulez-vous garder ce texte en brouillon pour la prochaine fois ?"},
    {"capture_discard_draft", "Abandonner"},
    {"capture_discard_title", "Note non enregistrée"},
    {"capture_draft_restored", "Brouillon restauré"},
    {"capture_keep_draft", "Garder le brouillon"},
    {"capture_pin_tooltip", "Épingler la note"},
    {"capture_placeholder", "Notez une pensée… utilisez des #tags"},
    {"capture_saved", "Note enregistrée"},
    {"capture_tag_create", m17},
    {"capture_tag_tooltip", "Insérer un #tag"},
    {"capture_too_large", "Le texte est trop volumineux pour être enregistré (16 Mio au maximum)."},
    {"capture_voice_listening", "À l'écoute… touchez pour arrêter"},
    {"capture_voice_tooltip", "Dictée vocale"},
    {"capture_voice_unavailable", "La reconnaissance vocale n'est pas disponible sur cet appareil"},
    {"common_back", "Retour"},
    {"common_cancel", "Annuler"},
    {"common_clear", "Effacer"},
    {"common_close", "Fermer"},
    {"common_confirm", "Confirmer"},
    {"common_copied", "Copié"},
    {"common_copy", "Copier"},
    {"common_delete", "Supprimer"},
    {"common_done", "Terminé"},
    {"common_edit", "Modifier"},
    {"common_more", "Plus"},
    {"common_next", "Suivant"},
    {"common_restore", "Restaurer"},
    {"common_retry", "Réessayer"},
    {"common_save", "Enregistrer"},
    {"common_share", "Partager"},
    {"common_skip", "Passer"},
    {"common_undo", "Annuler"},
    {"date_today", "Aujourd'hui"},
    {"date_yesterday", "Hier"},
    {"detail_collapse", "Afficher moins"},
    {"detail_created", m18},
    {"detail_expand_full", "Tout afficher"},
    {"detail_no_related", "Continuez à noter : les notes liées apparaîtront ici automatiquement."},
    {"detail_not_found", "Cette note est introuvable."},
    {"detail_on_this_day", "Ce jour-là"},
    {"detail_related_title", "Idées liées"},
    {"detail_same_tag", "Même tag"},
    {"detail_similar_ideas", "Idées similaires"},
    {"detail_title", "Note"},
    {"detail_updated", m20},
    {"home_all_tags", "Tous"},
    {"home_banner_corrupt_body",
     "Le fichier précédent n'a pas pu être ouvert et a été mis en lieu sûr. Restaurez un instantané local ou une "
     "sauvegarde cloud pour récupérer vos notes."},
    {"home_banner_corrupt_title", "Base de données récupérée sans perte"},
    {"home_banner_legacy_body",
     "Vos notes sont intactes, mais la corbeille est indisponible pour le moment. Les instantanés locaux restent "
     "accessibles."},
    {"home_banner_legacy_title", "Mode de compatibilité activé"},
    {"home_banner_restore_action", "Ouvrir les instantanés locaux"},
    {"home_collapse", "Réduire"},
    {"home_dots_count", m21},
    {"home_empty_subtitle", "Une idée fugace, une citation ou une petite observation."},
    {"home_empty_title", "Touchez + pour ajouter votre premier point"},
    {"home_expand", "Développer"},
    {"home_fab_tooltip", "Nouvelle note (appui long pour dicter)"},
    {"home_former_me_month", "Il y a un mois"},
    {"home_former_me_random", "Souvenir au hasard"},
    {"home_former_me_years", m22},
    {"home_insights_tooltip", "Aperçu"},
    {"home_moved_to_trash", "Placée dans la corbeille"},
    {"home_past_today", "Moi d’avant"},
    {"home_pin", "Épingler"},
    {"home_pinned", "Épinglée"},
    {"home_pull_search", "Tirez vers le bas pour chercher"},
    {"home_release_search", "Relâchez pour chercher"},
    {"home_restored_from_trash", "Note restaurée"},
    {"home_search_tooltip", "Rechercher"},
    {"home_settings_tooltip", "Réglages"},
    {"home_share_card", "Carte"},
    {"home_unpin", "Détacher"},
    {"insights_active_days", "Jours actifs"},
    {"insights_coming_soon",
     "La carte de chaleur sur 26 semaines, les tags favoris et le bilan annuel arrivent bientôt."},
    {"insights_current_streak", "Série en cours"},
    {"insights_day_dots_count", m23},
    {"insights_day_empty", "Aucune note ce jour-là"},
    {"insights_heatmap_less", "Moins"},
    {"insights_heatmap_more", "Plus"},
    {"insights_heatmap_share", "Partager la carte"},
    {"insights_heatmap_subtitle", "26 dernières semaines · Balayez pour remonter"},
    {"insights_heatmap_title", "Rythme de points"},
    {"insights_longest_streak", "Meilleure série"},
    {"insights_on_this_day_empty", "Aucune note à cette date les années précédentes pour l'instant."},
    {"insights_on_this_day_title", "Ce jour-là"},
    {"insights_random_empty", "Ajoutez quelques notes pour voir ressurgir une pensée passée."},
    {"insights_random_shuffle", "En tirer une autre"},
    {"insights_random_title", "Au hasard"},
    {"insights_streak_days", m24},
    {"insights_this_month", "Ce mois-ci"},
    {"insights_title", "Aperçu"},
    {"insights_top_tags_empty", "Ajoutez des #tags à vos notes pour voir vos thèmes émerger."},
    {"insights_top_tags_title", "Top 10 des tags"},
    {"insights_total_dots", "Notes au total"},
    {"insights_weekday_fri", "V"},
    {"insights_weekday_mon", "L"},
    {"insights_weekday_wed", "M"},
    {"insights_year_review_empty", m25},
    {"insights_year_review_subtitle", "Créer votre carte Bilan de l'année"},
    {"insights_year_review_title", m26},
    {"io_export_empty", "Vous n'avez encore aucune note à exporter."},
    {"io_export_json_desc", "Archive complète de toutes vos notes avec leurs dates."},
    {"io_export_json_title", "Exporter en JSON"},
    {"io_export_md_desc", "Document lisible, prêt pour Obsidian, Bear ou Notion."},
    {"io_export_md_title", "Exporter en Markdown"},
    {"io_export_section", "Export"},
    {"io_import_button", "Choisir un fichier JSON"},
    {"io_import_invalid", "Impossible de lire une liste JSON dans ce fichier."},
    {"io_import_result", m27},
    {"io_import_section", "Import"},
    {"io_import_tolvane_desc", "Fusionne les notes d'un fichier JSON Tolvane sans effacer les vôtres."},
    {"io_import_tolvane_title", "Importer un JSON Tolvane"},
    {"io_title", "Import et export"},
    {"onboarding_body_1",
     "Ouvrez directement sur une note neuve, avec collage automatique visible et annulable en un geste."},
    {"onboarding_body_2", "Redécouvrez vos pensées d'il y a des années, du mois dernier ou d'un heureux hasard."},
    {"onboarding_body_3",
     "Reliez vos idées avec les #tags et retrouvez vos notes des années passées dans « Ce jour-là »."},
    {"onboarding_cta_start", "Commencer à noter"},
    {"onboarding_title_1", "Écrivez dès\nl'ouverture"},
    {"onboarding_title_2", "Votre passé\nrevient vous saluer"},
    {"onboarding_title_3", "Vos points se\nrelient peu à peu"},
    {"paste_guide_allow", "Autoriser"},
    {"paste_guide_ask", "Demander"},
    {"paste_guide_body",
     "iOS demande l’autorisation chaque fois qu’une app lit un texte copié dans une autre app. Dans Réglages, réglez « "
     "Coller depuis d’autres apps » sur « Autoriser » et le collage automatique se fera discrètement."},
    {"paste_guide_deny", "Refuser"},
    {"paste_guide_info_label", "Comment ne plus voir la demande de collage"},
    {"paste_guide_note", "iOS ne permet pas aux apps de lire ce réglage : cette astuce reste donc affichée ici."},
    {"paste_guide_open", "Ouvrir les Réglages"},
    {"paste_guide_path", "Réglages › velmor"},
    {"paste_guide_row", "Coller depuis d’autres apps"},
    {"paste_guide_title", "La demande de collage vous agace ?"},
    {"search_empty_subtitle", "Essayez un autre mot ou touchez un #tag ci-dessus."},
    {"search_empty_title", "Aucune note trouvée"},
    {"search_hint", "Chercher une note ou un #tag…"},
    {"search_popular_tags", "Tags"},
    {"search_results_count", m32},
    {"search_title", "Rechercher"},
    {"settings_auto_paste", "Collage automatique"},
    {"settings_auto_paste_desc", "Propose le nouveau texte du presse-papiers, annulable en un geste."},
    {"settings_backup_restore", "Sauvegarde et restauration"},
    {"settings_debug_onboarding", "Revoir la présentation"},
    {"settings_debug_section", "Outils de débogage"},
    {"settings_debug_seed", "Créer 32 notes de démo"},
    {"settings_debug_seed_done", "32 notes de démo créées"},
    {"settings_feedback", "Envoyer un commentaire"},
    {"settings_former_me", "Carte Former Me"},
    {"settings_former_me_desc", "Fait ressurgir sur l'accueil des souvenirs des années et des mois passés."},
    {"settings_import_export", "Import et export"},
    {"settings_local_snapshots", "Instantanés locaux"},
    {"settings_open_create", "Ouvrir l'éditeur au lancement"},
    {"settings_open_create_desc", "Ouvre directement l'éditeur au lancement de velmor."},
    {"settings_privacy", "Politique de confidentialité"},
    {"settings_rate", "Noter velmor"},
    {"settings_section_about", "À propos"},
    {"settings_section_capture", "Noter"},
    {"settings_section_data", "Données et sécurité"},
    {"settings_section_revisit", "Redécouvrir"},
    {"settings_terms", "Conditions d'utilisation"},
    {"settings_title", "Réglages"},
    {"settings_trash", "Corbeille"},
    {"settings_version", "Version"},
    {"share_coming_soon", "Les modèles de cartes arrivent bientôt. Vous pouvez déjà partager cette note en texte."},
    {"share_heatmap_card_subtitle", "Rythme sur 26 semaines"},
    {"share_heatmap_card_title", m33},
    {"share_open_settings", "Ouvrir les Réglages"},
    {"share_option_annotations", "Annotations"},
    {"share_option_date", "Date"},
    {"share_option_tags", "Tags"},
    {"share_option_theme", "Style"},
    {"share_option_watermark", "Filigrane"},
    {"share_permission_body",
     "velmor a besoin de l'accès à Photos pour enregistrer vos cartes. Activez-le dans Réglages ou utilisez « Partager "
     "»."},
    {"share_permission_title", "Accès à Photos nécessaire"},
    {"share_ratio_label", "Format"},
    {"share_save_failed", "Impossible d'enregistrer l'image"},
    {"share_save_gallery", "Enregistrer l'image"},
    {"share_saved_to_gallery", "Enregistrée dans Photos"},
    {"share_saving", "Exportation…"},
    {"share_system_share", "Partager"},
    {"share_template_blue", "Bleu clair"},
    {"share_template_brand", "Jaune"},
    {"share_template_dark", "Sombre"},
    {"share_template_grey", "Gris clair"},
    {"share_template_white", "Blanc"},
    {"share_text_now", "Partager en texte"},
    {"share_theme_dark", "Sombre"},
    {"share_theme_light", "Clair"},
    {"share_title", "Carte à partager"},
    {"share_watermark_text", "made with velmor"},
    {"share_year_busiest_month", "Mois le plus actif"},
    {"share_year_card_badge", m34},
    {"share_year_card_title", "Bilan de l'année"},
    {"share_year_dots_unit", "points"},
    {"share_year_no_data", m35},
    {"share_year_quote_label", "Citation de l'année"},
    {"share_year_top_tags", "Tags favoris"},
    {"snapshots_empty", "Aucun instantané local pour l'instant."},
    {"snapshots_kind_corrupt", "Fichier conservé"},
    {"snapshots_kind_daily", "Instantané du jour"},
    {"snapshots_kind_pre_import", "Avant l'import"},
    {"snapshots_kind_pre_migration", "Sécurité avant migration"},
    {"snapshots_kind_pre_purge", "Avant la suppression définitive"},
    {"snapshots_kind_pre_restore", "Avant la restauration"},
    {"snapshots_rows", m36},
    {"snapshots_subtitle",
     "velmor crée automatiquement des instantanés sur cet appareil avant chaque action sensible. La restauration "
     "fusionne toujours sans rien supprimer."},
    {"snapshots_title", "Instantanés locaux"},
    {"trash_empty_all", "Vider la corbeille"},
    {"trash_empty_subtitle", "Les notes supprimées restent ici en lieu sûr : vous pouvez toujours annuler."},
    {"trash_empty_title", "La corbeille est vide"},
    {"trash_legacy_notice", "La corbeille est indisponible en mode de compatibilité."},
    {"trash_purge_confirm_body",
     "Cette action est irréversible. Un instantané local de sécurité est enregistré automatiquement avant la "
     "suppression."},
    {"trash_purge_confirm_title", "Supprimer définitivement ?"},
    {"trash_purge_one", "Supprimer"},
    {"trash_purged", "Supprimée définitivement"},
    {"trash_subtitle", "Les notes supprimées restent ici 30 jours avant d'être effacées définitivement."},
    {"trash_title", "Corbeille"},
};

// The catalogue, a constant in read-only data.
const MessageLookup& messages();

}  // namespace velmor::intl::messages_fr
