// The Russian catalogue (locale name "ru").
//
// The texts address the user with the polite "вы", give instructions as polite
// imperatives and name buttons with infinitives; quoted names stand in
// guillemets, and "ё" is always written. A dot is "заметка" as a record and
// "точка" as a point of the picture (empty home screen, heatmap, year review).
#pragma once

#include <iterator>
#include <string_view>

#include "l10n/intl/message_lookup.h"

namespace velmor::intl::messages_ru {

// Locale name of this catalogue: the bare language code "ru" with no region part, unlike "pt_BR".
// Code that compares names as strings must pass exactly "ru".
inline constexpr std::string_view kLocaleName = "ru";

// The message functions, numbered as in the English catalogue. Plural functions
// have the forms one, few and many (the other form, which only a fraction
// would reach, equals many); each form writes the count, except the text of
// exactly one year in m22.
inline constexpr MessageFunction m0 = plural(0, intArg("days"),
                                             {.one = "Спустя {days} день",
                                              .few = "Спустя {days} дня",
                                              .many = "Спустя {days} дней",
                                              .other = "Спустя {days} дней"});  // annotation_delta_days
// Months are chosen like m0 chooses days (days 2 gives "Спустя 2 дня", days 5 gives "Спустя 5
// дней"). For months, 1 gives "Спустя 1 месяц", 3 gives "Спустя 3 месяца" and 21 gives "Спустя 21
// месяц". 11 gives "Спустя 11 месяцев" because 11 ends in 1 but falls under many in the Russian
// rules. In every function here, the first argument repeats the number in the function's name.
inline constexpr MessageFunction m1 = plural(1, intArg("months"),
                                             {.one = "Спустя {months} месяц",
                                              .few = "Спустя {months} месяца",
                                              .many = "Спустя {months} месяцев",
                                              .other = "Спустя {months} месяцев"});  // annotation_delta_months
// Weeks: the one form is the accusative "неделю" after "Спустя", so weeks 1 gives "Спустя 1
// неделю" and 31 gives "Спустя 31 неделю". Weeks 2 gives "Спустя 2 недели" and 5 gives "Спустя 5
// недель". The table's annotation_delta_half_month holds "Спустя 2 недели" as fixed text, which
// matches this function at weeks 2.
inline constexpr MessageFunction m2 = plural(2, intArg("weeks"),
                                             {.one = "Спустя {weeks} неделю",
                                              .few = "Спустя {weeks} недели",
                                              .many = "Спустя {weeks} недель",
                                              .other = "Спустя {weeks} недель"});  // annotation_delta_weeks
// Years: the many form "лет" is a different word from "год" and "года", so the forms cannot come
// from one stem. 1 gives "Спустя 1 год", 4 gives "Спустя 4 года", 12 gives "Спустя 12 лет" and 22
// gives "Спустя 22 года".
inline constexpr MessageFunction m3 = plural(3, intArg("years"),
                                             {.one = "Спустя {years} год",
                                              .few = "Спустя {years} года",
                                              .many = "Спустя {years} лет",
                                              .other = "Спустя {years} лет"});  // annotation_delta_years
// Joins two rendered texts after a single "Спустя". With "2 года" from m8 and "3 месяца" from m7
// it gives "Спустя 2 года и 3 месяца". It makes no plural choice itself, so the agreement of each
// part comes from the texts passed in.
inline constexpr MessageFunction m4 = withArgs(4, {textArg("yearsText"), textArg("monthsText")},
                                               "Спустя {yearsText} и {monthsText}");  // annotation_delta_years_months
// Puts the word for annotation and a middle dot before the snippet: snippet "мысль" gives
// "Дополнение · мысль". The snippet is the only argument.
inline constexpr MessageFunction m5 =
    withArgs(5, {textArg("snippet")}, "Дополнение · {snippet}");  // annotation_quote_prefix
// Heading that counts annotations: 1 gives "1 дополнение", 3 gives "3 дополнения", 5 gives "5
// дополнений" and 22 gives "22 дополнения". The count is written in every form, so 21 gives "21
// дополнение".
inline constexpr MessageFunction m6 = plural(6, intArg("count"),
                                             {.one = "{count} дополнение",
                                              .few = "{count} дополнения",
                                              .many = "{count} дополнений",
                                              .other = "{count} дополнений"});  // annotation_section_title
// Bare month count without "Спустя", in the shape m4 takes for monthsText. 2 gives "2 месяца", 14
// gives "14 месяцев" and 31 gives "31 месяц".
inline constexpr MessageFunction m7 = plural(7, intArg("months"),
                                             {.one = "{months} месяц",
                                              .few = "{months} месяца",
                                              .many = "{months} месяцев",
                                              .other = "{months} месяцев"});  // annotation_unit_months
// Bare year count for m4's yearsText. 1 gives "1 год", 23 gives "23 года", 15 gives "15 лет" and
// 111 gives "111 лет", because numbers ending in 11 are excluded from one.
inline constexpr MessageFunction m8 = plural(8, intArg("years"),
                                             {.one = "{years} год",
                                              .few = "{years} года",
                                              .many = "{years} лет",
                                              .other = "{years} лет"});  // annotation_unit_years
// Title with the provider after the preposition "в". The name is inserted unchanged, so provider
// "iCloud" gives "Копия в iCloud".
inline constexpr MessageFunction m9 = withArgs(9, {textArg("provider")}, "Копия в {provider}");  // backup_cloud_title
// Confirmation body for deleting a cloud backup. Provider again follows "в", and the sentence
// about local notes is fixed whatever provider is passed.
inline constexpr MessageFunction m10 =
    withArgs(10, {textArg("provider")},
             "Удалит только файл в {provider}. Локальные заметки останутся на месте.");  // backup_delete_confirm_body
// Error text follows a colon: error "нет сети" gives "Ошибка копии: нет сети". The catalogue
// inserts the error as given and does not translate it, so its language is the caller's choice.
inline constexpr MessageFunction m11 = withArgs(11, {textArg("error")}, "Ошибка копии: {error}");  // backup_failed
// dateTime is a textArg, so the template only adds the label and colon in front of the text it
// receives. For example, "вчера, 10:00" gives "Последняя копия: вчера, 10:00".
inline constexpr MessageFunction m12 =
    withArgs(12, {textArg("dateTime")}, "Последняя копия: {dateTime}");  // backup_last_at
// Empty-list message with the provider after "В" at the start of the sentence: provider "iCloud"
// gives "В iCloud пока нет резервных копий."
inline constexpr MessageFunction m13 =
    withArgs(13, {textArg("provider")}, "В {provider} пока нет резервных копий.");  // backup_list_empty
// Two integers, each after a fixed label and colon, so no plural form is chosen for either. For
// example, inserted 3 and updated 0 give "Добавлено: 3, обновлено: 0", and the order of the two
// numbers is fixed.
inline constexpr MessageFunction m14 =
    withArgs(14, {intArg("inserted"), intArg("updated")},
             "Добавлено: {inserted}, обновлено: {updated}");  // backup_restore_result
// Provider is declared with valueArg, while m9, m10, m13 and m16 use textArg for the same name.
// Callers of this function must supply what valueArg expects, apart from the other provider
// functions.
inline constexpr MessageFunction m15 = withArgs(15, {valueArg("provider")}, "Подключить {provider}");  // backup_sign_in
// Success message: provider "iCloud" gives "Сохранено в iCloud". The neuter impersonal "Сохранено"
// needs no noun to agree with.
inline constexpr MessageFunction m16 = withArgs(16, {textArg("provider")}, "Сохранено в {provider}");  // backup_success
// The "#" is literal in the template, so the tag is passed without it: tag "идеи" gives "+ Создать
// #идеи". A tag that already starts with "#" would show two of them.
inline constexpr MessageFunction m17 = withArgs(17, {textArg("tag")}, "+ Создать #{tag}");  // capture_tag_create
// Creation line on the detail screen. The neuter "Создано" takes the dateTime directly with no
// preposition. dateTime is a valueArg here but a textArg in m20.
inline constexpr MessageFunction m18 = withArgs(18, {valueArg("dateTime")}, "Создано {dateTime}");  // detail_created
// Same shape as m18 for the last change, with "Изменено" followed by the dateTime text. Because
// the argument kinds differ, callers must build each line's argument in its own kind.
inline constexpr MessageFunction m20 = withArgs(20, {textArg("dateTime")}, "Изменено {dateTime}");  // detail_updated
// The genitive plural "точек" is fixed for every count and no plural form is chosen: count 12
// gives "12 точек". Count goes through valueArg.
inline constexpr MessageFunction m21 = withArgs(21, {valueArg("count")}, "{count} точек");          // home_dots_count
// "Ровно год назад" is the text of one year only: 21, 31, … years take the
// one form with their number.
inline constexpr MessageFunction m22 = plural(22, intArg("years"),
                                              {.exactlyOne = "Ровно год назад",
                                               .one = "{years} год назад",
                                               .few = "{years} года назад",
                                               .many = "{years} лет назад",
                                               .other = "{years} лет назад"});               // home_former_me_years
// A fixed word with a colon comes before the count, so no plural form is chosen. Count 1 gives
// "Заметок: 1" and count 7 gives "Заметок: 7".
inline constexpr MessageFunction m23 = withArgs(23, {intArg("count")}, "Заметок: {count}");  // insights_day_dots_count
// The abbreviation "дн." follows the number for any count, so one text serves all: days 3 gives "3
// дн." and days 21 gives "21 дн.".
inline constexpr MessageFunction m24 = withArgs(24, {intArg("days")}, "{days} дн.");         // insights_streak_days
// Empty year-review prompt. Year is an intArg inserted after "в", and the rest of the sentence,
// including the call to unlock the review, is fixed.
inline constexpr MessageFunction m25 = withArgs(
    25, {intArg("year")}, "Запишите первую точку в {year}, чтобы открыть итоги года.");  // insights_year_review_empty
// Year is an intArg and count is a textArg, so the count arrives already as text. "точек" follows
// the count unchanged with no plural choice: count "120" gives "Ваш {year} · 120 точек".
inline constexpr MessageFunction m26 =
    withArgs(26, {intArg("year"), textArg("count")}, "Ваш {year} · {count} точек");  // insights_year_review_title
// Import summary with labels and colons: imported 8 and skipped 0 give "Импортировано: 8
// (пропущено дублей: 0)". The parenthesis is printed even when skipped is 0.
inline constexpr MessageFunction m27 =
    withArgs(27, {intArg("imported"), intArg("skipped")},
             "Импортировано: {imported} (пропущено дублей: {skipped})");                     // io_import_result
// Search count written as "Найдено:" followed by the number. Count 1 and count 25 both need no
// plural form.
inline constexpr MessageFunction m32 = withArgs(32, {intArg("count")}, "Найдено: {count}");  // search_results_count
// Heatmap share card title in the first person ("Мой"), while m34 addresses the user as "ВАШ".
// Here the year is an intArg.
inline constexpr MessageFunction m33 = withArgs(33, {intArg("year")}, "Мой {year}");         // share_heatmap_card_title
// The capitals are written into the template itself, so the year digits are unaffected. Year comes
// through valueArg, unlike m33.
inline constexpr MessageFunction m34 = withArgs(34, {valueArg("year")}, "ВАШ {year}");       // share_year_card_badge
// The template already has "году" after the placeholder, so the year is passed as a bare number.
// The result reads "В {year} году пока нет заметок." Year comes through valueArg.
inline constexpr MessageFunction m35 =
    withArgs(35, {valueArg("year")}, "В {year} году пока нет заметок.");                    // share_year_no_data
// Snapshot row count with the genitive plural "заметок" fixed for every count: count 40 gives "40
// заметок". It shares no text with m23, which uses the label-and-colon form.
inline constexpr MessageFunction m36 = withArgs(36, {intArg("count")}, "{count} заметок");  // snapshots_rows

// The entries of all 267 keys, in code-unit order of the keys.
inline constexpr Message kMessages[] = {
    {"annotation_action", "Дополнить"},
    {"annotation_delta_days", m0},
    {"annotation_delta_half_month", "Спустя 2 недели"},
    {"annotation_delta_months", m1},
    {"annotation_delta_same_day", "В тот же день"},
    {"annotation_delta_weeks", m2},
    {"annotation_delta_years", m3},
    {"annotation_delta_years_months", m4},
    {"annotation_discard_body", "Несохранённое дополнение будет удалено."},
    {"annotation_discard_confirm", "Удалить"},
    {"annotation_discard_title", "Удалить дополнение?"},
    {"annotation_editor_title", "Дополнить"},
    {"annotation_former_me_prompt", "Как вы видите это сейчас?"},
    {"annotation_origin_label", "Исходная заметка"},
    {"annotation_placeholder", "Что вы думаете теперь?"},
    {"annotation_quote_prefix", m5},
    {"annotation_root_deleted", "Исходная заметка удалена"},
    {"annotation_root_in_trash", "Исходная заметка в корзине"},
    {"annotation_root_in_trash_desc", "Восстановите её, чтобы увидеть исходную мысль."},
    {"annotation_saved", "Дополнение сохранено"},
    {"annotation_section_title", m6},
    {"annotation_unit_months", m7},
    {"annotation_unit_years", m8},
    {"annotation_write", "Написать дополнение"},
    {"app_name", "velmor"},
    {"app_tagline", "Записывайте, перечитывайте и связывайте свои мысли."},
    {"backup_auto_daily", "Ежедневный автобэкап"},
    {"backup_auto_daily_desc", "Тихо сохраняет копию раз в день, пока вы пишете."},
    {"backup_backing_up", "Создание копии…"},
    {"backup_cloud_title", m9},
    {"backup_delete_confirm_body", m10},
    {"backup_delete_confirm_title", "Удалить копию в облаке?"},
    {"backup_failed", m11},
    {"backup_icloud_unavailable", "iCloud Drive отключён. Включите iCloud для velmor в настройках системы."},
    {"backup_invalid_corrupt", "Файл резервной копии повреждён и не читается. Ваши заметки не изменились."},
    {"backup_invalid_empty", "Файл резервной копии пуст или не найден. Ваши заметки не изменились."},
    {"backup_invalid_newer", "Эта копия создана более новой версией velmor. Сначала обновите приложение."},
    {"backup_invalid_not_velmor", "Это не файл резервной копии velmor. Ваши заметки не изменились."},
    {"backup_last_at", m12},
    {"backup_list_empty", m13},
    {"backup_list_title", "Копии в облаке"},
    {"backup_never", "Копий пока нет"},
    {"backup_now", "Создать копию"},
    {"backup_open_settings", "Открыть настройки"},
    {"backup_restore_confirm_body",
     "Записи из этой копии будут объединены с вашими текущими заметками. Ни одна из ваших заметок не будет удалена."},
    {"backup_restore_confirm_title", "Объединить с копией?"},
    {"backup_restore_result", m14},
    {"backup_restore_up_to_date", "Всё уже актуально"},
    {"backup_sign_in", m15},
    {"backup_success", m16},
    {"backup_title", "Резервные копии"},
    {"capture_clear_tooltip", "Очистить текст"},
    {"capture_clipboard_pasted", "Вставлено из буфера обмена"},
    {"capture_discard_body", "Сохранить её как черновик на следующий раз?"},
    {"capture_discard_draft", "Удалить"},
    {"capture_discard_title", "Несохранённая заметка"},
    {"capture_draft_restored", "Черновик восстановлен"},
    {"capture_keep_draft", "Черновик"},
    {"capture_pin_tooltip", "Закрепить заметку"},
    {"capture_placeholder", "Запишите мысль… #теги свяжут идеи"},
    {"capture_saved", "Заметка сохранена"},
    {"capture_tag_create", m17},
    {"capture_tag_tooltip", "Вставить #тег"},
    {"capture_too_large", "Текст слишком большой для сохранения (не более 16 МиБ)."},
    {"capture_voice_listening", "Слушаю… нажмите, чтобы остановить"},
    {"capture_voice_tooltip", "Голосовой ввод"},
    {"capture_voice_unavailable", "Распознавание речи недоступно на этом устройстве"},
    {"common_back", "Назад"},
    {"common_cancel", "Отмена"},
    {"common_clear", "Очистить"},
    {"common_close", "Закрыть"},
    {"common_confirm", "Подтвердить"},
    {"common_copied", "Скопировано"},
    {"common_copy", "Копировать"},
    {"common_delete", "Удалить"},
    {"common_done", "Готово"},
    {"common_edit", "Изменить"},
    {"common_more", "Ещё"},
    {"common_next", "Далее"},
    {"common_restore", "Восстановить"},
    {"common_retry", "Повторить"},
    {"common_save", "Сохранить"},
    {"common_share", "Поделиться"},
    {"common_skip", "Пропустить"},
    {"common_undo", "Отменить"},
    {"date_today", "Сегодня"},
    {"date_yesterday", "Вчера"},
    {"detail_collapse", "Свернуть"},
    {"detail_created", m18},
    {"detail_expand_full", "Показать всё"},
    {"detail_no_related", "Продолжайте записывать — связанные заметки появятся здесь сами."},
    {"detail_not_found", "Заметка не найдена."},
    {"detail_on_this_day", "В этот день"},
    {"detail_related_title", "Связанные идеи"},
    {"detail_same_tag", "Тот же тег"},
    {"detail_similar_ideas", "Похожие идеи"},
    {"detail_title", "Заметка"},
    {"detail_updated", m20},
    {"home_all_tags", "Все"},
    {"home_banner_corrupt_body",
     "Прежний файл не удалось открыть — он надёжно сохранён. Восстановите заметки из локального снимка или из копии в "
     "облаке."},
    {"home_banner_corrupt_title", "Данные бережно сохранены"},
    {"home_banner_legacy_body",
     "Ваши заметки в сохранности, но корзина временно недоступна. Локальные снимки всегда открыты для вас."},
    {"home_banner_legacy_title", "Включён режим совместимости"},
    {"home_banner_restore_action", "Открыть снимки"},
    {"home_collapse", "Свернуть"},
    {"home_dots_count", m21},
    {"home_empty_subtitle", "Мимолётная идея, цитата или маленькое наблюдение."},
    {"home_empty_title", "Нажмите +, чтобы поставить первую точку"},
    {"home_expand", "Развернуть"},
    {"home_fab_tooltip", "Новая заметка (удерживайте для голоса)"},
    {"home_former_me_month", "Месяц назад"},
    {"home_former_me_random", "Случайная заметка"},
    {"home_former_me_years", m22},
    {"home_insights_tooltip", "Статистика"},
    {"home_moved_to_trash", "Перемещено в корзину"},
    {"home_past_today", "Прежний я"},
    {"home_pin", "Закрепить"},
    {"home_pinned", "Закреплено"},
    {"home_pull_search", "Потяните вниз для поиска"},
    {"home_release_search", "Отпустите для поиска"},
    {"home_restored_from_trash", "Заметка восстановлена"},
    {"home_search_tooltip", "Поиск"},
    {"home_settings_tooltip", "Настройки"},
    {"home_share_card", "Карточка"},
    {"home_unpin", "Открепить"},
    {"insights_active_days", "Активные дни"},
    {"insights_coming_soon", "Тепловая карта за 26 недель, теги и Итоги года скоро появятся."},
    {"insights_current_streak", "Текущая серия"},
    {"insights_day_dots_count", m23},
    {"insights_day_empty", "В этот день заметок нет"},
    {"insights_heatmap_less", "Меньше"},
    {"insights_heatmap_more", "Больше"},
    {"insights_heatmap_share", "Карточка"},
    {"insights_heatmap_subtitle", "Последние 26 недель · Листайте назад"},
    {"insights_heatmap_title", "Ритм точек"},
    {"insights_longest_streak", "Лучшая серия"},
    {"insights_on_this_day_empty", "В прошлые годы в этот день заметок пока нет."},
    {"insights_on_this_day_title", "В этот день"},
    {"insights_random_empty", "Сделайте несколько заметок, чтобы вновь встретить прошлую мысль."},
    {"insights_random_shuffle", "Другую"},
    {"insights_random_title", "Случайная заметка"},
    {"insights_streak_days", m24},
    {"insights_this_month", "В этом месяце"},
    {"insights_title", "Статистика"},
    {"insights_top_tags_empty", "Добавляйте #теги к заметкам, чтобы видеть главные темы."},
    {"insights_top_tags_title", "Топ-10 тегов"},
    {"insights_total_dots", "Всего заметок"},
    {"insights_weekday_fri", "П"},
    {"insights_weekday_mon", "П"},
    {"insights_weekday_wed", "С"},
    {"insights_year_review_empty", m25},
    {"insights_year_review_subtitle", "Создать карточку «Итоги года»"},
    {"insights_year_review_title", m26},
    {"io_export_empty", "У вас пока нет заметок для экспорта."},
    {"io_export_json_desc", "Структурированный архив всех заметок с датами."},
    {"io_export_json_title", "Экспорт в JSON"},
    {"io_export_md_desc", "Удобный для чтения документ, готовый для Obsidian, Bear или Notion."},
    {"io_export_md_title", "Экспорт в Markdown"},
    {"io_export_section", "Экспорт"},
    {"io_import_button", "Выбрать файл JSON"},
    {"io_import_invalid", "Не удалось прочитать список JSON из этого файла."},
    {"io_import_result", m27},
    {"io_import_section", "Импорт"},
    {"io_import_tolvane_desc", "Объединяет записи из файла JSON Tolvane, не затрагивая ваши текущие заметки."},
    {"io_import_tolvane_title", "Импорт Tolvane JSON"},
    {"io_title", "Импорт и экспорт"},
    {"onboarding_body_1", "Открывайте сразу новую заметку с видимой автовставкой и отменой в одно касание."},
    {"onboarding_body_2", "Встречайте заново мысли, записанные годы или месяц назад, или ту, что попадётся случайно."},
    {"onboarding_body_3",
     "Связывайте мысли с помощью #тегов и возвращайтесь к старым заметкам в разделе «В этот день»."},
    {"onboarding_cta_start", "Начать записывать"},
    {"onboarding_title_1", "Пишите сразу\nпри открытии"},
    {"onboarding_title_2", "Прошлое «я»\nвернётся к вам"},
    {"onboarding_title_3", "Точки сами\nсложатся в линии"},
    {"paste_guide_allow", "Разрешить"},
    {"paste_guide_ask", "Спрашивать"},
    {"paste_guide_body",
     "iOS спрашивает разрешение каждый раз, когда приложение читает текст, скопированный в другом приложении. Выберите "
     "«Разрешить» для пункта «Вставка из других программ» в настройках, и автовставка будет работать без лишних "
     "вопросов."},
    {"paste_guide_deny", "Запретить"},
    {"paste_guide_info_label", "Как убрать запрос на вставку"},
    {"paste_guide_note", "iOS не даёт приложениям прочитать эту настройку, поэтому подсказка остаётся здесь."},
    {"paste_guide_open", "Открыть настройки"},
    {"paste_guide_path", "Настройки › velmor"},
    {"paste_guide_row", "Вставка из других программ"},
    {"paste_guide_title", "Надоел запрос на вставку?"},
    {"search_empty_subtitle", "Попробуйте другое слово или выберите #тег выше."},
    {"search_empty_title", "Подходящих заметок нет"},
    {"search_hint", "Поиск заметок или #тегов…"},
    {"search_popular_tags", "Теги"},
    {"search_results_count", m32},
    {"search_title", "Поиск"},
    {"settings_auto_paste", "Автовставка из буфера"},
    {"settings_auto_paste_desc", "Предлагать новый текст из буфера обмена с отменой в одно касание."},
    {"settings_backup_restore", "Резервные копии"},
    {"settings_debug_onboarding", "Показать знакомство"},
    {"settings_debug_section", "Инструменты отладки"},
    {"settings_debug_seed", "Добавить 32 демо-заметки"},
    {"settings_debug_seed_done", "Добавлено 32 демо-заметки"},
    {"settings_feedback", "Отправить отзыв"},
    {"settings_former_me", "Карточка Former Me"},
    {"settings_former_me_desc", "Показывать на главном экране воспоминания прошлых лет и месяцев."},
    {"settings_import_export", "Импорт и экспорт"},
    {"settings_local_snapshots", "Локальные снимки"},
    {"settings_open_create", "Редактор при запуске"},
    {"settings_open_create_desc", "Сразу открывать редактор при запуске velmor."},
    {"settings_privacy", "Политика конфиденциальности"},
    {"settings_rate", "Оценить velmor"},
    {"settings_section_about", "О приложении"},
    {"settings_section_capture", "Запись"},
    {"settings_section_data", "Данные и безопасность"},
    {"settings_section_revisit", "Воспоминания"},
    {"settings_terms", "Условия использования"},
    {"settings_title", "Настройки"},
    {"settings_trash", "Корзина"},
    {"settings_version", "Версия"},
    {"share_coming_soon", "Шаблоны карточек скоро появятся. Пока можно поделиться заметкой текстом."},
    {"share_heatmap_card_subtitle", "Ритм за 26 недель"},
    {"share_heatmap_card_title", m33},
    {"share_open_settings", "Открыть настройки"},
    {"share_option_annotations", "С дополнениями"},
    {"share_option_date", "Дата"},
    {"share_option_tags", "Теги"},
    {"share_option_theme", "Стиль"},
    {"share_option_watermark", "Водяной знак"},
    {"share_permission_body",
     "Чтобы сохранять карточки в галерею, разрешите доступ к Фото в настройках или нажмите «Отправить»."},
    {"share_permission_title", "Нужен доступ к Фото"},
    {"share_ratio_label", "Пропорции"},
    {"share_save_failed", "Не удалось сохранить изображение"},
    {"share_save_gallery", "Сохранить изображение"},
    {"share_saved_to_gallery", "Сохранено в Фото"},
    {"share_saving", "Экспорт…"},
    {"share_system_share", "Отправить"},
    {"share_template_blue", "Голубой"},
    {"share_template_brand", "Жёлтый"},
    {"share_template_dark", "Тёмный"},
    {"share_template_grey", "Светло-серый"},
    {"share_template_white", "Белый"},
    {"share_text_now", "Поделиться текстом"},
    {"share_theme_dark", "Тёмная"},
    {"share_theme_light", "Светлая"},
    {"share_title", "Карточка"},
    {"share_watermark_text", "made with velmor"},
    {"share_year_busiest_month", "Самый активный месяц"},
    {"share_year_card_badge", m34},
    {"share_year_card_title", "Итоги года"},
    {"share_year_dots_unit", "точек"},
    {"share_year_no_data", m35},
    {"share_year_quote_label", "Цитата года"},
    {"share_year_top_tags", "Топ тегов"},
    {"snapshots_empty", "Локальных снимков пока нет."},
    {"snapshots_kind_corrupt", "Сохранённый файл"},
    {"snapshots_kind_daily", "Ежедневный снимок"},
    {"snapshots_kind_pre_import", "Перед импортом"},
    {"snapshots_kind_pre_migration", "Перед обновлением данных"},
    {"snapshots_kind_pre_purge", "Перед удалением"},
    {"snapshots_kind_pre_restore", "Перед восстановлением"},
    {"snapshots_rows", m36},
    {"snapshots_subtitle",
     "velmor автоматически делает защитные снимки на устройстве перед важными действиями. Восстановление всегда "
     "объединяет без удаления."},
    {"snapshots_title", "Локальные снимки"},
    {"trash_empty_all", "Очистить корзину"},
    {"trash_empty_subtitle", "Удалённые заметки хранятся здесь, чтобы вы могли их вернуть."},
    {"trash_empty_title", "Корзина пуста"},
    {"trash_legacy_notice", "В режиме совместимости корзина недоступна."},
    {"trash_purge_confirm_body",
     "Это действие нельзя отменить. Перед удалением автоматически сохраняется локальный защитный снимок."},
    {"trash_purge_confirm_title", "Удалить навсегда?"},
    {"trash_purge_one", "Удалить навсегда"},
    {"trash_purged", "Удалено навсегда"},
    {"trash_subtitle", "Удалённые заметки хранятся здесь 30 дней, затем удаляются навсегда."},
    {"trash_title", "Корзина"},
};

// The catalogue, a constant in read-only data.
const MessageLookup& messages();

}  // namespace velmor::intl::messages_ru
