/*
 * Builds the Korean message catalogue entirely as compile-time data. Each numbered constant pairs
 * a function number with its typed arguments and a pattern whose braced names match those
 * arguments. A sorted array maps every key either to a plain string or to one of these constants.
 * Two static_asserts check the array's entry count and key order while compiling, so a catalogue
 * that drifts does not build. messages() wraps the array and the "ko" locale name from the header
 * in a single MessageLookup and returns a reference that stays valid for the whole program.
 */
#include "l10n/intl/messages_ko.h"

#include <iterator>

#include "l10n/intl/message_lookup.h"

namespace velmor::intl::messages_ko {
namespace {

// The message functions m0 ... m36, numbered as in every catalogue. Korean has
// no plural forms: a plural key has its other form only, which writes the
// count and serves every count.
constexpr MessageFunction m0 = plural(0, intArg("days"), {.other = "{days}일 후"});        // annotation_delta_days
// Only the other form exists, so the months count always appears in the text: 1 gives "1개월 후" and
// 12 gives "12개월 후".
constexpr MessageFunction m1 = plural(1, intArg("months"), {.other = "{months}개월 후"});  // annotation_delta_months
// A count of 2 gives "2주 후". The fixed text for half a month is not produced here; it sits under
// its own plain key, annotation_delta_half_month.
constexpr MessageFunction m2 = plural(2, intArg("weeks"), {.other = "{weeks}주 후"});      // annotation_delta_weeks
// Like the other delta functions, this takes an integer and has one form, so 3 gives "3년 후" and 1
// gives "1년 후".
constexpr MessageFunction m3 = plural(3, intArg("years"), {.other = "{years}년 후"});      // annotation_delta_years
// Takes two texts rather than counts and joins them with a space before "후". For example, with
// "2년" and "3개월" (the text m8 and m7 give for 2 and 3) the result is "2년 3개월 후".
constexpr MessageFunction m4 = withArgs(4, {textArg("yearsText"), textArg("monthsText")},
                                        "{yearsText} {monthsText} 후");  // annotation_delta_years_months
// The snippet follows a fixed label and a middle dot, so the snippet "오늘 산책" gives "덧붙임 · 오늘 산책".
constexpr MessageFunction m5 = withArgs(5, {textArg("snippet")}, "덧붙임 · {snippet}");    // annotation_quote_prefix
// Serves as a section heading with a count. Because the single form covers every count, 0 also
// gives "덧붙임 0개".
constexpr MessageFunction m6 = plural(6, intArg("count"), {.other = "덧붙임 {count}개"});  // annotation_section_title
// Gives the bare unit text with no "후", the shape that fits m4's monthsText: 3 gives "3개월".
constexpr MessageFunction m7 = plural(7, intArg("months"), {.other = "{months}개월"});     // annotation_unit_months
// Gives the bare unit text for years, the shape that fits m4's yearsText: 2 gives "2년".
constexpr MessageFunction m8 = plural(8, intArg("years"), {.other = "{years}년"});         // annotation_unit_years
// The provider name is declared with textArg and comes first, so "iCloud" gives "iCloud 백업".
constexpr MessageFunction m9 = withArgs(9, {textArg("provider")}, "{provider} 백업");      // backup_cloud_title
// The possessive particle 의 follows the provider slot directly, with no space, so the name and
// particle read as one word.
constexpr MessageFunction m10 =
    withArgs(10, {textArg("provider")},
             "{provider}의 백업 파일만 지워지며, 기기에 있는 메모는 그대로 유지돼요.");  // backup_delete_confirm_body
// The error argument fills the slot after the fixed label and colon.
constexpr MessageFunction m11 = withArgs(11, {textArg("error")}, "백업 실패: {error}");  // backup_failed
// dateTime is declared with textArg here, while detail_created (m18) declares its dateTime with
// valueArg, so the two timestamps take different argument kinds.
constexpr MessageFunction m12 = withArgs(12, {textArg("dateTime")}, "최근 백업: {dateTime}");  // backup_last_at
// The particle 에 is attached directly to the provider slot, for example "iCloud에 아직 백업 파일이 없어요."
constexpr MessageFunction m13 =
    withArgs(13, {textArg("provider")}, "{provider}에 아직 백업 파일이 없어요.");  // backup_list_empty
// Takes two integers, inserted first, so inserted 5 and updated 2 give "5개 복원, 2개 업데이트됨".
constexpr MessageFunction m14 = withArgs(14, {intArg("inserted"), intArg("updated")},
                                         "{inserted}개 복원, {updated}개 업데이트됨");    // backup_restore_result
// provider is declared with valueArg here, unlike the textArg provider of m9, m10, m13 and m16.
constexpr MessageFunction m15 = withArgs(15, {valueArg("provider")}, "{provider} 연결");  // backup_sign_in
// Takes the same textArg provider as m9 and puts 에 after it, so "iCloud" gives "iCloud에 백업했어요".
constexpr MessageFunction m16 = withArgs(16, {textArg("provider")}, "{provider}에 백업했어요");  // backup_success
// The fullwidth plus sign and the "#" are fixed in the pattern, so the tag fills only the part
// after the hash: "아이디어" gives "＋ 새 태그 #아이디어".
constexpr MessageFunction m17 = withArgs(17, {textArg("tag")}, "＋ 새 태그 #{tag}");             // capture_tag_create
// dateTime is a valueArg here, unlike m20's textArg dateTime, even though both fill the same kind
// of detail line.
constexpr MessageFunction m18 = withArgs(18, {valueArg("dateTime")}, "작성 {dateTime}");         // detail_created
// Pairs with m18 on the detail screen, with the label "수정" ahead of the timestamp.
constexpr MessageFunction m20 = withArgs(20, {textArg("dateTime")}, "수정 {dateTime}");          // detail_updated
// Built with withArgs and not plural, so one pattern, "{count}개의 점", serves every value of the
// valueArg count.
constexpr MessageFunction m21 = withArgs(21, {valueArg("count")}, "{count}개의 점");             // home_dots_count
// A plural with only the other form: 1 gives "1년 전 오늘". The month-ago and random headings for the
// same card are plain strings.
constexpr MessageFunction m22 = plural(22, intArg("years"), {.other = "{years}년 전 오늘"});     // home_former_me_years
// A withArgs pattern over an integer, with no plural choice: 3 gives "메모 3개". m36 carries the same
// Korean text under its own number.
constexpr MessageFunction m23 = withArgs(23, {intArg("count")}, "메모 {count}개");  // insights_day_dots_count
// The streak length is written before the unit 일, so 7 gives "7일".
constexpr MessageFunction m24 = withArgs(24, {intArg("days")}, "{days}일");         // insights_streak_days
// The integer year is written directly before 년 inside the sentence.
constexpr MessageFunction m25 =
    withArgs(25, {intArg("year")}, "{year}년 첫 메모를 남기면 연간 회고가 열려요.");  // insights_year_review_empty
// year is an integer and count is declared with textArg, so the count reaches this pattern as
// text.
constexpr MessageFunction m26 =
    withArgs(26, {intArg("year"), textArg("count")}, "나의 {year} · {count}개의 점");  // insights_year_review_title
// imported 10 and skipped 2 give "10개 가져옴(중복 2개 건너뜀)". The skipped count sits inside the
// parentheses.
constexpr MessageFunction m27 = withArgs(27, {intArg("imported"), intArg("skipped")},
                                         "{imported}개 가져옴(중복 {skipped}개 건너뜀)");  // io_import_result
// A count of 7 gives "7개 찾음". One pattern serves every count, including 0.
constexpr MessageFunction m32 = withArgs(32, {intArg("count")}, "{count}개 찾음");         // search_results_count
// The integer year fills the slot between "나의" and "점".
constexpr MessageFunction m33 = withArgs(33, {intArg("year")}, "나의 {year} 점");          // share_heatmap_card_title
// The badge keeps Latin-script text in this catalogue too, so only the valueArg year varies.
constexpr MessageFunction m34 = withArgs(34, {valueArg("year")}, "YOUR {year}");           // share_year_card_badge
// year is a valueArg, as in m34, and is followed by 년에 in the sentence.
constexpr MessageFunction m35 =
    withArgs(35, {valueArg("year")}, "{year}년에 아직 기록한 메모가 없어요.");      // share_year_no_data
// The text matches m23's exactly but has its own number and key, so either one can change without
// affecting the other.
constexpr MessageFunction m36 = withArgs(36, {intArg("count")}, "메모 {count}개");  // snapshots_rows

// The entries of all 267 keys, in code-unit order of the keys.
constexpr Message kMessages[] = {
    {"annotation_action", "덧붙이기"},
    {"annotation_delta_days", m0},
    {"annotation_delta_half_month", "보름 후"},
    {"annotation_delta_months", m1},
    {"annotation_delta_same_day", "같은 날"},
    {"annotation_delta_weeks", m2},
    {"annotation_delta_years", m3},
    {"annotation_delta_years_months", m4},
    {"annotation_discard_body", "저장하지 않은 덧붙임은 사라져요."},
    {"annotation_discard_confirm", "버리기"},
    {"annotation_discard_title", "덧붙임을 버릴까요?"},
    {"annotation_editor_title", "덧붙이기"},
    {"annotation_former_me_prompt", "그때는 이렇게 생각했어요. 지금은요?"},
    {"annotation_origin_label", "원래 메모"},
    {"annotation_placeholder", "지금은 어떤 생각이 드나요?"},
    {"annotation_quote_prefix", m5},
    {"annotation_root_deleted", "원래 메모가 삭제되었어요"},
    {"annotation_root_in_trash", "원래 메모가 휴지통에 있어요"},
    {"annotation_root_in_trash_desc", "원래 생각을 보려면 메모를 복원해 주세요."},
    {"annotation_saved", "덧붙임을 저장했어요"},
    {"annotation_section_title", m6},
    {"annotation_unit_months", m7},
    {"annotation_unit_years", m8},
    {"annotation_write", "덧붙임 쓰기"},
    {"app_name", "velmor"},
    {"app_tagline", "생각을 기록하고, 다시 만나고, 서로 이어 보세요."},
    {"backup_auto_daily", "매일 자동 백업"},
    {"backup_auto_daily_desc", "기록하는 동안 하루 한 번 조용히 자동 백업해요."},
    {"backup_backing_up", "백업 중…"},
    {"backup_cloud_title", m9},
    {"backup_delete_confirm_body", m10},
    {"backup_delete_confirm_title", "클라우드 백업을 삭제할까요?"},
    {"backup_failed", m11},
    {"backup_icloud_unavailable", "iCloud Drive가 꺼져 있어요. 기기 설정에서 velmor의 iCloud를 켜 주세요."},
    {"backup_invalid_corrupt", "백업 파일이 손상되어 읽을 수 없어요. 기기의 메모는 변경되지 않았어요."},
    {"backup_invalid_empty", "백업 파일이 비어 있거나 없어요. 기기의 메모는 변경되지 않았어요."},
    {"backup_invalid_newer", "더 새로운 버전의 velmor로 만든 백업이에요. 앱을 먼저 업데이트해 주세요."},
    {"backup_invalid_not_velmor", "올바른 velmor 백업 파일이 아니에요. 기기의 메모는 변경되지 않았어요."},
    {"backup_last_at", m12},
    {"backup_list_empty", m13},
    {"backup_list_title", "클라우드 백업"},
    {"backup_never", "아직 백업하지 않았어요"},
    {"backup_now", "지금 백업"},
    {"backup_open_settings", "설정 열기"},
    {"backup_restore_confirm_body", "이 백업의 기록이 지금의 메모에 병합됩니다. 기존 메모는 하나도 삭제되지 않아요."},
    {"backup_restore_confirm_title", "백업에서 병합 복원할까요?"},
    {"backup_restore_result", m14},
    {"backup_restore_up_to_date", "이미 모두 최신 상태예요"},
    {"backup_sign_in", m15},
    {"backup_success", m16},
    {"backup_title", "백업 및 복원"},
    {"capture_clear_tooltip", "텍스트 지우기"},
    {"capture_clipboard_pasted", "클립보드에서 붙여넣었어요"},
    {"capture_discard_body", "다음에 이어 쓸 수 있게 임시 저장해 둘까요?"},
    {"capture_discard_draft", "버리기"},
    {"capture_discard_title", "저장하지 않은 메모"},
    {"capture_draft_restored", "임시 저장을 불러왔어요"},
    {"capture_keep_draft", "임시 저장하기"},
    {"capture_pin_tooltip", "메모 고정"},
    {"capture_placeholder", "지금 떠오른 생각을 적어 보세요… #태그 로 이어져요"},
    {"capture_saved", "메모를 저장했어요"},
    {"capture_tag_create", m17},
    {"capture_tag_tooltip", "#태그 넣기"},
    {"capture_too_large", "텍스트가 너무 커서 저장할 수 없어요(최대 16MiB)."},
    {"capture_voice_listening", "듣는 중… 탭하면 멈춰요"},
    {"capture_voice_tooltip", "음성 입력"},
    {"capture_voice_unavailable", "이 기기에서는 음성 인식을 사용할 수 없어요"},
    {"common_back", "뒤로"},
    {"common_cancel", "취소"},
    {"common_clear", "지우기"},
    {"common_close", "닫기"},
    {"common_confirm", "확인"},
    {"common_copied", "복사했어요"},
    {"common_copy", "복사"},
    {"common_delete", "삭제"},
    {"common_done", "완료"},
    {"common_edit", "편집"},
    {"common_more", "더 보기"},
    {"common_next", "다음"},
    {"common_restore", "복원"},
    {"common_retry", "다시 시도"},
    {"common_save", "저장"},
    {"common_share", "공유"},
    {"common_skip", "건너뛰기"},
    {"common_undo", "실행 취소"},
    {"date_today", "오늘"},
    {"date_yesterday", "어제"},
    {"detail_collapse", "접기"},
    {"detail_created", m18},
    {"detail_expand_full", "전체 보기"},
    {"detail_no_related", "계속 기록하면 관련된 메모가 이곳에 자동으로 표시됩니다."},
    {"detail_not_found", "이 메모를 찾을 수 없어요."},
    {"detail_on_this_day", "작년 오늘"},
    {"detail_related_title", "관련된 생각"},
    {"detail_same_tag", "같은 태그"},
    {"detail_similar_ideas", "비슷한 생각"},
    {"detail_title", "메모"},
    {"detail_updated", m20},
    {"home_all_tags", "전체"},
    {"home_banner_corrupt_body",
     "이전 파일을 열 수 없어서 안전하게 보관해 두었어요. 로컬 스냅샷이나 클라우드 백업에서 복원하면 메모를 되찾을 수 "
     "있어요."},
    {"home_banner_corrupt_title", "기존 데이터를 안전하게 보관했어요"},
    {"home_banner_legacy_body",
     "메모는 모두 안전하게 남아 있지만, 휴지통은 잠시 사용할 수 없어요. 로컬 스냅샷은 언제든 확인하거나 병합할 수 "
     "있어요."},
    {"home_banner_legacy_title", "호환 모드로 실행 중"},
    {"home_banner_restore_action", "로컬 스냅샷 열기"},
    {"home_collapse", "접기"},
    {"home_dots_count", m21},
    {"home_empty_subtitle", "스쳐 가는 아이디어, 인용구, 작은 발견 무엇이든 좋아요."},
    {"home_empty_title", "+를 눌러 첫 점을 찍어 보세요"},
    {"home_expand", "펼치기"},
    {"home_fab_tooltip", "새 메모(길게 눌러 음성 입력)"},
    {"home_former_me_month", "한 달 전"},
    {"home_former_me_random", "랜덤 회고"},
    {"home_former_me_years", m22},
    {"home_insights_tooltip", "인사이트"},
    {"home_moved_to_trash", "휴지통으로 옮겼어요"},
    {"home_past_today", "과거의 나"},
    {"home_pin", "고정"},
    {"home_pinned", "고정됨"},
    {"home_pull_search", "아래로 당겨서 검색"},
    {"home_release_search", "놓으면 검색"},
    {"home_restored_from_trash", "메모를 복원했어요"},
    {"home_search_tooltip", "검색"},
    {"home_settings_tooltip", "설정"},
    {"home_share_card", "공유 카드"},
    {"home_unpin", "고정 해제"},
    {"insights_active_days", "기록한 날"},
    {"insights_coming_soon", "26주 점 히트맵, 인기 태그, 연간 회고가 곧 찾아옵니다."},
    {"insights_current_streak", "현재 연속"},
    {"insights_day_dots_count", m23},
    {"insights_day_empty", "이날 기록한 메모가 없어요"},
    {"insights_heatmap_less", "적음"},
    {"insights_heatmap_more", "많음"},
    {"insights_heatmap_share", "카드 공유"},
    {"insights_heatmap_subtitle", "최근 26주 · 밀어서 이전 기록 보기"},
    {"insights_heatmap_title", "점 리듬"},
    {"insights_longest_streak", "최장 연속"},
    {"insights_on_this_day_empty", "지난 해 오늘에 쓴 메모가 아직 없어요."},
    {"insights_on_this_day_title", "작년 오늘"},
    {"insights_random_empty", "메모를 몇 개 남기면 지난 생각을 다시 꺼내 드려요."},
    {"insights_random_shuffle", "다른 메모 보기"},
    {"insights_random_title", "랜덤 회고"},
    {"insights_streak_days", m24},
    {"insights_this_month", "이번 달"},
    {"insights_title", "인사이트"},
    {"insights_top_tags_empty", "메모에 #태그를 붙이면 자주 쓰는 주제가 여기에 모여요."},
    {"insights_top_tags_title", "자주 쓰는 태그 Top 10"},
    {"insights_total_dots", "전체 메모"},
    {"insights_weekday_fri", "금"},
    {"insights_weekday_mon", "월"},
    {"insights_weekday_wed", "수"},
    {"insights_year_review_empty", m25},
    {"insights_year_review_subtitle", "연간 회고 카드 만들기"},
    {"insights_year_review_title", m26},
    {"io_export_empty", "아직 내보낼 메모가 없어요."},
    {"io_export_json_desc", "모든 메모와 시간 정보를 구조화된 파일로 보관해요."},
    {"io_export_json_title", "JSON으로 내보내기"},
    {"io_export_md_desc", "Obsidian, Bear, Notion에서 바로 쓸 수 있는 읽기 쉬운 문서예요."},
    {"io_export_md_title", "Markdown으로 내보내기"},
    {"io_export_section", "내보내기"},
    {"io_import_button", "JSON 파일 선택"},
    {"io_import_invalid", "이 파일에서 JSON 목록을 읽을 수 없어요."},
    {"io_import_result", m27},
    {"io_import_section", "가져오기"},
    {"io_import_tolvane_desc", "기존 메모를 지우지 않고 중복을 건너뛰어 병합해요."},
    {"io_import_tolvane_title", "Tolvane JSON 가져오기"},
    {"io_title", "가져오기 및 내보내기"},
    {"onboarding_body_1", "앱을 열자마자 바로 쓸 수 있어요. 클립보드 자동 감지도 언제든 되돌릴 수 있어요."},
    {"onboarding_body_2", "몇 년 전, 지난달, 뜻밖의 순간에 적은 생각을 다시 만나 보세요."},
    {"onboarding_body_3", "#태그와 ‘작년 오늘’로 예전에 적은 생각과 오늘의 생각을 이어 보세요."},
    {"onboarding_cta_start", "기록 시작하기"},
    {"onboarding_title_1", "열자마자\n바로 적어요"},
    {"onboarding_title_2", "지난날의 내가\n다시 인사를 건네요"},
    {"onboarding_title_3", "점들이 자연스레\n선으로 이어져요"},
    {"paste_guide_allow", "허용"},
    {"paste_guide_ask", "묻기"},
    {"paste_guide_body",
     "iOS는 앱이 다른 앱에서 복사한 텍스트를 읽을 때마다 허용할지 물어봐요. 설정에서 ‘다른 앱에서 붙여넣기’를 "
     "‘허용’으로 바꾸면 자동 붙여넣기가 조용히 작동해요."},
    {"paste_guide_deny", "거부"},
    {"paste_guide_info_label", "붙여넣기 확인 창을 끄는 방법"},
    {"paste_guide_note", "iOS에서는 앱이 이 설정을 읽을 수 없어서 이 안내가 계속 여기에 표시돼요."},
    {"paste_guide_open", "설정 열기"},
    {"paste_guide_path", "설정 › velmor"},
    {"paste_guide_row", "다른 앱에서 붙여넣기"},
    {"paste_guide_title", "붙여넣기 확인 창이 번거롭나요?"},
    {"search_empty_subtitle", "다른 검색어를 입력하거나 위의 #태그를 눌러 보세요."},
    {"search_empty_title", "일치하는 메모가 없어요"},
    {"search_hint", "키워드나 #태그 검색…"},
    {"search_popular_tags", "자주 쓰는 태그"},
    {"search_results_count", m32},
    {"search_title", "검색"},
    {"settings_auto_paste", "클립보드 자동 붙여넣기"},
    {"settings_auto_paste_desc", "새로 복사한 내용을 붙여넣고 한 번에 실행 취소할 수 있어요."},
    {"settings_backup_restore", "백업 및 복원"},
    {"settings_debug_onboarding", "온보딩 미리 보기"},
    {"settings_debug_section", "디버그 도구"},
    {"settings_debug_seed", "데모 메모 32개 추가"},
    {"settings_debug_seed_done", "데모 메모 32개를 추가했어요"},
    {"settings_feedback", "의견 보내기"},
    {"settings_former_me", "Former Me 카드"},
    {"settings_former_me_desc", "홈에서 작년 오늘, 한 달 전, 랜덤 회고를 보여드려요."},
    {"settings_import_export", "가져오기 및 내보내기"},
    {"settings_local_snapshots", "로컬 스냅샷"},
    {"settings_open_create", "실행하면 바로 입력창 열기"},
    {"settings_open_create_desc", "velmor를 열면 곧바로 새 메모 입력창이 열려요."},
    {"settings_privacy", "개인정보 처리방침"},
    {"settings_rate", "velmor 평가하기"},
    {"settings_section_about", "정보"},
    {"settings_section_capture", "기록"},
    {"settings_section_data", "데이터 및 안전"},
    {"settings_section_revisit", "회고"},
    {"settings_terms", "이용약관"},
    {"settings_title", "설정"},
    {"settings_trash", "휴지통"},
    {"settings_version", "버전"},
    {"share_coming_soon", "카드 템플릿과 이미지 내보내기가 곧 추가됩니다. 지금은 텍스트로 공유할 수 있어요."},
    {"share_heatmap_card_subtitle", "26주 점 리듬"},
    {"share_heatmap_card_title", m33},
    {"share_open_settings", "설정 열기"},
    {"share_option_annotations", "덧붙임 포함"},
    {"share_option_date", "날짜"},
    {"share_option_tags", "태그"},
    {"share_option_theme", "스타일"},
    {"share_option_watermark", "워터마크"},
    {"share_permission_body",
     "공유 카드를 사진 보관함에 저장하려면 velmor에 접근 권한이 필요해요. 기기 설정에서 허용하거나, ‘공유’로 이미지를 "
     "바로 보낼 수 있어요."},
    {"share_permission_title", "사진 접근 권한이 필요해요"},
    {"share_ratio_label", "비율"},
    {"share_save_failed", "이미지를 저장하지 못했어요"},
    {"share_save_gallery", "이미지 저장"},
    {"share_saved_to_gallery", "사진에 저장했어요"},
    {"share_saving", "내보내는 중…"},
    {"share_system_share", "공유"},
    {"share_template_blue", "라이트 블루"},
    {"share_template_brand", "옐로"},
    {"share_template_dark", "다크"},
    {"share_template_grey", "라이트 그레이"},
    {"share_template_white", "화이트"},
    {"share_text_now", "텍스트로 공유"},
    {"share_theme_dark", "다크"},
    {"share_theme_light", "라이트"},
    {"share_title", "공유 카드"},
    {"share_watermark_text", "made with velmor"},
    {"share_year_busiest_month", "가장 많이 쓴 달"},
    {"share_year_card_badge", m34},
    {"share_year_card_title", "연간 회고"},
    {"share_year_dots_unit", "개의 점"},
    {"share_year_no_data", m35},
    {"share_year_quote_label", "올해의 한 문장"},
    {"share_year_top_tags", "대표 태그"},
    {"snapshots_empty", "아직 로컬 스냅샷이 없어요."},
    {"snapshots_kind_corrupt", "보존된 파일"},
    {"snapshots_kind_daily", "일일 스냅샷"},
    {"snapshots_kind_pre_import", "가져오기 전 스냅샷"},
    {"snapshots_kind_pre_migration", "이전 전 안전 백업"},
    {"snapshots_kind_pre_purge", "영구 삭제 전 스냅샷"},
    {"snapshots_kind_pre_restore", "복원 전 스냅샷"},
    {"snapshots_rows", m36},
    {"snapshots_subtitle",
     "velmor는 중요한 작업 전에 이 기기에 안전 스냅샷을 자동으로 저장해요. 복원은 항상 병합 방식이라 지워지는 메모가 "
     "없어요."},
    {"snapshots_title", "로컬 스냅샷"},
    {"trash_empty_all", "휴지통 비우기"},
    {"trash_empty_subtitle", "삭제한 메모는 잠시 이곳에 안전하게 보관돼요."},
    {"trash_empty_title", "휴지통이 비어 있어요"},
    {"trash_legacy_notice", "호환 모드에서는 휴지통을 사용할 수 없어요."},
    {"trash_purge_confirm_body", "이 작업은 되돌릴 수 없어요. 삭제하기 전에 로컬 안전 스냅샷이 자동으로 저장됩니다."},
    {"trash_purge_confirm_title", "영구적으로 삭제할까요?"},
    {"trash_purge_one", "영구 삭제"},
    {"trash_purged", "영구적으로 삭제했어요"},
    {"trash_subtitle", "삭제한 메모는 30일 동안 이곳에 머무르며 언제든 복원할 수 있어요."},
    {"trash_title", "휴지통"},
};

// The array's size is deduced from its initializer, so this assert is the only check on the count.
// Adding or removing a key without updating 267 stops the build.
static_assert(std::size(kMessages) == 267, "the catalogue holds every message key");
// A new key must go at its code-unit position. '_' (0x5F) sorts before every lowercase letter,
// which is why share_save_gallery comes before share_saved_to_gallery, and a key sorts right after
// any key that is its prefix, as home_pinned follows home_pin.
static_assert(isSortedByKey(kMessages), "entries are in code-unit order of the keys");

}  // namespace

// Each call returns a reference to the same catalogue object, built from kLocaleName ("ko") and
// the array checked above.
const MessageLookup& messages() {
  // As a static constexpr local, the object is built at compile time, so there is no construction
  // on first call. The returned reference stays valid until the program ends.
  static constexpr MessageLookup catalogue(kLocaleName, kMessages);
  return catalogue;
}

}  // namespace velmor::intl::messages_ko
