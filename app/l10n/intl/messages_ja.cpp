/*
 * Builds the Japanese message catalogue as compile-time data: a table pairing each key with either
 * a fixed string or a message function that inserts arguments into a pattern. Parameterised
 * messages are defined first as m-numbered constants, and each is then placed next to its key in
 * kMessages. Two static assertions fail the build if the table's size or its key order drifts.
 * messages() wraps the table and the locale name from the header in a single MessageLookup, which
 * callers reach only through that function.
 */
#include "l10n/intl/messages_ja.h"

#include <iterator>

#include "l10n/intl/message_lookup.h"

namespace velmor::intl::messages_ja {
namespace {

// The message functions m0 ... m36, numbered as in every catalogue. Japanese has
// no plural forms: a plural key has its other form only, which writes the
// count and serves every count.
constexpr MessageFunction m0 = plural(0, intArg("days"), {.other = "{days}日後"});        // annotation_delta_days
// The pattern takes the months count, so months = 6 gives "6か月後". This is the same text as the
// annotation_unit_months pattern in m7, followed by 後.
constexpr MessageFunction m1 = plural(1, intArg("months"), {.other = "{months}か月後"});  // annotation_delta_months
// With weeks = 2 the output is "2週間後". The unit 週間 is kept in the pattern, so callers pass only
// the number.
constexpr MessageFunction m2 = plural(2, intArg("weeks"), {.other = "{weeks}週間後"});    // annotation_delta_weeks
// With years = 3 the output is "3年後". Compare m8, which writes the same unit without the trailing
// 後.
constexpr MessageFunction m3 = plural(3, intArg("years"), {.other = "{years}年後"});      // annotation_delta_years
// Both arguments are text, not integers, so they arrive already worded and are joined with no
// separator. For example, yearsText "1年" and monthsText "3か月" give "1年3か月後".
constexpr MessageFunction m4 = withArgs(4, {textArg("yearsText"), textArg("monthsText")},
                                        "{yearsText}{monthsText}後");                  // annotation_delta_years_months
// The snippet follows a label and a middle dot. For example, snippet "朝の散歩" yields "追記 · 朝の散歩".
constexpr MessageFunction m5 = withArgs(5, {textArg("snippet")}, "追記 · {snippet}");  // annotation_quote_prefix
// Even as a section title, the count is written into the text, so count = 2 gives "2件の追記". A count
// of 1 takes the same other form.
constexpr MessageFunction m6 = plural(6, intArg("count"), {.other = "{count}件の追記"});  // annotation_section_title
// Unlike m1, this has no trailing 後, so it can stand alone or be handed in as text to a pattern
// such as m4.
constexpr MessageFunction m7 = plural(7, intArg("months"), {.other = "{months}か月"});    // annotation_unit_months
// With years = 1 the output is "1年". It pairs with m7 in the same way that m3 pairs with m1.
constexpr MessageFunction m8 = plural(8, intArg("years"), {.other = "{years}年"});        // annotation_unit_years
// The provider text is followed by a space before the fixed word. Provider "Google Drive" gives
// "Google Drive バックアップ".
constexpr MessageFunction m9 = withArgs(9, {textArg("provider")}, "{provider} バックアップ");  // backup_cloud_title
// The provider is inserted at the start of the body. The rest of the sentence is fixed text saying
// that on-device notes stay untouched.
constexpr MessageFunction m10 =
    withArgs(10, {textArg("provider")},
             "{provider} 上のファイルのみ削除します。端末内のメモには影響しません。");  // backup_delete_confirm_body
// The error text is placed after a full-width colon, with no space, so the caller must supply the
// error already worded for display.
constexpr MessageFunction m11 = withArgs(11, {textArg("error")}, "バックアップ失敗：{error}");  // backup_failed
// The date and time arrive as text, so formatting them for the locale happens before this message
// is built.
constexpr MessageFunction m12 =
    withArgs(12, {textArg("dateTime")}, "前回のバックアップ：{dateTime}");  // backup_last_at
// The provider is inserted at the start of the empty-list sentence. An empty provider string would
// leave the sentence opening with a space.
constexpr MessageFunction m13 =
    withArgs(13, {textArg("provider")}, "{provider} にバックアップはまだありません。");  // backup_list_empty
// Both counts are integers placed into one sentence. For example, inserted = 5 and updated = 2
// give "5件を追加、2件を更新しました".
constexpr MessageFunction m14 = withArgs(14, {intArg("inserted"), intArg("updated")},
                                         "{inserted}件を追加、{updated}件を更新しました");  // backup_restore_result
// Here provider is declared through valueArg, unlike the textArg used by the other provider
// messages m9, m10, m13 and m16.
constexpr MessageFunction m15 = withArgs(15, {valueArg("provider")}, "{provider} に接続");  // backup_sign_in
// The provider is followed by a space and a fixed ending. Provider "iCloud" gives "iCloud
// に保存しました".
constexpr MessageFunction m16 = withArgs(16, {textArg("provider")}, "{provider} に保存しました");  // backup_success
// The pattern already writes a '#' before {tag}. Tag "idea" gives "＋ 新規 #idea", so a tag passed
// with its own leading '#' would show two.
constexpr MessageFunction m17 = withArgs(17, {textArg("tag")}, "＋ 新規 #{tag}");                  // capture_tag_create
// The creation time is declared through valueArg, while m20 takes the update time through textArg.
constexpr MessageFunction m18 = withArgs(18, {valueArg("dateTime")}, "作成：{dateTime}");          // detail_created
// The update time arrives as text after a full-width colon, for example "更新：" followed by the
// caller's formatted string.
constexpr MessageFunction m20 = withArgs(20, {textArg("dateTime")}, "更新：{dateTime}");           // detail_updated
// This is a plain withArgs and not a plural, so every count uses one form. count = 1 gives "1
// ドット", with a space before the unit.
constexpr MessageFunction m21 = withArgs(21, {valueArg("count")}, "{count} ドット");               // home_dots_count
// With years = 2 the output is "2年前の今日". The value is an integer, and the plural other form covers
// every count.
constexpr MessageFunction m22 = plural(22, intArg("years"), {.other = "{years}年前の今日"});  // home_former_me_years
// The count is an integer placed in a non-plural pattern, so count = 4 gives "4件のメモ". This is the
// same pattern as m36 under a different key.
constexpr MessageFunction m23 = withArgs(23, {intArg("count")}, "{count}件のメモ");           // insights_day_dots_count
// The streak length is written directly before 日, so days = 12 gives "12日".
constexpr MessageFunction m24 = withArgs(24, {intArg("days")}, "{days}日");                   // insights_streak_days
// The year is an integer placed before 年 inside a sentence prompting for a first note of that
// year.
constexpr MessageFunction m25 = withArgs(
    25, {intArg("year")}, "{year}年の最初のメモを書くと、年間ふりかえりが開きます。");  // insights_year_review_empty
// The year is an integer but the count is text, so the count arrives already formatted. Count
// "128" gives "あなたの " followed by the year, then " · 128 ドット".
constexpr MessageFunction m26 =
    withArgs(26, {intArg("year"), textArg("count")}, "あなたの {year} · {count} ドット");  // insights_year_review_title
// Both numbers are integers. For example, imported = 10 and skipped = 3 give "10件をインポート（重複
// 3件をスキップ）" with full-width parentheses.
constexpr MessageFunction m27 = withArgs(27, {intArg("imported"), intArg("skipped")},
                                         "{imported}件をインポート（重複 {skipped}件をスキップ）");  // io_import_result
// The hit count is written before the unit, so count = 7 gives "7件ヒット". Zero also takes this form,
// since it is not a plural.
constexpr MessageFunction m32 = withArgs(32, {intArg("count")}, "{count}件ヒット");  // search_results_count
// The year is an integer placed before 年のドット to title the heatmap card.
constexpr MessageFunction m33 = withArgs(33, {intArg("year")}, "{year}年のドット");  // share_heatmap_card_title
// The badge keeps Latin text around the year, which is passed through valueArg.
constexpr MessageFunction m34 = withArgs(34, {valueArg("year")}, "YOUR {year}");     // share_year_card_badge
// The year passes through valueArg into a sentence saying that year has no records yet.
constexpr MessageFunction m35 =
    withArgs(35, {valueArg("year")}, "{year}年の記録はまだありません。");            // share_year_no_data
// The pattern is the same as m23, so count = 4 gives "4件のメモ" for the snapshot rows.
constexpr MessageFunction m36 = withArgs(36, {intArg("count")}, "{count}件のメモ");  // snapshots_rows

// The entries of all 267 keys, in code-unit order of the keys.
constexpr Message kMessages[] = {
    {"annotation_action", "追記する"},
    {"annotation_delta_days", m0},
    {"annotation_delta_half_month", "半月後"},
    {"annotation_delta_months", m1},
    {"annotation_delta_same_day", "同じ日"},
    {"annotation_delta_weeks", m2},
    {"annotation_delta_years", m3},
    {"annotation_delta_years_months", m4},
    {"annotation_discard_body", "保存していない追記は破棄されます。"},
    {"annotation_discard_confirm", "破棄"},
    {"annotation_discard_title", "追記を破棄しますか？"},
    {"annotation_editor_title", "追記"},
    {"annotation_former_me_prompt", "あの頃はこう考えていました。今は？"},
    {"annotation_origin_label", "元のメモ"},
    {"annotation_placeholder", "今はどう思いますか？"},
    {"annotation_quote_prefix", m5},
    {"annotation_root_deleted", "元のメモは削除されました"},
    {"annotation_root_in_trash", "元のメモはゴミ箱にあります"},
    {"annotation_root_in_trash_desc", "元の考えを見るには、メモを復元してください。"},
    {"annotation_saved", "追記を保存しました"},
    {"annotation_section_title", m6},
    {"annotation_unit_months", m7},
    {"annotation_unit_years", m8},
    {"annotation_write", "追記を書く"},
    {"app_name", "velmor"},
    {"app_tagline", "思いつきを記録し、振り返り、つなげる。"},
    {"backup_auto_daily", "毎日の自動バックアップ"},
    {"backup_auto_daily_desc", "メモを書いている間、1日1回自動でバックアップします。"},
    {"backup_backing_up", "バックアップ中…"},
    {"backup_cloud_title", m9},
    {"backup_delete_confirm_body", m10},
    {"backup_delete_confirm_title", "クラウドのバックアップを削除しますか？"},
    {"backup_failed", m11},
    {"backup_icloud_unavailable",
     "iCloud Drive がオフになっています。設定アプリで velmor の iCloud をオンにしてください。"},
    {"backup_invalid_corrupt",
     "このバックアップファイルは破損しているため読み込めません。端末内のメモに変更はありません。"},
    {"backup_invalid_empty", "バックアップファイルが空か、見つかりません。端末内のメモに変更はありません。"},
    {"backup_invalid_newer",
     "このバックアップは新しいバージョンの velmor で作成されています。アプリを更新してからお試しください。"},
    {"backup_invalid_not_velmor", "有効な velmor バックアップではありません。端末内のデータに変更はありません。"},
    {"backup_last_at", m12},
    {"backup_list_empty", m13},
    {"backup_list_title", "クラウドのバックアップ"},
    {"backup_never", "バックアップはまだありません"},
    {"backup_now", "今すぐバックアップ"},
    {"backup_open_settings", "設定を開く"},
    {"backup_restore_confirm_body", "このバックアップの記録を現在のメモに統合します。既存のメモは削除されません。"},
    {"backup_restore_confirm_title", "バックアップから統合しますか？"},
    {"backup_restore_result", m14},
    {"backup_restore_up_to_date", "すべて最新の状態です"},
    {"backup_sign_in", m15},
    {"backup_success", m16},
    {"backup_title", "バックアップと復元"},
    {"capture_clear_tooltip", "テキストを消去"},
    {"capture_clipboard_pasted", "クリップボードからペーストしました"},
    {"capture_discard_body", "次回のために下書きとして残しますか？"},
    {"capture_discard_draft", "破棄"},
    {"capture_discard_title", "未保存のメモ"},
    {"capture_draft_restored", "下書きを復元しました"},
    {"capture_keep_draft", "下書きを残す"},
    {"capture_pin_tooltip", "ピン留め"},
    {"capture_placeholder", "いまの思いつきを… #タグ でつながります"},
    {"capture_saved", "メモを保存しました"},
    {"capture_tag_create", m17},
    {"capture_tag_tooltip", "#タグを挿入"},
    {"capture_too_large", "テキストが大きすぎて保存できません。上限は 16 MiB です。"},
    {"capture_voice_listening", "聞き取り中…タップで停止"},
    {"capture_voice_tooltip", "音声入力"},
    {"capture_voice_unavailable", "この端末では音声認識を利用できません"},
    {"common_back", "戻る"},
    {"common_cancel", "キャンセル"},
    {"common_clear", "消去"},
    {"common_close", "閉じる"},
    {"common_confirm", "確認"},
    {"common_copied", "コピーしました"},
    {"common_copy", "コピー"},
    {"common_delete", "削除"},
    {"common_done", "完了"},
    {"common_edit", "編集"},
    {"common_more", "その他"},
    {"common_next", "次へ"},
    {"common_restore", "復元"},
    {"common_retry", "再試行"},
    {"common_save", "保存"},
    {"common_share", "共有"},
    {"common_skip", "スキップ"},
    {"common_undo", "元に戻す"},
    {"date_today", "今日"},
    {"date_yesterday", "昨日"},
    {"detail_collapse", "折りたたむ"},
    {"detail_created", m18},
    {"detail_expand_full", "すべて表示"},
    {"detail_no_related", "記録を続けると、関連するメモがここに自動で表示されます。"},
    {"detail_not_found", "このメモは見つかりませんでした。"},
    {"detail_on_this_day", "去年の今日"},
    {"detail_related_title", "関連するアイデア"},
    {"detail_same_tag", "同じタグ"},
    {"detail_similar_ideas", "似ているアイデア"},
    {"detail_title", "メモ"},
    {"detail_updated", m20},
    {"home_all_tags", "すべて"},
    {"home_banner_corrupt_body",
     "以前のファイルを開けなかったため、安全に保管しました。メモを取り戻すには、ローカルスナップショットかクラウドのバ"
     "ックアップから復元してください。"},
    {"home_banner_corrupt_title", "元のデータを保護しました"},
    {"home_banner_legacy_body",
     "メモは欠けることなく安全ですが、ゴミ箱は一時的に使えません。ローカルスナップショットの確認・統合はいつでもできま"
     "す。"},
    {"home_banner_legacy_title", "互換モードで動作中"},
    {"home_banner_restore_action", "スナップショットを開く"},
    {"home_collapse", "折りたたむ"},
    {"home_dots_count", m21},
    {"home_empty_subtitle", "ふとした思いつき、引用、小さな気づき。"},
    {"home_empty_title", "＋から最初のドットを打ってください"},
    {"home_expand", "展開する"},
    {"home_fab_tooltip", "新規メモ（長押しで音声入力）"},
    {"home_former_me_month", "1か月前"},
    {"home_former_me_random", "ランダム振り返り"},
    {"home_former_me_years", m22},
    {"home_insights_tooltip", "インサイト"},
    {"home_moved_to_trash", "ゴミ箱に移動しました"},
    {"home_past_today", "過去の自分"},
    {"home_pin", "ピン留め"},
    {"home_pinned", "ピン留め中"},
    {"home_pull_search", "引き下げて検索"},
    {"home_release_search", "指を離して検索"},
    {"home_restored_from_trash", "メモを復元しました"},
    {"home_search_tooltip", "検索"},
    {"home_settings_tooltip", "設定"},
    {"home_share_card", "カード共有"},
    {"home_unpin", "ピン解除"},
    {"insights_active_days", "記録した日数"},
    {"insights_coming_soon",
     "26週分のドットのヒートマップ、よく使うタグ、年間ふりかえりは次回のアップデートで登場します。"},
    {"insights_current_streak", "現在の連続"},
    {"insights_day_dots_count", m23},
    {"insights_day_empty", "この日の記録はありません"},
    {"insights_heatmap_less", "少ない"},
    {"insights_heatmap_more", "多い"},
    {"insights_heatmap_share", "カード作成"},
    {"insights_heatmap_subtitle", "直近26週 · スワイプで以前を表示"},
    {"insights_heatmap_title", "ドットのリズム"},
    {"insights_longest_streak", "最長連続"},
    {"insights_on_this_day_empty", "過去の年の同じ日のメモはまだありません。"},
    {"insights_on_this_day_title", "去年の今日"},
    {"insights_random_empty", "メモをいくつか記録すると、過去の考えがよみがえります。"},
    {"insights_random_shuffle", "別のメモを表示"},
    {"insights_random_title", "ランダム振り返り"},
    {"insights_streak_days", m24},
    {"insights_this_month", "今月"},
    {"insights_title", "インサイト"},
    {"insights_top_tags_empty", "メモに #タグ を付けると、あなたのテーマが見えてきます。"},
    {"insights_top_tags_title", "よく使うタグ上位10件"},
    {"insights_total_dots", "ドットの総数"},
    {"insights_weekday_fri", "金"},
    {"insights_weekday_mon", "月"},
    {"insights_weekday_wed", "水"},
    {"insights_year_review_empty", m25},
    {"insights_year_review_subtitle", "年間ふりかえりカードを作成"},
    {"insights_year_review_title", m26},
    {"io_export_empty", "書き出せるメモはまだありません。"},
    {"io_export_json_desc", "すべてのメモと日時を構造化データとして保存します。"},
    {"io_export_json_title", "JSON で書き出す"},
    {"io_export_md_desc", "Obsidian、Bear、Notion でそのまま使える読みやすい文書です。"},
    {"io_export_md_title", "Markdown で書き出す"},
    {"io_export_section", "書き出し"},
    {"io_import_button", "JSON ファイルを選択"},
    {"io_import_invalid", "このファイルから JSON のリストを読み込めませんでした。"},
    {"io_import_result", m27},
    {"io_import_section", "インポート"},
    {"io_import_tolvane_desc", "既存のメモを消さずに、重複を除いて統合インポートします。"},
    {"io_import_tolvane_title", "Tolvane JSON をインポート"},
    {"io_title", "インポートと書き出し"},
    {"onboarding_body_1", "開いてすぐに書き始められます。クリップボードの自動検出も、いつでも元に戻せます。"},
    {"onboarding_body_2", "去年の今日、1か月前、ランダムな振り返り。書いた言葉が時間とともに戻ってきます。"},
    {"onboarding_body_3", "#タグや「去年の今日」で、時を越えてメモとメモがつながります。"},
    {"onboarding_cta_start", "記録をはじめる"},
    {"onboarding_title_1", "開いた瞬間に\nすぐ書ける"},
    {"onboarding_title_2", "過去の自分が\nふっと戻ってくる"},
    {"onboarding_title_3", "点と点が\n自然に線になる"},
    {"paste_guide_allow", "許可"},
    {"paste_guide_ask", "確認"},
    {"paste_guide_body",
     "iOS "
     "では、ほかのアプリでコピーしたテキストをアプリが読み取るたびに確認が表示されます。設定で「他のAppからペースト」を"
     "「許可」にすると、自動ペーストが静かに動作します。"},
    {"paste_guide_deny", "拒否"},
    {"paste_guide_info_label", "ペーストの確認を止めるには"},
    {"paste_guide_note", "iOS ではアプリがこの設定を読み取れないため、このヒントは常に表示されます。"},
    {"paste_guide_open", "設定を開く"},
    {"paste_guide_path", "設定 › velmor"},
    {"paste_guide_row", "他のAppからペースト"},
    {"paste_guide_title", "ペーストの確認がわずらわしいですか？"},
    {"search_empty_subtitle", "別の言葉を試すか、上の #タグ を選んでみてください。"},
    {"search_empty_title", "一致するメモはありません"},
    {"search_hint", "キーワードや #タグ を検索…"},
    {"search_popular_tags", "よく使うタグ"},
    {"search_results_count", m32},
    {"search_title", "検索"},
    {"settings_auto_paste", "クリップボードを自動ペースト"},
    {"settings_auto_paste_desc", "新しくコピーしたテキストを提案します。ワンタップで元に戻せます。"},
    {"settings_backup_restore", "バックアップと復元"},
    {"settings_debug_onboarding", "オンボーディングをプレビュー"},
    {"settings_debug_section", "デバッグツール"},
    {"settings_debug_seed", "デモ用メモを32件追加"},
    {"settings_debug_seed_done", "デモ用メモを32件追加しました"},
    {"settings_feedback", "ご意見・ご要望を送る"},
    {"settings_former_me", "Former Me カード"},
    {"settings_former_me_desc", "去年の今日・1か月前・ランダムな過去メモをホームに表示します。"},
    {"settings_import_export", "インポートと書き出し"},
    {"settings_local_snapshots", "ローカルスナップショット"},
    {"settings_open_create", "起動時に入力画面を開く"},
    {"settings_open_create_desc", "アプリを開くとすぐ入力画面が立ち上がります。"},
    {"settings_privacy", "プライバシーポリシー"},
    {"settings_rate", "アプリを評価する"},
    {"settings_section_about", "このアプリについて"},
    {"settings_section_capture", "記録"},
    {"settings_section_data", "データと安全"},
    {"settings_section_revisit", "振り返り"},
    {"settings_terms", "利用規約"},
    {"settings_title", "設定"},
    {"settings_trash", "ゴミ箱"},
    {"settings_version", "バージョン"},
    {"share_coming_soon",
     "カードのテンプレートと画像の書き出しは次回のアップデートで登場します。今はこのメモをテキストとして共有できます"
     "。"},
    {"share_heatmap_card_subtitle", "26週のドットのリズム"},
    {"share_heatmap_card_title", m33},
    {"share_open_settings", "設定を開く"},
    {"share_option_annotations", "追記"},
    {"share_option_date", "日付"},
    {"share_option_tags", "タグ"},
    {"share_option_theme", "スタイル"},
    {"share_option_watermark", "透かし"},
    {"share_permission_body",
     "シェアカードを保存するには写真へのアクセス許可が必要です。設定から許可するか、「共有」からそのまま送れます。"},
    {"share_permission_title", "写真へのアクセスが必要です"},
    {"share_ratio_label", "比率"},
    {"share_save_failed", "画像を保存できませんでした"},
    {"share_save_gallery", "画像を保存"},
    {"share_saved_to_gallery", "写真に保存しました"},
    {"share_saving", "書き出し中…"},
    {"share_system_share", "共有"},
    {"share_template_blue", "ライトブルー"},
    {"share_template_brand", "イエロー"},
    {"share_template_dark", "ダーク"},
    {"share_template_grey", "ライトグレー"},
    {"share_template_white", "ホワイト"},
    {"share_text_now", "テキストで共有"},
    {"share_theme_dark", "ダーク"},
    {"share_theme_light", "ライト"},
    {"share_title", "シェアカード"},
    {"share_watermark_text", "made with velmor"},
    {"share_year_busiest_month", "いちばん書いた月"},
    {"share_year_card_badge", m34},
    {"share_year_card_title", "年間ふりかえり"},
    {"share_year_dots_unit", "ドット"},
    {"share_year_no_data", m35},
    {"share_year_quote_label", "今年のひとこと"},
    {"share_year_top_tags", "よく使うタグ"},
    {"snapshots_empty", "ローカルスナップショットはまだありません。"},
    {"snapshots_kind_corrupt", "保護したファイル"},
    {"snapshots_kind_daily", "毎日のスナップショット"},
    {"snapshots_kind_pre_import", "インポート前のスナップショット"},
    {"snapshots_kind_pre_migration", "移行前の安全コピー"},
    {"snapshots_kind_pre_purge", "完全削除前のスナップショット"},
    {"snapshots_kind_pre_restore", "復元前のスナップショット"},
    {"snapshots_rows", m36},
    {"snapshots_subtitle",
     "大切な操作の前に、端末内へ自動で安全スナップショットを保存します。復元は常に統合方式で行われ、既存メモは消えませ"
     "ん。"},
    {"snapshots_title", "ローカルスナップショット"},
    {"trash_empty_all", "ゴミ箱を空にする"},
    {"trash_empty_subtitle", "削除したメモはここに一時保管されるので、うっかり消しても安心です。"},
    {"trash_empty_title", "ゴミ箱は空です"},
    {"trash_legacy_notice", "互換モードではゴミ箱を使用できません。"},
    {"trash_purge_confirm_body",
     "この操作は取り消せません。削除の前に、端末内の安全スナップショットが自動で保存されます。"},
    {"trash_purge_confirm_title", "完全に削除しますか？"},
    {"trash_purge_one", "完全に削除"},
    {"trash_purged", "完全に削除しました"},
    {"trash_subtitle", "削除したメモは30日間ここに残り、いつでも元に戻せます。"},
    {"trash_title", "ゴミ箱"},
};

// The count is checked at compile time, so adding a key, dropping one, or forgetting to update the
// number all stop the build until the table and the number agree.
static_assert(std::size(kMessages) == 267, "the catalogue holds every message key");
// Order is by code units. That puts a prefix first ("home_pin" before "home_pinned") and puts
// "common_copied" before "common_copy" because 'i' < 'y'. An entry appended at the end of the
// table instead of in its place fails this check.
static_assert(isSortedByKey(kMessages), "entries are in code-unit order of the keys");

}  // namespace

// Each call returns a reference to one function-local static. Because it is constexpr, it is built
// at compile time, with no run-time construction or first-call initialisation order to handle.
const MessageLookup& messages() {
  // The lookup is built from kLocaleName ("ja") and the kMessages table. Being constexpr, any
  // constructor check that fails here stops compilation rather than failing at run time.
  static constexpr MessageLookup catalogue(kLocaleName, kMessages);
  return catalogue;
}

}  // namespace velmor::intl::messages_ja
