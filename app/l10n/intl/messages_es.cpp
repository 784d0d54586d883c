/*
 * Supplies the Spanish message catalogue: a constant table that maps each of 267 message keys
 * either to a fixed Spanish string or to a message function that fills named arguments into a
 * template. Some of those functions also choose between a singular and a plural text by an integer
 * count. The functions m0 to m36 are built first as constexpr values, then placed in the table
 * beside their keys, so the whole catalogue is fixed at compile time. Two static_asserts guard the
 * table's size and key order, and messages() wraps the table and the locale name in one static
 * MessageLookup that all callers share.
 */
#include "l10n/intl/messages_es.h"

#include <iterator>

namespace velmor::intl::messages_es {
namespace {
// The message functions, numbered as in every catalogue (see messages_en.h).
constexpr MessageFunction m0 =
    plural(0, intArg("days"), {.one = "1 día después", .other = "{days} días después"});  // annotation_delta_days
// Like m0, each plural function takes its number, one integer argument and a pair of texts. The
// .one text writes the count as a literal 1 and never mentions the argument, while the .other text
// carries the placeholder named in intArg, here {months}. The number passed first matches the
// constant's suffix, 1 here; keep the two equal when adding a function.
constexpr MessageFunction m1 = plural(
    1, intArg("months"), {.one = "1 mes después", .other = "{months} meses después"});  // annotation_delta_months
// Weeks get plural forms here, while annotation_delta_half_month in the table is a plain string
// with a fixed number, so it needs no function.
constexpr MessageFunction m2 = plural(
    2, intArg("weeks"), {.one = "1 semana después", .other = "{weeks} semanas después"});  // annotation_delta_weeks
// Same shape as m8 below, but every text ends in "después"; m8 gives the bare unit with no
// trailing word.
constexpr MessageFunction m3 =
    plural(3, intArg("years"), {.one = "1 año después", .other = "{years} años después"});  // annotation_delta_years
// Has no plural forms of its own. Both parts arrive as text arguments, so any singular or plural
// choice for years and months is already made in the text passed in. Both placeholders in the
// template match the two declared names exactly.
constexpr MessageFunction m4 = withArgs(4, {textArg("yearsText"), textArg("monthsText")},
                                        "{yearsText} y {monthsText} después");  // annotation_delta_years_months
// The word, the middle dot and the spaces are literal text; only {snippet} is replaced.
constexpr MessageFunction m5 = withArgs(5, {textArg("snippet")}, "Anotación · {snippet}");  // annotation_quote_prefix
// Counts annotations for the section heading; with a count of one the number 1 is fixed text in
// the string rather than the argument.
constexpr MessageFunction m6 =
    plural(6, intArg("count"), {.one = "1 anotación", .other = "{count} anotaciones"});  // annotation_section_title
// The bare month unit without "después", in contrast to m1, which has the same counts but adds
// that word.
constexpr MessageFunction m7 =
    plural(7, intArg("months"), {.one = "1 mes", .other = "{months} meses"});  // annotation_unit_months
constexpr MessageFunction m8 =
    plural(8, intArg("years"), {.one = "1 año", .other = "{years} años"});                 // annotation_unit_years
// The provider name is a text argument, and the same name, provider, is used by m10, m13, m15 and
// m16.
constexpr MessageFunction m9 = withArgs(9, {textArg("provider")}, "Copia en {provider}");  // backup_cloud_title
// A withArgs template may be a whole passage: here only the provider name varies, and the second
// sentence about local notes is fixed.
constexpr MessageFunction m10 =
    withArgs(10, {textArg("provider")},
             "Solo borra el archivo en {provider}. Tus notas locales no cambian.");  // backup_delete_confirm_body
// The error text is placed after the colon and a space; the template adds nothing after it.
constexpr MessageFunction m11 = withArgs(11, {textArg("error")}, "Error en la copia: {error}");   // backup_failed
// dateTime is declared as a text argument, so the template inserts whatever wording it is given
// after the colon.
constexpr MessageFunction m12 = withArgs(12, {textArg("dateTime")}, "Última copia: {dateTime}");  // backup_last_at
constexpr MessageFunction m13 =
    withArgs(13, {textArg("provider")}, "Aún no hay copias en {provider}.");  // backup_list_empty
// Two integer arguments but no plural choice: both counts always take the plural nouns, e.g.
// inserted 3 and updated 0 give "3 añadidas, 0 actualizadas". Both nouns are feminine to agree
// with notas.
constexpr MessageFunction m14 = withArgs(14, {intArg("inserted"), intArg("updated")},
                                         "{inserted} añadidas, {updated} actualizadas");      // backup_restore_result
constexpr MessageFunction m15 = withArgs(15, {valueArg("provider")}, "Conectar {provider}");  // backup_sign_in
constexpr MessageFunction m16 = withArgs(16, {textArg("provider")}, "Copia guardada en {provider}");  // backup_success
// The # sits outside the braces, so it stays literal before the tag: a tag "ideas" yields "+ Crear
// #ideas".
constexpr MessageFunction m17 = withArgs(17, {textArg("tag")}, "+ Crear #{tag}");               // capture_tag_create
// "Creada" is feminine to agree with nota, and the date follows after a single space.
constexpr MessageFunction m18 = withArgs(18, {valueArg("dateTime")}, "Creada {dateTime}");      // detail_created
// Uses the same feminine past participle as m18, "Actualizada", with dateTime after a single
// space.
constexpr MessageFunction m20 = withArgs(20, {textArg("dateTime")}, "Actualizada {dateTime}");  // detail_updated
// A single template for every value of count; no plural choice is made for this key.
constexpr MessageFunction m21 = withArgs(21, {valueArg("count")}, "{count} puntos");            // home_dots_count
// Plural anniversary line: the .one text holds the literal "Hace 1 año hoy", and the .other text
// puts {years} in the same place.
constexpr MessageFunction m22 =
    plural(22, intArg("years"), {.one = "Hace 1 año hoy", .other = "Hace {years} años hoy"});  // home_former_me_years
// Same wording as m36 but a separate function, so each key's text can change without touching the
// other.
constexpr MessageFunction m23 = withArgs(23, {intArg("count")}, "{count} notas");  // insights_day_dots_count
// "d" is an abbreviation that reads the same for any count, so a plain withArgs template is enough
// here.
constexpr MessageFunction m24 = withArgs(24, {intArg("days")}, "{days} d");        // insights_streak_days
// The year is an integer argument placed in the middle of a full sentence that ends in a full
// stop.
constexpr MessageFunction m25 =
    withArgs(25, {intArg("year")},
             "Escribe tu primer punto en {year} para desbloquear el resumen.");  // insights_year_review_empty
// Combines an integer year and a text count in one title; the middle dot separator and the spaces
// around it are literal.
constexpr MessageFunction m26 =
    withArgs(26, {intArg("year"), textArg("count")}, "Tu {year} · {count} puntos");  // insights_year_review_title
// The parentheses are literal text around the second count, e.g. imported 5 and skipped 2 give "5
// importadas (2 duplicadas omitidas)".
constexpr MessageFunction m27 = withArgs(27, {intArg("imported"), intArg("skipped")},
                                         "{imported} importadas ({skipped} duplicadas omitidas)");  // io_import_result
// No plural choice is made; the count always stands before the plural noun.
constexpr MessageFunction m32 = withArgs(32, {intArg("count")}, "{count} resultados");  // search_results_count
// Uses the first-person "Mi" for the heatmap card, while m34 uses "TU" for the year card badge.
constexpr MessageFunction m33 = withArgs(33, {intArg("year")}, "Mi {year}");            // share_heatmap_card_title
// The capitals belong to the template, so the badge keeps upper-case "TU" whatever year is passed.
constexpr MessageFunction m34 = withArgs(34, {valueArg("year")}, "TU {year}");          // share_year_card_badge
// The year comes last, just before the full stop, so the sentence always ends with the substituted
// value.
constexpr MessageFunction m35 = withArgs(35, {valueArg("year")}, "Aún no hay puntos en {year}.");  // share_year_no_data
// The last function defined, and the snapshots_rows entry near the end of the table is the only
// one that refers to it.
constexpr MessageFunction m36 = withArgs(36, {intArg("count")}, "{count} notas");                  // snapshots_rows

// The entries of all 267 keys, in code-unit order of the keys.
constexpr Message kMessages[] = {
    {"annotation_action", "Comentar"},
    {"annotation_delta_days", m0},
    {"annotation_delta_half_month", "2 semanas después"},
    {"annotation_delta_months", m1},
    {"annotation_delta_same_day", "El mismo día"},
    {"annotation_delta_weeks", m2},
    {"annotation_delta_years", m3},
    {"annotation_delta_years_months", m4},
    {"annotation_discard_body", "Se descartará tu anotación sin guardar."},
    {"annotation_discard_confirm", "Descartar"},
    {"annotation_discard_title", "¿Descartar la anotación?"},
    {"annotation_editor_title", "Anotación"},
    {"annotation_former_me_prompt", "Así pensabas entonces. ¿Y ahora?"},
    {"annotation_origin_label", "Original"},
    {"annotation_placeholder", "¿Qué piensas ahora?"},
    {"annotation_quote_prefix", m5},
    {"annotation_root_deleted", "La nota original se eliminó"},
    {"annotation_root_in_trash", "La nota original está en la papelera"},
    {"annotation_root_in_trash_desc", "Restáurala para ver la idea original."},
    {"annotation_saved", "Anotación guardada"},
    {"annotation_section_title", m6},
    {"annotation_unit_months", m7},
    {"annotation_unit_years", m8},
    {"annotation_write", "Escribir una anotación"},
    {"app_name", "velmor"},
    {"app_tagline", "Anota, recuerda y conecta tus ideas."},
    {"backup_auto_daily", "Copia automática diaria"},
    {"backup_auto_daily_desc", "Hace una copia automática una vez al día mientras escribes."},
    {"backup_backing_up", "Haciendo copia…"},
    {"backup_cloud_title", m9},
    {"backup_delete_confirm_body", m10},
    {"backup_delete_confirm_title", "¿Eliminar la copia en la nube?"},
    {"backup_failed", m11},
    {"backup_icloud_unavailable", "iCloud Drive está desactivado. Activa iCloud para velmor en Ajustes del sistema."},
    {"backup_invalid_corrupt",
     "Este archivo de copia está dañado y no se puede leer. Tus notas locales siguen intactas."},
    {"backup_invalid_empty", "Este archivo de copia está vacío o no existe. Tus notas locales siguen intactas."},
    {"backup_invalid_newer", "Esta copia se creó con una versión más reciente de velmor. Actualiza la app primero."},
    {"backup_invalid_not_velmor", "Este archivo no es una copia válida de velmor. Tus notas locales siguen intactas."},
    {"backup_last_at", m12},
    {"backup_list_empty", m13},
    {"backup_list_title", "Copias en la nube"},
    {"backup_never", "Aún no hay ninguna copia"},
    {"backup_now", "Hacer copia ahora"},
    {"backup_open_settings", "Abrir Ajustes"},
    {"backup_restore_confirm_body",
     "Al restaurar, las notas de esta copia se combinan con tus notas actuales. No se borrará ninguna de las que ya "
     "tienes."},
    {"backup_restore_confirm_title", "¿Combinar con esta copia?"},
    {"backup_restore_result", m14},
    {"backup_restore_up_to_date", "Todo está al día"},
    {"backup_sign_in", m15},
    {"backup_success", m16},
    {"backup_title", "Copia y restauración"},
    {"capture_clear_tooltip", "Borrar texto"},
    {"capture_clipboard_pasted", "Pegado desde el portapapeles"},
    {"capture_discard_body", "¿Quieres guardarla como borrador para la próxima vez?"},
    {"capture_discard_draft", "Descartar"},
    {"capture_discard_title", "Nota sin guardar"},
    {"capture_draft_restored", "Borrador restaurado"},
    {"capture_keep_draft", "Guardar borrador"},
    {"capture_pin_tooltip", "Fijar nota"},
    {"capture_placeholder", "Anota una idea… usa #etiquetas para conectar"},
    {"capture_saved", "Nota guardada"},
    {"capture_tag_create", m17},
    {"capture_tag_tooltip", "Insertar #etiqueta"},
    {"capture_too_large", "El texto es demasiado grande para guardarlo (máximo 16 MiB)."},
    {"capture_voice_listening", "Escuchando… toca para detener"},
    {"capture_voice_tooltip", "Dictado por voz"},
    {"capture_voice_unavailable", "El reconocimiento de voz no está disponible en este dispositivo"},
    {"common_back", "Atrás"},
    {"common_cancel", "Cancelar"},
    {"common_clear", "Borrar"},
    {"common_close", "Cerrar"},
    {"common_confirm", "Confirmar"},
    {"common_copied", "Copiado"},
    {"common_copy", "Copiar"},
    {"common_delete", "Eliminar"},
    {"common_done", "Listo"},
    {"common_edit", "Editar"},
    {"common_more", "Más"},
    {"common_next", "Siguiente"},
    {"common_restore", "Restaurar"},
    {"common_retry", "Reintentar"},
    {"common_save", "Guardar"},
    {"common_share", "Compartir"},
    {"common_skip", "Omitir"},
    {"common_undo", "Deshacer"},
    {"date_today", "Hoy"},
    {"date_yesterday", "Ayer"},
    {"detail_collapse", "Ver menos"},
    {"detail_created", m18},
    {"detail_expand_full", "Ver todo"},
    {"detail_no_related", "Sigue anotando: las ideas relacionadas aparecerán aquí automáticamente."},
    {"detail_not_found", "No se ha encontrado esta nota."},
    {"detail_on_this_day", "Un día como hoy"},
    {"detail_related_title", "Ideas relacionadas"},
    {"detail_same_tag", "Misma etiqueta"},
    {"detail_similar_ideas", "Ideas parecidas"},
    {"detail_title", "Nota"},
    {"detail_updated", m20},
    {"home_all_tags", "Todas"},
    {"home_banner_corrupt_body",
     "El archivo anterior no pudo abrirse y se ha guardado intacto. Restaura desde una copia local o en la nube."},
    {"home_banner_corrupt_title", "Base de datos recuperada sin pérdidas"},
    {"home_banner_legacy_body",
     "Tus notas están a salvo, aunque la papelera no está disponible por ahora. Puedes revisar o combinar una copia "
     "local cuando quieras."},
    {"home_banner_legacy_title", "Modo de compatibilidad activo"},
    {"home_banner_restore_action", "Abrir copias locales"},
    {"home_collapse", "Contraer"},
    {"home_dots_count", m21},
    {"home_empty_subtitle", "Una idea fugaz, una cita o una pequeña observación."},
    {"home_empty_title", "Toca + para anotar tu primer punto"},
    {"home_expand", "Expandir"},
    {"home_fab_tooltip", "Nueva nota (mantén pulsado para dictar)"},
    {"home_former_me_month", "Hace un mes"},
    {"home_former_me_random", "Recuerdo al azar"},
    {"home_former_me_years", m22},
    {"home_insights_tooltip", "Resumen"},
    {"home_moved_to_trash", "Movida a la papelera"},
    {"home_past_today", "Mi yo de antes"},
    {"home_pin", "Fijar"},
    {"home_pinned", "Fijada"},
    {"home_pull_search", "Desliza hacia abajo para buscar"},
    {"home_release_search", "Suelta para buscar"},
    {"home_restored_from_trash", "Nota restaurada"},
    {"home_search_tooltip", "Buscar"},
    {"home_settings_tooltip", "Ajustes"},
    {"home_share_card", "Compartir tarjeta"},
    {"home_unpin", "Desfijar"},
    {"insights_active_days", "Días activos"},
    {"insights_coming_soon", "El mapa de calor de 26 semanas, etiquetas y resumen del año llegarán pronto."},
    {"insights_current_streak", "Racha actual"},
    {"insights_day_dots_count", m23},
    {"insights_day_empty", "No hay notas de este día"},
    {"insights_heatmap_less", "Menos"},
    {"insights_heatmap_more", "Más"},
    {"insights_heatmap_share", "Compartir"},
    {"insights_heatmap_subtitle", "Últimas 26 semanas · Desliza para ver semanas anteriores"},
    {"insights_heatmap_title", "Ritmo de puntos"},
    {"insights_longest_streak", "Mejor racha"},
    {"insights_on_this_day_empty", "Aún no hay notas de esta fecha en años anteriores."},
    {"insights_on_this_day_title", "Un día como hoy"},
    {"insights_random_empty", "Anota algunas ideas para recuperar un pensamiento pasado."},
    {"insights_random_shuffle", "Otra al azar"},
    {"insights_random_title", "Al azar"},
    {"insights_streak_days", m24},
    {"insights_this_month", "Este mes"},
    {"insights_title", "Resumen"},
    {"insights_top_tags_empty", "Añade #etiquetas a tus notas para ver emerger tus temas."},
    {"insights_top_tags_title", "Top 10 etiquetas"},
    {"insights_total_dots", "Notas en total"},
    {"insights_weekday_fri", "V"},
    {"insights_weekday_mon", "L"},
    {"insights_weekday_wed", "X"},
    {"insights_year_review_empty", m25},
    {"insights_year_review_subtitle", "Crea tu tarjeta del Resumen del año"},
    {"insights_year_review_title", m26},
    {"io_export_empty", "Aún no tienes notas que exportar."},
    {"io_export_json_desc", "Archivo estructurado con todas tus notas y fechas."},
    {"io_export_json_title", "Exportar como JSON"},
    {"io_export_md_desc", "Documento fácil de leer, listo para Obsidian, Bear o Notion."},
    {"io_export_md_title", "Exportar como Markdown"},
    {"io_export_section", "Exportar"},
    {"io_import_button", "Elegir archivo JSON"},
    {"io_import_invalid", "No se pudo leer una lista JSON de este archivo."},
    {"io_import_result", m27},
    {"io_import_section", "Importar"},
    {"io_import_tolvane_desc", "Combina las notas de un archivo JSON de Tolvane sin borrar las tuyas."},
    {"io_import_tolvane_title", "Importar JSON de Tolvane"},
    {"io_title", "Importar y exportar"},
    {"onboarding_body_1",
     "Empieza a escribir al instante, con detección inteligente del portapapeles que siempre puedes deshacer."},
    {"onboarding_body_2", "Redescubre ideas de hace años, del mes pasado o de un momento inesperado."},
    {"onboarding_body_3", "Une tus ideas con #etiquetas y recupera notas de otros años en «Un día como hoy»."},
    {"onboarding_cta_start", "Empezar a anotar"},
    {"onboarding_title_1", "Escribe nada\nmás abrir"},
    {"onboarding_title_2", "Tu yo pasado\nvuelve a saludar"},
    {"onboarding_title_3", "Los puntos se\nunen solos"},
    {"paste_guide_allow", "Permitir"},
    {"paste_guide_ask", "Preguntar"},
    {"paste_guide_body",
     "iOS pregunta cada vez que una app lee texto copiado de otra app. En Ajustes, cambia «Pegar desde otras apps» a "
     "«Permitir» y el pegado automático funcionará sin avisos."},
    {"paste_guide_deny", "Denegar"},
    {"paste_guide_info_label", "Cómo quitar el aviso al pegar"},
    {"paste_guide_note", "iOS no deja que las apps lean este ajuste, así que este consejo se queda aquí."},
    {"paste_guide_open", "Abrir Ajustes"},
    {"paste_guide_path", "Ajustes › velmor"},
    {"paste_guide_row", "Pegar desde otras apps"},
    {"paste_guide_title", "¿Te molesta el aviso al pegar?"},
    {"search_empty_subtitle", "Prueba otra palabra o toca una #etiqueta arriba."},
    {"search_empty_title", "Ninguna nota coincide"},
    {"search_hint", "Buscar notas o #etiquetas…"},
    {"search_popular_tags", "Etiquetas"},
    {"search_results_count", m32},
    {"search_title", "Buscar"},
    {"settings_auto_paste", "Pegar portapapeles al abrir"},
    {"settings_auto_paste_desc", "Sugiere el texto nuevo del portapapeles y se deshace con un toque."},
    {"settings_backup_restore", "Copia y restauración"},
    {"settings_debug_onboarding", "Ver la introducción"},
    {"settings_debug_section", "Herramientas de depuración"},
    {"settings_debug_seed", "Crear 32 notas de prueba"},
    {"settings_debug_seed_done", "32 notas de prueba creadas"},
    {"settings_feedback", "Enviar comentarios"},
    {"settings_former_me", "Tarjeta Former Me"},
    {"settings_former_me_desc", "Muestra en Inicio recuerdos de años y meses pasados."},
    {"settings_import_export", "Importar y exportar"},
    {"settings_local_snapshots", "Copias locales"},
    {"settings_open_create", "Abrir el editor al iniciar"},
    {"settings_open_create_desc", "Abre directamente una nota nueva al iniciar velmor."},
    {"settings_privacy", "Política de privacidad"},
    {"settings_rate", "Valorar velmor"},
    {"settings_section_about", "Acerca de"},
    {"settings_section_capture", "Anotar"},
    {"settings_section_data", "Datos y seguridad"},
    {"settings_section_revisit", "Recordar"},
    {"settings_terms", "Condiciones de uso"},
    {"settings_title", "Ajustes"},
    {"settings_trash", "Papelera"},
    {"settings_version", "Versión"},
    {"share_coming_soon", "Las plantillas de tarjeta llegarán pronto. Ya puedes compartir esta nota como texto."},
    {"share_heatmap_card_subtitle", "Ritmo de 26 semanas"},
    {"share_heatmap_card_title", m33},
    {"share_open_settings", "Abrir Ajustes"},
    {"share_option_annotations", "Anotaciones"},
    {"share_option_date", "Fecha"},
    {"share_option_tags", "Etiquetas"},
    {"share_option_theme", "Estilo"},
    {"share_option_watermark", "Marca de agua"},
    {"share_permission_body",
     "velmor necesita permiso para guardar tarjetas en Fotos. Actívalo en Ajustes o usa «Compartir»."},
    {"share_permission_title", "Se necesita acceso a Fotos"},
    {"share_ratio_label", "Proporción"},
    {"share_save_failed", "No se pudo guardar la imagen"},
    {"share_save_gallery", "Guardar imagen"},
    {"share_saved_to_gallery", "Guardada en Fotos"},
    {"share_saving", "Exportando…"},
    {"share_system_share", "Compartir"},
    {"share_template_blue", "Azul claro"},
    {"share_template_brand", "Amarillo"},
    {"share_template_dark", "Oscuro"},
    {"share_template_grey", "Gris claro"},
    {"share_template_white", "Blanco"},
    {"share_text_now", "Compartir como texto"},
    {"share_theme_dark", "Oscuro"},
    {"share_theme_light", "Claro"},
    {"share_title", "Compartir tarjeta"},
    {"share_watermark_text", "made with velmor"},
    {"share_year_busiest_month", "Mes más activo"},
    {"share_year_card_badge", m34},
    {"share_year_card_title", "Resumen del año"},
    {"share_year_dots_unit", "puntos"},
    {"share_year_no_data", m35},
    {"share_year_quote_label", "Cita del año"},
    {"share_year_top_tags", "Etiquetas principales"},
    {"snapshots_empty", "Aún no hay copias locales."},
    {"snapshots_kind_corrupt", "Archivo conservado"},
    {"snapshots_kind_daily", "Copia diaria"},
    {"snapshots_kind_pre_import", "Antes de importar"},
    {"snapshots_kind_pre_migration", "Antes de la migración"},
    {"snapshots_kind_pre_purge", "Antes de eliminar"},
    {"snapshots_kind_pre_restore", "Antes de restaurar"},
    {"snapshots_rows", m36},
    {"snapshots_subtitle",
     "velmor guarda copias de seguridad locales antes de cambios importantes. Restaurar siempre combina sin borrar "
     "nada."},
    {"snapshots_title", "Copias locales"},
    {"trash_empty_all", "Vaciar papelera"},
    {"trash_empty_subtitle",
     "Las notas eliminadas se quedan aquí a salvo para que puedas recuperarlas cuando quieras."},
    {"trash_empty_title", "La papelera está vacía"},
    {"trash_legacy_notice", "La papelera no está disponible en modo de compatibilidad."},
    {"trash_purge_confirm_body", "No se puede deshacer. Antes de eliminar se guarda automáticamente una copia local."},
    {"trash_purge_confirm_title", "¿Eliminar definitivamente?"},
    {"trash_purge_one", "Eliminar definitivamente"},
    {"trash_purged", "Eliminada definitivamente"},
    {"trash_subtitle", "Las notas eliminadas se quedan aquí 30 días antes de borrarse definitivamente."},
    {"trash_title", "Papelera"},
};

// Counts the table at compile time; adding or removing a key means changing 267 here as well, or
// the build stops with this message.
static_assert(std::size(kMessages) == 267, "the catalogue holds every message key");
// isSortedByKey must be usable in a constant expression for this to compile, and it checks order
// by code unit, not by meaning. For example, home_pin comes before home_pinned because it is a
// prefix, and insights_weekday_fri, _mon and _wed are in letter order rather than weekday order. A
// new key has to go in its sorted place, or this assertion fails.
static_assert(isSortedByKey(kMessages), "entries are in code-unit order of the keys");

}  // namespace

// Returns one function-local catalogue built from kLocaleName and kMessages. Because it is static
// constexpr, it is initialized as a constant, with no construction on first use. Each call returns
// a reference to the same object, and that reference stays valid for the rest of the program.
const MessageLookup& messages() {
  static constexpr MessageLookup catalogue(kLocaleName, kMessages);
  return catalogue;
}

}  // namespace velmor::intl::messages_es
