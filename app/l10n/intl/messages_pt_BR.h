// The Brazilian Portuguese catalogue (locale name "pt_BR").
// A note is a "nota"; texts that count or place dots say "ponto", texts about
// thoughts say "ideia". The user is "você"; buttons are infinitives ("Salvar").
#pragma once

#include <iterator>
#include <string_view>

#include "l10n/intl/message_lookup.h"

namespace velmor::intl::messages_pt_BR {

inline constexpr std::string_view kLocaleName = "pt_BR";

// Plural functions have the forms one and other; the one form writes "1" itself.
// The app passes no count below 1, so 0 (of category one here) never shows it.
inline constexpr MessageFunction m0 =
    plural(0, intArg("days"), {.one = "1 dia depois", .other = "{days} dias depois"});  // annotation_delta_days
// The month counterpart of m0: months 1 gives "1 mês depois" and months 2 gives "2 meses depois".
// The singular "mês" carries an accent and the plural "meses" does not, so each form is spelled in
// full rather than built from one stem. In every function here, the first argument repeats the
// number in the function's name. Keep the two equal when adding or moving a function.
inline constexpr MessageFunction m1 =
    plural(1, intArg("months"), {.one = "1 mês depois", .other = "{months} meses depois"});  // annotation_delta_months
// Weeks are chosen the same way: weeks 3 falls under other and gives "3 semanas depois". The table
// also holds "2 semanas depois" as the fixed text of annotation_delta_half_month. That text reads
// the same as this function with weeks 2.
inline constexpr MessageFunction m2 = plural(
    2, intArg("weeks"), {.one = "1 semana depois", .other = "{weeks} semanas depois"});  // annotation_delta_weeks
// Years work like m0: years 10 gives "10 anos depois". A span that mixes years and months is not
// formed here. That phrase comes from m4.
inline constexpr MessageFunction m3 =
    plural(3, intArg("years"), {.one = "1 ano depois", .other = "{years} anos depois"});  // annotation_delta_years
// Joins two already rendered texts with "e" and one trailing "depois". It adds no number or plural
// choice of its own. With texts such as m8 gives for 2 years ("2 anos") and m7 gives for 3 months
// ("3 meses"), it returns "2 anos e 3 meses depois".
inline constexpr MessageFunction m4 = withArgs(4, {textArg("yearsText"), textArg("monthsText")},
                                               "{yearsText} e {monthsText} depois");  // annotation_delta_years_months
// Puts the word for annotation and a middle-dot separator before the snippet. For example, snippet
// "ideia curta" gives "Anotação · ideia curta".
inline constexpr MessageFunction m5 =
    withArgs(5, {textArg("snippet")}, "Anotação · {snippet}");  // annotation_quote_prefix
// Section heading that counts annotations: count 1 gives "1 anotação" and count 4 gives "4
// anotações". Unlike m23 and m36, which count notes with a single text, this one chooses between
// singular and plural.
inline constexpr MessageFunction m6 =
    plural(6, intArg("count"), {.one = "1 anotação", .other = "{count} anotações"});  // annotation_section_title
// Gives a bare count of months with no "depois": months 1 gives "1 mês" and months 6 gives "6
// meses". This output fits m4's monthsText, whose template adds "depois" once for the whole
// phrase.
inline constexpr MessageFunction m7 =
    plural(7, intArg("months"), {.one = "1 mês", .other = "{months} meses"});  // annotation_unit_months
// The years counterpart of m7: years 1 gives "1 ano" and years 3 gives "3 anos". This is the shape
// m4 takes for yearsText.
inline constexpr MessageFunction m8 =
    plural(8, intArg("years"), {.one = "1 ano", .other = "{years} anos"});  // annotation_unit_years
// Title that names the cloud provider after "no", the Portuguese contraction of "em" with the
// masculine article. The provider text follows it directly, so provider "iCloud" gives "Backup no
// iCloud".
inline constexpr MessageFunction m9 = withArgs(9, {textArg("provider")}, "Backup no {provider}");  // backup_cloud_title
// Confirmation body for deleting a cloud backup. Provider fills one slot in the first sentence.
// The second sentence, about local notes, is fixed and stays the same whatever provider is passed.
inline constexpr MessageFunction m10 = withArgs(
    10, {textArg("provider")},
    "Remove apenas o arquivo do {provider}. Suas notas locais continuam intactas.");  // backup_delete_confirm_body
// Puts the error text after a colon: error "sem conexão" gives "Falha no backup: sem conexão". The
// error is a single text argument that this catalogue inserts without translating, so it appears
// in whatever language the caller supplies.
inline constexpr MessageFunction m11 = withArgs(11, {textArg("error")}, "Falha no backup: {error}");  // backup_failed
// dateTime is a textArg, so this template only adds the "Último backup:" label in front of the
// text it receives. Any formatting of the moment itself happens in the text passed in.
inline constexpr MessageFunction m12 =
    withArgs(12, {textArg("dateTime")}, "Último backup: {dateTime}");  // backup_last_at
// Empty-list message that uses the same "no" contraction as m9. Provider "iCloud" gives "Ainda não
// há backups no iCloud."
inline constexpr MessageFunction m13 =
    withArgs(13, {textArg("provider")}, "Ainda não há backups no {provider}.");  // backup_list_empty
// Two integer counts in a fixed order, inserted without any plural choice. For example, inserted 3
// and updated 2 give "3 restauradas, 2 atualizadas". The feminine endings agree with "notas".
inline constexpr MessageFunction m14 =
    withArgs(14, {intArg("inserted"), intArg("updated")},
             "{inserted} restauradas, {updated} atualizadas");  // backup_restore_result
// Declares provider with valueArg, while m9, m10, m13 and m16 declare the same name with textArg.
// Callers of this function must pass what valueArg expects, apart from how they feed the other
// provider functions.
inline constexpr MessageFunction m15 = withArgs(15, {valueArg("provider")}, "Conectar {provider}");  // backup_sign_in
// Success message: provider "iCloud" gives "Backup salvo no iCloud". The participle "salvo" agrees
// with the masculine "backup", not with "nota".
inline constexpr MessageFunction m16 =
    withArgs(16, {textArg("provider")}, "Backup salvo no {provider}");                    // backup_success
// The "#" is literal in the template, so tag is passed without it: tag "viagem" gives "+ Criar
// #viagem". A tag that already starts with "#" would show two of them.
inline constexpr MessageFunction m17 = withArgs(17, {textArg("tag")}, "+ Criar #{tag}");  // capture_tag_create
// Creation line on the detail screen. "Criada" is feminine to agree with "nota". dateTime is
// declared with valueArg here, while m20 declares its dateTime with textArg.
inline constexpr MessageFunction m18 = withArgs(18, {valueArg("dateTime")}, "Criada em {dateTime}");  // detail_created
// Same shape as m18, with "Atualizada em" before the dateTime text. Because the argument kinds
// differ, code that renders both lines must build a valueArg argument for one and a textArg
// argument for the other.
inline constexpr MessageFunction m20 =
    withArgs(20, {textArg("dateTime")}, "Atualizada em {dateTime}");                         // detail_updated
// Home counter in "pontos", with count passed through valueArg. There is no plural choice, so
// every count is followed by "pontos": count 12 gives "12 pontos".
inline constexpr MessageFunction m21 = withArgs(21, {valueArg("count")}, "{count} pontos");  // home_dots_count
// Memory card heading: years 3 gives "Há 3 anos hoje". In the one form the count is written as the
// digit "1", not as a word.
inline constexpr MessageFunction m22 =
    plural(22, intArg("years"), {.one = "Há 1 ano hoje", .other = "Há {years} anos hoje"});  // home_former_me_years
// Per-day note count on the insights calendar. It has a single text with no selection by count:
// count 5 gives "5 notas".
inline constexpr MessageFunction m23 = withArgs(23, {intArg("count")}, "{count} notas");     // insights_day_dots_count
// Streak length with the abbreviation "d" after the number, so one text serves every count: days 7
// gives "7 d".
inline constexpr MessageFunction m24 = withArgs(24, {intArg("days")}, "{days} d");           // insights_streak_days
// Prompt shown when a year has no entries. Year is an intArg placed after "em", and the rest of
// the sentence is fixed.
inline constexpr MessageFunction m25 =
    withArgs(25, {intArg("year")},
             "Escreva seu primeiro ponto em {year} para liberar a retrospectiva.");  // insights_year_review_empty
// Year review title. Year is an intArg but count is a textArg, so the count arrives already as
// text and the year does not. "pontos" follows the count with no plural choice: count "120" gives
// "Seu {year} · 120 pontos".
inline constexpr MessageFunction m26 =
    withArgs(26, {intArg("year"), textArg("count")}, "Seu {year} · {count} pontos");  // insights_year_review_title
// Import summary with two integers: imported 8 and skipped 2 give "8 importadas (2 duplicadas
// ignoradas)". The parenthesis is printed even when skipped is 0, as in "(0 duplicadas
// ignoradas)".
inline constexpr MessageFunction m27 =
    withArgs(27, {intArg("imported"), intArg("skipped")},
             "{imported} importadas ({skipped} duplicadas ignoradas)");                        // io_import_result
// Search result count with a single form and no selection: count 0 gives "0 resultados" and count
// 9 gives "9 resultados".
inline constexpr MessageFunction m32 = withArgs(32, {intArg("count")}, "{count} resultados");  // search_results_count
// Heatmap share card title in the first person ("Meu"), while m34 addresses the user as "SEU".
// Here the year is an intArg.
inline constexpr MessageFunction m33 = withArgs(33, {intArg("year")}, "Meu {year}");    // share_heatmap_card_title
// The capitals are written into the template itself, so only the literal word is uppercase and the
// year digits are unaffected. Year goes through valueArg here, unlike m33.
inline constexpr MessageFunction m34 = withArgs(34, {valueArg("year")}, "SEU {year}");  // share_year_card_badge
// Empty-year text for the share card. Year comes through valueArg and sits just before the closing
// period, so it should be passed as a bare year with nothing after it.
inline constexpr MessageFunction m35 =
    withArgs(35, {valueArg("year")}, "Nenhum ponto registrado em {year}.");               // share_year_no_data
// Row counter for a snapshot: count 40 gives "40 notas". It has the same text as m23 but its own
// number and key, so either one can be reworded without touching the other.
inline constexpr MessageFunction m36 = withArgs(36, {intArg("count")}, "{count} notas");  // snapshots_rows

// The entries of all 267 keys, in code-unit order of the keys.
inline constexpr Message kMessages[] = {
    {"annotation_action", "Anotar"},
    {"annotation_delta_days", m0},
    {"annotation_delta_half_month", "2 semanas depois"},
    {"annotation_delta_months", m1},
    {"annotation_delta_same_day", "No mesmo dia"},
    {"annotation_delta_weeks", m2},
    {"annotation_delta_years", m3},
    {"annotation_delta_years_months", m4},
    {"annotation_discard_body", "Sua anotação não salva será descartada."},
    {"annotation_discard_confirm", "Descartar"},
    {"annotation_discard_title", "Descartar anotação?"},
    {"annotation_editor_title", "Anotar"},
    {"annotation_former_me_prompt", "Como você vê isso hoje?"},
    {"annotation_origin_label", "Original"},
    {"annotation_placeholder", "O que você pensa agora?"},
    {"annotation_quote_prefix", m5},
    {"annotation_root_deleted", "A nota original foi apagada"},
    {"annotation_root_in_trash", "A nota original está na lixeira"},
    {"annotation_root_in_trash_desc", "Restaure a nota para ver o pensamento original."},
    {"annotation_saved", "Anotação salva"},
    {"annotation_section_title", m6},
    {"annotation_unit_months", m7},
    {"annotation_unit_years", m8},
    {"annotation_write", "Escrever uma anotação"},
    {"app_name", "velmor"},
    {"app_tagline", "Registre, revisite e conecte suas ideias."},
    {"backup_auto_daily", "Backup automático diário"},
    {"backup_auto_daily_desc", "Faz backup automaticamente uma vez por dia enquanto você escreve."},
    {"backup_backing_up", "Fazendo backup…"},
    {"backup_cloud_title", m9},
    {"backup_delete_confirm_body", m10},
    {"backup_delete_confirm_title", "Apagar backup da nuvem?"},
    {"backup_failed", m11},
    {"backup_icloud_unavailable",
     "O iCloud Drive está desativado. Ative o iCloud para o velmor nos Ajustes do sistema."},
    {"backup_invalid_corrupt",
     "Este arquivo de backup está danificado e não pode ser lido. Suas notas locais não mudaram."},
    {"backup_invalid_empty", "Este arquivo de backup está vazio ou não existe. Suas notas locais não mudaram."},
    {"backup_invalid_newer", "Este backup foi criado por uma versão mais nova do velmor. Atualize o app primeiro."},
    {"backup_invalid_not_velmor", "Este arquivo não é um backup válido do velmor. Suas notas locais não mudaram."},
    {"backup_last_at", m12},
    {"backup_list_empty", m13},
    {"backup_list_title", "Backups na nuvem"},
    {"backup_never", "Nenhum backup ainda"},
    {"backup_now", "Fazer backup agora"},
    {"backup_open_settings", "Abrir Ajustes"},
    {"backup_restore_confirm_body",
     "A restauração vai mesclar os registros deste backup com suas notas atuais. Nenhuma nota existente será apagada."},
    {"backup_restore_confirm_title", "Mesclar dados do backup?"},
    {"backup_restore_result", m14},
    {"backup_restore_up_to_date", "Tudo já está atualizado"},
    {"backup_sign_in", m15},
    {"backup_success", m16},
    {"backup_title", "Backup e restauração"},
    {"capture_clear_tooltip", "Limpar texto"},
    {"capture_clipboard_pasted", "Colado da área de transferência"},
    {"capture_discard_body", "Quer guardar isto como rascunho para a próxima vez?"},
    {"capture_discard_draft", "Descartar"},
    {"capture_discard_title", "Nota não salva"},
    {"capture_draft_restored", "Rascunho restaurado"},
    {"capture_keep_draft", "Manter rascunho"},
    {"capture_pin_tooltip", "Fixar nota"},
    {"capture_placeholder", "Anote uma ideia… use #tags para conectar depois"},
    {"capture_saved", "Nota salva"},
    {"capture_tag_create", m17},
    {"capture_tag_tooltip", "Inserir #tag"},
    {"capture_too_large", "O texto é grande demais para ser salvo (no máximo 16 MiB)."},
    {"capture_voice_listening", "Ouvindo… toque para parar"},
    {"capture_voice_tooltip", "Ditado por voz"},
    {"capture_voice_unavailable", "O reconhecimento de fala não está disponível neste aparelho"},
    {"common_back", "Voltar"},
    {"common_cancel", "Cancelar"},
    {"common_clear", "Limpar"},
    {"common_close", "Fechar"},
    {"common_confirm", "Confirmar"},
    {"common_copied", "Copiado"},
    {"common_copy", "Copiar"},
    {"common_delete", "Apagar"},
    {"common_done", "OK"},
    {"common_edit", "Editar"},
    {"common_more", "Mais"},
    {"common_next", "Avançar"},
    {"common_restore", "Restaurar"},
    {"common_retry", "Tentar de novo"},
    {"common_save", "Salvar"},
    {"common_share", "Compartilhar"},
    {"common_skip", "Pular"},
    {"common_undo", "Desfazer"},
    {"date_today", "Hoje"},
    {"date_yesterday", "Ontem"},
    {"detail_collapse", "Mostrar menos"},
    {"detail_created", m18},
    {"detail_expand_full", "Mostrar tudo"},
    {"detail_no_related", "Continue registrando — ideias relacionadas vão aparecer aqui automaticamente."},
    {"detail_not_found", "Não foi possível encontrar esta nota."},
    {"detail_on_this_day", "Neste dia"},
    {"detail_related_title", "Ideias relacionadas"},
    {"detail_same_tag", "Mesma tag"},
    {"detail_similar_ideas", "Ideias parecidas"},
    {"detail_title", "Nota"},
    {"detail_updated", m20},
    {"home_all_tags", "Todas"},
    {"home_banner_corrupt_body",
     "Não foi possível abrir o arquivo anterior, e ele foi guardado com segurança. Restaure de um snapshot local ou de "
     "um backup na nuvem para recuperar suas notas."},
    {"home_banner_corrupt_title", "Banco de dados recuperado com segurança"},
    {"home_banner_legacy_body",
     "Suas notas estão seguras e intactas, mas a lixeira está temporariamente indisponível. Você pode ver ou mesclar "
     "um snapshot local quando quiser."},
    {"home_banner_legacy_title", "Modo de compatibilidade ativo"},
    {"home_banner_restore_action", "Abrir snapshots locais"},
    {"home_collapse", "Recolher"},
    {"home_dots_count", m21},
    {"home_empty_subtitle", "Uma ideia passageira, uma citação ou uma pequena observação."},
    {"home_empty_title", "Toque em + para registrar seu primeiro ponto"},
    {"home_expand", "Expandir"},
    {"home_fab_tooltip", "Nova nota (segure para ditar)"},
    {"home_former_me_month", "Há um mês"},
    {"home_former_me_random", "Revisita aleatória"},
    {"home_former_me_years", m22},
    {"home_insights_tooltip", "Insights"},
    {"home_moved_to_trash", "Movida para a lixeira"},
    {"home_past_today", "Eu de antes"},
    {"home_pin", "Fixar"},
    {"home_pinned", "Fixada"},
    {"home_pull_search", "Puxe para baixo para buscar"},
    {"home_release_search", "Solte para buscar"},
    {"home_restored_from_trash", "Nota restaurada"},
    {"home_search_tooltip", "Buscar"},
    {"home_settings_tooltip", "Ajustes"},
    {"home_share_card", "Compartilhar cartão"},
    {"home_unpin", "Desafixar"},
    {"insights_active_days", "Dias ativos"},
    {"insights_coming_soon",
     "O mapa de calor completo de 26 semanas, as top tags e a retrospectiva do ano chegam na próxima atualização."},
    {"insights_current_streak", "Sequência atual"},
    {"insights_day_dots_count", m23},
    {"insights_day_empty", "Nenhuma nota neste dia"},
    {"insights_heatmap_less", "Menos"},
    {"insights_heatmap_more", "Mais"},
    {"insights_heatmap_share", "Compartilhar cartão"},
    {"insights_heatmap_subtitle", "Últimas 26 semanas · Deslize para ver antes"},
    {"insights_heatmap_title", "Ritmo dos pontos"},
    {"insights_longest_streak", "Maior sequência"},
    {"insights_on_this_day_empty", "Ainda não há notas desta data em anos anteriores."},
    {"insights_on_this_day_title", "Neste dia"},
    {"insights_random_empty", "Registre algumas notas para reencontrar uma ideia do passado."},
    {"insights_random_shuffle", "Sortear outra"},
    {"insights_random_title", "Revisita aleatória"},
    {"insights_streak_days", m24},
    {"insights_this_month", "Este mês"},
    {"insights_title", "Insights"},
    {"insights_top_tags_empty", "Adicione #tags às suas notas para ver os temas surgirem."},
    {"insights_top_tags_title", "Top 10 tags"},
    {"insights_total_dots", "Total de notas"},
    {"insights_weekday_fri", "S"},
    {"insights_weekday_mon", "S"},
    {"insights_weekday_wed", "Q"},
    {"insights_year_review_empty", m25},
    {"insights_year_review_subtitle", "Gere o cartão da sua retrospectiva do ano"},
    {"insights_year_review_title", m26},
    {"io_export_empty", "Você ainda não tem notas para exportar."},
    {"io_export_json_desc", "Arquivo estruturado de todas as notas ativas, com data e hora."},
    {"io_export_json_title", "Exportar como JSON"},
    {"io_export_md_desc", "Documento legível, pronto para Obsidian, Bear ou Notion."},
    {"io_export_md_title", "Exportar como Markdown"},
    {"io_export_section", "Exportar"},
    {"io_import_button", "Escolher arquivo JSON"},
    {"io_import_invalid", "Não foi possível ler uma lista JSON deste arquivo."},
    {"io_import_result", m27},
    {"io_import_section", "Importar"},
    {"io_import_tolvane_desc", "Mescla registros de um JSON do Tolvane sem apagar suas notas atuais."},
    {"io_import_tolvane_title", "Importar JSON do Tolvane"},
    {"io_title", "Importar e exportar"},
    {"onboarding_body_1",
     "Abra e comece a escrever, com detecção inteligente da área de transferência que você sempre pode desfazer."},
    {"onboarding_body_2", "Redescubra pensamentos de anos atrás, do mês passado ou de um momento inesperado."},
    {"onboarding_body_3", "Conecte suas ideias com #tags e reencontre notas de outros anos em “Neste dia”."},
    {"onboarding_cta_start", "Começar a escrever"},
    {"onboarding_title_1", "Abriu, já pode\nescrever"},
    {"onboarding_title_2", "Seu eu do passado\nvolta para dizer oi"},
    {"onboarding_title_3", "Os pontos se\nconectam sozinhos"},
    {"paste_guide_allow", "Permitir"},
    {"paste_guide_ask", "Perguntar"},
    {"paste_guide_body",
     "O iOS pergunta toda vez que um app lê texto copiado de outro app. Em Ajustes, mude “Colar de Outros Apps” para "
     "“Permitir” e a colagem automática funciona sem interrupções."},
    {"paste_guide_deny", "Negar"},
    {"paste_guide_info_label", "Como parar o aviso de colar"},
    {"paste_guide_note", "O iOS não deixa os apps lerem este ajuste, por isso esta dica fica aqui."},
    {"paste_guide_open", "Abrir Ajustes"},
    {"paste_guide_path", "Ajustes › velmor"},
    {"paste_guide_row", "Colar de Outros Apps"},
    {"paste_guide_title", "Cansou do aviso de colar?"},
    {"search_empty_subtitle", "Tente outra palavra ou toque em uma #tag acima."},
    {"search_empty_title", "Nenhuma nota encontrada"},
    {"search_hint", "Buscar notas ou #tags…"},
    {"search_popular_tags", "Tags"},
    {"search_results_count", m32},
    {"search_title", "Buscar"},
    {"settings_auto_paste", "Colar automaticamente"},
    {"settings_auto_paste_desc", "Sugere o texto novo da área de transferência, e você desfaz com um toque."},
    {"settings_backup_restore", "Backup e restauração"},
    {"settings_debug_onboarding", "Ver introdução"},
    {"settings_debug_section", "Ferramentas de depuração"},
    {"settings_debug_seed", "Criar 32 notas de exemplo"},
    {"settings_debug_seed_done", "32 notas de exemplo criadas"},
    {"settings_feedback", "Enviar feedback"},
    {"settings_former_me", "Cartão Former Me"},
    {"settings_former_me_desc", "Mostra lembranças de anos e meses anteriores na tela inicial."},
    {"settings_import_export", "Importar e exportar"},
    {"settings_local_snapshots", "Snapshots locais"},
    {"settings_open_create", "Abrir editor ao iniciar"},
    {"settings_open_create_desc", "Abre direto em uma nota nova ao iniciar o velmor."},
    {"settings_privacy", "Política de privacidade"},
    {"settings_rate", "Avaliar o velmor"},
    {"settings_section_about", "Sobre"},
    {"settings_section_capture", "Registro"},
    {"settings_section_data", "Dados e segurança"},
    {"settings_section_revisit", "Revisitar"},
    {"settings_terms", "Termos de uso"},
    {"settings_title", "Ajustes"},
    {"settings_trash", "Lixeira"},
    {"settings_version", "Versão"},
    {"share_coming_soon",
     "Modelos de cartão e exportação de imagem chegam na próxima atualização. Por enquanto, você já pode compartilhar "
     "esta nota como texto."},
    {"share_heatmap_card_subtitle", "Ritmo de 26 semanas"},
    {"share_heatmap_card_title", m33},
    {"share_open_settings", "Abrir Ajustes"},
    {"share_option_annotations", "Anotações"},
    {"share_option_date", "Data"},
    {"share_option_tags", "Tags"},
    {"share_option_theme", "Estilo"},
    {"share_option_watermark", "Marca d’água"},
    {"share_permission_body",
     "O velmor precisa de permissão para salvar cartões em Fotos. Ative nos Ajustes ou use Compartilhar."},
    {"share_permission_title", "Acesso às Fotos necessário"},
    {"share_ratio_label", "Proporção"},
    {"share_save_failed", "Não foi possível salvar a imagem"},
    {"share_save_gallery", "Salvar imagem"},
    {"share_saved_to_gallery", "Salva em Fotos"},
    {"share_saving", "Exportando…"},
    {"share_system_share", "Compartilhar"},
    {"share_template_blue", "Azul-claro"},
    {"share_template_brand", "Amarelo"},
    {"share_template_dark", "Escuro"},
    {"share_template_grey", "Cinza-claro"},
    {"share_template_white", "Branco"},
    {"share_text_now", "Compartilhar como texto"},
    {"share_theme_dark", "Escuro"},
    {"share_theme_light", "Claro"},
    {"share_title", "Compartilhar cartão"},
    {"share_watermark_text", "made with velmor"},
    {"share_year_busiest_month", "Mês mais ativo"},
    {"share_year_card_badge", m34},
    {"share_year_card_title", "Retrospectiva do ano"},
    {"share_year_dots_unit", "pontos"},
    {"share_year_no_data", m35},
    {"share_year_quote_label", "Frase do ano"},
    {"share_year_top_tags", "Top tags"},
    {"snapshots_empty", "Ainda não há snapshots locais."},
    {"snapshots_kind_corrupt", "Arquivo preservado"},
    {"snapshots_kind_daily", "Snapshot diário"},
    {"snapshots_kind_pre_import", "Antes da importação"},
    {"snapshots_kind_pre_migration", "Segurança antes da migração"},
    {"snapshots_kind_pre_purge", "Antes da exclusão definitiva"},
    {"snapshots_kind_pre_restore", "Antes da restauração"},
    {"snapshots_rows", m36},
    {"snapshots_subtitle",
     "O velmor salva snapshots de segurança neste aparelho antes de ações importantes. Restaurar sempre mescla sem "
     "apagar nada."},
    {"snapshots_title", "Snapshots locais"},
    {"trash_empty_all", "Esvaziar lixeira"},
    {"trash_empty_subtitle",
     "As notas apagadas ficam guardadas aqui com segurança, e você pode desfazer quando quiser."},
    {"trash_empty_title", "A lixeira está vazia"},
    {"trash_legacy_notice", "A lixeira não está disponível no modo de compatibilidade."},
    {"trash_purge_confirm_body",
     "Não é possível desfazer esta ação. Um snapshot local de segurança é salvo automaticamente antes da exclusão."},
    {"trash_purge_confirm_title", "Apagar definitivamente?"},
    {"trash_purge_one", "Apagar para sempre"},
    {"trash_purged", "Apagado definitivamente"},
    {"trash_subtitle", "Notas apagadas ficam aqui por 30 dias antes da remoção definitiva."},
    {"trash_title", "Lixeira"},
};

// The catalogue, a constant in read-only data.
const MessageLookup& messages();

}  // namespace velmor::intl::messages_pt_BR
