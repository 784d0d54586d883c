// The Turkish catalogue (locale name "tr").
//
// The texts address the user informally in the second person singular ("dokun",
// "notların", "Sen yazarken"). A dot is "not"; where it is a point of the
// picture (home count, heatmap, year review, first dot) it is "nokta". A noun
// after a number stays singular ("5 not").
#pragma once

#include <iterator>
#include <string_view>

#include "l10n/intl/message_lookup.h"

namespace velmor::intl::messages_tr {

// Locale name of this catalogue: the bare language code "tr", with no region part, so the same
// texts serve every Turkish-speaking region that resolves to this name.
inline constexpr std::string_view kLocaleName = "tr";

// The message functions, numbered as in the English catalogue. Plural functions
// have the forms one and other; the one form writes "1" itself, and only the
// count 1 reaches it.
inline constexpr MessageFunction m0 =
    plural(0, intArg("days"), {.one = "1 gün sonra", .other = "{days} gün sonra"});  // annotation_delta_days
// Month distance for an annotation, built like the day form: months 1 takes the one form "1 ay
// sonra", and months 6 takes the other form "6 ay sonra". Both forms keep "ay" singular, as
// Turkish does after a number.
inline constexpr MessageFunction m1 =
    plural(1, intArg("months"), {.one = "1 ay sonra", .other = "{months} ay sonra"});  // annotation_delta_months
// Week distance for an annotation: weeks 1 gives "1 hafta sonra" and weeks 3 gives "3 hafta
// sonra". The fixed half-month entry "2 hafta sonra" in kMessages has the same shape as the other
// form with weeks 2.
inline constexpr MessageFunction m2 =
    plural(2, intArg("weeks"), {.one = "1 hafta sonra", .other = "{weeks} hafta sonra"});  // annotation_delta_weeks
// Year distance for an annotation: years 1 gives "1 yıl sonra" and years 4 gives "4 yıl sonra".
// The noun stays "yıl" in both forms, so only the numeral changes.
inline constexpr MessageFunction m3 =
    plural(3, intArg("years"), {.one = "1 yıl sonra", .other = "{years} yıl sonra"});  // annotation_delta_years
// Joins two texts the caller has already formatted, with no counts of its own. For yearsText "2
// yıl" and monthsText "3 ay", the result is "2 yıl 3 ay sonra". The single "sonra" at the end
// covers both parts, so the parts must not carry it themselves.
inline constexpr MessageFunction m4 = withArgs(4, {textArg("yearsText"), textArg("monthsText")},
                                               "{yearsText} {monthsText} sonra");  // annotation_delta_years_months
// The annotation's text follows "Ek not" and a middle dot. For snippet "bugün yağmur" the result
// is "Ek not · bugün yağmur". The snippet is a text argument, so any shortening is done before it
// arrives here.
inline constexpr MessageFunction m5 =
    withArgs(5, {textArg("snippet")}, "Ek not · {snippet}");  // annotation_quote_prefix
// Annotation count for the section title: count 1 gives "1 ek not" and count 7 gives "7 ek not".
// "not" stays singular in both forms, so a count of 0 also reads "0 ek not".
inline constexpr MessageFunction m6 =
    plural(6, intArg("count"), {.one = "1 ek not", .other = "{count} ek not"});  // annotation_section_title
// Bare month unit without "sonra": months 1 gives "1 ay" and months 5 gives "5 ay". Its output has
// the shape that the monthsText part of m4 takes in the example above.
inline constexpr MessageFunction m7 =
    plural(7, intArg("months"), {.one = "1 ay", .other = "{months} ay"});  // annotation_unit_months
// Bare year unit without "sonra": years 1 gives "1 yıl" and years 2 gives "2 yıl". Its output has
// the shape that the yearsText part of m4 takes, for example "2 yıl 3 ay sonra".
inline constexpr MessageFunction m8 =
    plural(8, intArg("years"), {.one = "1 yıl", .other = "{years} yıl"});  // annotation_unit_years
// The provider name comes first and "Yedekleme" follows it as a separate word. No suffix attaches
// to the name, so the name can be inserted as it is.
inline constexpr MessageFunction m9 = withArgs(9, {textArg("provider")}, "{provider} Yedekleme");  // backup_cloud_title
// Delete confirmation for one cloud backup. The provider name stands before the separate word
// "içindeki", so no case suffix has to agree with the last vowel of the name. The second sentence
// is fixed and says that local notes are untouched.
inline constexpr MessageFunction m10 = withArgs(
    10, {textArg("provider")},
    "Yalnızca {provider} içindeki yedek dosyasını siler. Yerel notların etkilenmez.");  // backup_delete_confirm_body
// The error text is inserted as it is after "Yedekleme başarısız:". Whatever language and wording
// the error carries appears unchanged at the end of the line.
inline constexpr MessageFunction m11 =
    withArgs(11, {textArg("error")}, "Yedekleme başarısız: {error}");                                 // backup_failed
// dateTime is a text argument, so the date and time arrive already formatted. This text only puts
// "Son yedek:" in front of it.
inline constexpr MessageFunction m12 = withArgs(12, {textArg("dateTime")}, "Son yedek: {dateTime}");  // backup_last_at
// Empty-list message for a cloud provider. The name stands before the separate word "içinde"
// instead of taking a locative suffix, which keeps it correct for any provider name.
inline constexpr MessageFunction m13 =
    withArgs(13, {textArg("provider")}, "{provider} içinde henüz yedek yok.");  // backup_list_empty
// Two integer counts in one line, and neither is left out when it is zero. inserted 3 and updated
// 0 give "3 eklendi, 0 güncellendi". The wording needs no plural forms because the verbs "eklendi"
// and "güncellendi" do not change with the number.
inline constexpr MessageFunction m14 = withArgs(14, {intArg("inserted"), intArg("updated")},
                                                "{inserted} eklendi, {updated} güncellendi");  // backup_restore_result
// Sign-in label with the provider as a value argument rather than a text argument. The text adds
// the imperative "bağla" after the name, which fits the informal second-person tone of the
// catalogue.
inline constexpr MessageFunction m15 = withArgs(15, {valueArg("provider")}, "{provider} bağla");  // backup_sign_in
// Success notice. The provider is followed by the separate word "hesabına", so the name itself
// never takes a suffix. For provider "Dropbox" the result is "Dropbox hesabına kaydedildi".
inline constexpr MessageFunction m16 =
    withArgs(16, {textArg("provider")}, "{provider} hesabına kaydedildi");               // backup_success
// The text itself writes "#" in front of the tag. Tag "iş" therefore gives "+ Yeni #iş", and a tag
// passed with its own leading "#" would be shown with two.
inline constexpr MessageFunction m17 = withArgs(17, {textArg("tag")}, "+ Yeni #{tag}");  // capture_tag_create
// Creation time as a value argument after "Oluşturuldu:". How the value is turned into text
// depends on valueArg and is not decided in this catalogue.
inline constexpr MessageFunction m18 =
    withArgs(18, {valueArg("dateTime")}, "Oluşturuldu: {dateTime}");  // detail_created
// Update time as an already formatted text after "Güncellendi:". The pattern has the same shape as
// the creation line above it.
inline constexpr MessageFunction m20 =
    withArgs(20, {textArg("dateTime")}, "Güncellendi: {dateTime}");                         // detail_updated
// Home count of points, so it uses "nokta" as the header rule requires. There is no plural
// function here because the noun stays singular: count 1 gives "1 nokta" and count 40 gives "40
// nokta".
inline constexpr MessageFunction m21 = withArgs(21, {valueArg("count")}, "{count} nokta");  // home_dots_count
// Former-me label. years 1 gives "1 yıl önce bugün" and years 3 gives "3 yıl önce bugün", both
// ending with "bugün".
inline constexpr MessageFunction m22 = plural(
    22, intArg("years"), {.one = "1 yıl önce bugün", .other = "{years} yıl önce bugün"});  // home_former_me_years
// Notes saved on one day in the insights view: plain "not" after the number, with no plural forms,
// so count 2 gives "2 not". The text is the same as the snapshot row count, but the two keys stay
// separate.
inline constexpr MessageFunction m23 = withArgs(23, {intArg("count")}, "{count} not");     // insights_day_dots_count
// Streak length with "g" as a short unit after the number. days 7 gives "7 g". The number comes
// from an integer argument, so the text always shows a digit form.
inline constexpr MessageFunction m24 = withArgs(24, {intArg("days")}, "{days} g");         // insights_streak_days
// Prompt shown when a year has no points. The locative suffix sits on the word "yılında" and never
// on the number, so any year value, for example 2031, gives a correct sentence.
inline constexpr MessageFunction m25 = withArgs(
    25, {intArg("year")}, "Yıl özetini açmak için {year} yılında ilk noktanı bırak.");  // insights_year_review_empty
// year is an integer but count is a text argument, so the count arrives already formatted, with
// any digit grouping done before it is passed. year 2030 and count "1.204" give "2030 yılın ·
// 1.204 nokta".
inline constexpr MessageFunction m26 =
    withArgs(26, {intArg("year"), textArg("count")}, "{year} yılın · {count} nokta");  // insights_year_review_title
// Import summary with two integer counts. imported 10 and skipped 2 give "10 içe aktarıldı (2
// yineleme atlandı)". Only the skipped duplicates appear inside the parentheses.
inline constexpr MessageFunction m27 =
    withArgs(27, {intArg("imported"), intArg("skipped")},
             "{imported} içe aktarıldı ({skipped} yineleme atlandı)");                       // io_import_result
// Search hit count with "eşleşme" singular after the number. count 0 gives "0 eşleşme" and count
// 12 gives "12 eşleşme".
inline constexpr MessageFunction m32 = withArgs(32, {intArg("count")}, "{count} eşleşme");   // search_results_count
// Heatmap card title, where the points are "nokta", here with the possessive "Noktalarım". year
// 2029 gives "2029 Noktalarım".
inline constexpr MessageFunction m33 = withArgs(33, {intArg("year")}, "{year} Noktalarım");  // share_heatmap_card_title
// Year card badge written all in capitals, with the year as a value argument. The suffix is
// spelled out in capitals ("YILIN") so that it matches the rest of the badge.
inline constexpr MessageFunction m34 = withArgs(34, {valueArg("year")}, "{year} YILIN");     // share_year_card_badge
// Empty-year message with the year as a value argument. It speaks of notes ("not") rather than
// points, although it sits among the year-card keys.
inline constexpr MessageFunction m35 =
    withArgs(35, {valueArg("year")}, "{year} yılında henüz not yok.");                  // share_year_no_data
// Row count of a local snapshot. It has the same pattern as the day count in insights, "{count}
// not", with no plural forms, so count 1 gives "1 not".
inline constexpr MessageFunction m36 = withArgs(36, {intArg("count")}, "{count} not");  // snapshots_rows

// The entries of all 267 keys, in code-unit order of the keys.
inline constexpr Message kMessages[] = {
    {"annotation_action", "Not ekle"},
    {"annotation_delta_days", m0},
    {"annotation_delta_half_month", "2 hafta sonra"},
    {"annotation_delta_months", m1},
    {"annotation_delta_same_day", "Aynı gün"},
    {"annotation_delta_weeks", m2},
    {"annotation_delta_years", m3},
    {"annotation_delta_years_months", m4},
    {"annotation_discard_body", "Kaydedilmemiş ek notun silinecek."},
    {"annotation_discard_confirm", "Vazgeç"},
    {"annotation_discard_title", "Ek nottan vazgeçilsin mi?"},
    {"annotation_editor_title", "Not ekle"},
    {"annotation_former_me_prompt", "Şimdi buna nasıl bakıyorsun?"},
    {"annotation_origin_label", "Asıl not"},
    {"annotation_placeholder", "Şimdi ne düşünüyorsun?"},
    {"annotation_quote_prefix", m5},
    {"annotation_root_deleted", "Asıl not silindi"},
    {"annotation_root_in_trash", "Asıl not çöp kutusunda"},
    {"annotation_root_in_trash_desc", "Asıl düşünceyi görmek için notu geri yükle."},
    {"annotation_saved", "Ek not kaydedildi"},
    {"annotation_section_title", m6},
    {"annotation_unit_months", m7},
    {"annotation_unit_years", m8},
    {"annotation_write", "Ek not yaz"},
    {"app_name", "velmor"},
    {"app_tagline", "Düşüncelerini yakala, yeniden keşfet ve birbirine bağla."},
    {"backup_auto_daily", "Günlük otomatik yedekleme"},
    {"backup_auto_daily_desc", "Sen yazarken günde bir kez otomatik olarak yedekler."},
    {"backup_backing_up", "Yedekleniyor…"},
    {"backup_cloud_title", m9},
    {"backup_delete_confirm_body", m10},
    {"backup_delete_confirm_title", "Bulut yedeği silinsin mi?"},
    {"backup_failed", m11},
    {"backup_icloud_unavailable", "iCloud Drive kapalı. Sistem Ayarları'ndan velmor için iCloud'u aç."},
    {"backup_invalid_corrupt", "Bu yedek dosyası hasarlı ve okunamıyor. Yerel notların değişmedi."},
    {"backup_invalid_empty", "Bu yedek dosyası boş veya eksik. Yerel notların değişmedi."},
    {"backup_invalid_newer", "Bu yedek daha yeni bir velmor sürümüyle oluşturuldu. Önce uygulamayı güncelle."},
    {"backup_invalid_not_velmor", "Bu dosya geçerli bir velmor yedeği değil. Yerel notların değişmedi."},
    {"backup_last_at", m12},
    {"backup_list_empty", m13},
    {"backup_list_title", "Bulut yedekleri"},
    {"backup_never", "Henüz yedek yok"},
    {"backup_now", "Şimdi yedekle"},
    {"backup_open_settings", "Ayarları aç"},
    {"backup_restore_confirm_body",
     "Geri yükleme, bu yedekteki kayıtları mevcut notlarınla birleştirir. Mevcut notlarının hiçbiri silinmez."},
    {"backup_restore_confirm_title", "Yedekten birleştirilsin mi?"},
    {"backup_restore_result", m14},
    {"backup_restore_up_to_date", "Her şey zaten güncel"},
    {"backup_sign_in", m15},
    {"backup_success", m16},
    {"backup_title", "Yedekleme ve geri yükleme"},
    {"capture_clear_tooltip", "Metni temizle"},
    {"capture_clipboard_pasted", "Panodan yapıştırıldı"},
    {"capture_discard_body", "Bu not bir dahaki sefere taslak olarak saklansın mı?"},
    {"capture_discard_draft", "Sil"},
    {"capture_discard_title", "Kaydedilmemiş not"},
    {"capture_draft_restored", "Taslak geri yüklendi"},
    {"capture_keep_draft", "Taslak tut"},
    {"capture_pin_tooltip", "Notu sabitle"},
    {"capture_placeholder", "Bir düşünce bırak… bağlamak için #etiket ekle"},
    {"capture_saved", "Not kaydedildi"},
    {"capture_tag_create", m17},
    {"capture_tag_tooltip", "#etiket ekle"},
    {"capture_too_large", "Metin kaydedilemeyecek kadar büyük (en fazla 16 MiB)."},
    {"capture_voice_listening", "Dinleniyor… durdurmak için dokun"},
    {"capture_voice_tooltip", "Sesli dikte"},
    {"capture_voice_unavailable", "Bu cihazda konuşma tanıma kullanılamıyor"},
    {"common_back", "Geri"},
    {"common_cancel", "Vazgeç"},
    {"common_clear", "Temizle"},
    {"common_close", "Kapat"},
    {"common_confirm", "Onayla"},
    {"common_copied", "Kopyalandı"},
    {"common_copy", "Kopyala"},
    {"common_delete", "Sil"},
    {"common_done", "Bitti"},
    {"common_edit", "Düzenle"},
    {"common_more", "Diğer"},
    {"common_next", "İleri"},
    {"common_restore", "Geri yükle"},
    {"common_retry", "Tekrar dene"},
    {"common_save", "Kaydet"},
    {"common_share", "Paylaş"},
    {"common_skip", "Atla"},
    {"common_undo", "Geri al"},
    {"date_today", "Bugün"},
    {"date_yesterday", "Dün"},
    {"detail_collapse", "Daha az göster"},
    {"detail_created", m18},
    {"detail_expand_full", "Tümünü göster"},
    {"detail_no_related", "Yazmaya devam et; ilgili notlar burada kendiliğinden belirecek."},
    {"detail_not_found", "Bu not bulunamadı."},
    {"detail_on_this_day", "Geçmiş yıllarda bugün"},
    {"detail_related_title", "İlgili fikirler"},
    {"detail_same_tag", "Aynı etiket"},
    {"detail_similar_ideas", "Benzer fikirler"},
    {"detail_title", "Not"},
    {"detail_updated", m20},
    {"home_all_tags", "Tümü"},
    {"home_banner_corrupt_body",
     "Önceki dosya açılamadı ve güvenle saklandı. Notlarını kurtarmak için yerel bir anlık görüntüden veya bulut "
     "yedeğinden geri yükle."},
    {"home_banner_corrupt_title", "Veritabanı güvenle kurtarıldı"},
    {"home_banner_legacy_body",
     "Notların güvende ve eksiksiz, ancak çöp kutusu geçici olarak kullanılamıyor. Yerel anlık görüntülere her zaman "
     "ulaşabilirsin."},
    {"home_banner_legacy_title", "Uyumluluk modu etkin"},
    {"home_banner_restore_action", "Yerel anlık görüntüleri aç"},
    {"home_collapse", "Daralt"},
    {"home_dots_count", m21},
    {"home_empty_subtitle", "Uçup giden bir fikir, bir alıntı ya da küçük bir gözlem."},
    {"home_empty_title", "İlk noktan için + düğmesine dokun"},
    {"home_expand", "Genişlet"},
    {"home_fab_tooltip", "Yeni not (ses için basılı tut)"},
    {"home_former_me_month", "Bir ay önce"},
    {"home_former_me_random", "Rastgele anı"},
    {"home_former_me_years", m22},
    {"home_insights_tooltip", "İstatistikler"},
    {"home_moved_to_trash", "Çöp kutusuna taşındı"},
    {"home_past_today", "Geçmişteki ben"},
    {"home_pin", "Sabitle"},
    {"home_pinned", "Sabit"},
    {"home_pull_search", "Aramak için aşağı çek"},
    {"home_release_search", "Aramak için bırak"},
    {"home_restored_from_trash", "Not geri yüklendi"},
    {"home_search_tooltip", "Ara"},
    {"home_settings_tooltip", "Ayarlar"},
    {"home_share_card", "Kart"},
    {"home_unpin", "Kaldır"},
    {"insights_active_days", "Aktif günler"},
    {"insights_coming_soon", "26 haftalık nokta ısı haritası, popüler etiketler ve Yıl özeti yakında geliyor."},
    {"insights_current_streak", "Güncel seri"},
    {"insights_day_dots_count", m23},
    {"insights_day_empty", "Bu tarihte kaydedilmiş not yok"},
    {"insights_heatmap_less", "Az"},
    {"insights_heatmap_more", "Çok"},
    {"insights_heatmap_share", "Kart"},
    {"insights_heatmap_subtitle", "Son 26 hafta · Öncekiler için kaydır"},
    {"insights_heatmap_title", "Nokta ritmi"},
    {"insights_longest_streak", "En uzun seri"},
    {"insights_on_this_day_empty", "Önceki yıllarda bu tarihe ait henüz not yok."},
    {"insights_on_this_day_title", "Geçmiş yıllarda bugün"},
    {"insights_random_empty", "Geçmiş bir düşünceyi yeniden karşına çıkarmak için birkaç not yaz."},
    {"insights_random_shuffle", "Başka bir tane"},
    {"insights_random_title", "Rastgele anı"},
    {"insights_streak_days", m24},
    {"insights_this_month", "Bu ay"},
    {"insights_title", "İstatistikler"},
    {"insights_top_tags_empty", "Notlarına #etiket ekle, temalarının ortaya çıkışını izle."},
    {"insights_top_tags_title", "En çok kullanılan 10 etiket"},
    {"insights_total_dots", "Toplam not"},
    {"insights_weekday_fri", "C"},
    {"insights_weekday_mon", "P"},
    {"insights_weekday_wed", "Ç"},
    {"insights_year_review_empty", m25},
    {"insights_year_review_subtitle", "Yıl özeti kartını oluştur"},
    {"insights_year_review_title", m26},
    {"io_export_empty", "Henüz dışa aktarılacak notun yok."},
    {"io_export_json_desc", "Tüm etkin notlarının zaman bilgisiyle yapılandırılmış arşivi."},
    {"io_export_json_title", "JSON olarak dışa aktar"},
    {"io_export_md_desc", "Obsidian, Bear veya Notion için hazır, kolay okunur belge."},
    {"io_export_md_title", "Markdown olarak dışa aktar"},
    {"io_export_section", "Dışa aktar"},
    {"io_import_button", "JSON dosyası seç"},
    {"io_import_invalid", "Bu dosyadan JSON listesi okunamadı."},
    {"io_import_result", m27},
    {"io_import_section", "İçe aktar"},
    {"io_import_tolvane_desc", "Mevcut notlarını silmeden bir Tolvane JSON dosyasındaki kayıtları birleştirir."},
    {"io_import_tolvane_title", "Tolvane JSON içe aktar"},
    {"io_title", "İçe ve dışa aktar"},
    {"onboarding_body_1",
     "Uygulama doğrudan yeni bir notla açılır; otomatik yapıştırmayı tek dokunuşla geri alabilirsin."},
    {"onboarding_body_2", "Yıllar önceki, geçen ayki ya da tesadüfen karşına çıkan düşüncelerini yeniden keşfet."},
    {"onboarding_body_3", "#etiketler ve “Geçmiş yıllarda bugün” ile eski ve yeni düşüncelerini birbirine bağla."},
    {"onboarding_cta_start", "Yazmaya başla"},
    {"onboarding_title_1", "Açtığın anda\nyazmaya başla"},
    {"onboarding_title_2", "Geçmişteki sen\nselam vermeye döner"},
    {"onboarding_title_3", "Noktalar kendiliğinden\nbirleşir"},
    {"paste_guide_allow", "İzin Ver"},
    {"paste_guide_ask", "Sor"},
    {"paste_guide_body",
     "Bir uygulama başka bir uygulamadan kopyalanan metni her okuduğunda iOS izin ister. Ayarlar’da “Diğer "
     "Uygulamalardan Yapıştır” seçeneğini “İzin Ver” yaparsan otomatik yapıştırma sessizce çalışır."},
    {"paste_guide_deny", "Reddet"},
    {"paste_guide_info_label", "Yapıştırma sorusu nasıl kapatılır"},
    {"paste_guide_note", "iOS uygulamaların bu ayarı okumasına izin vermiyor, bu yüzden bu ipucu burada kalıyor."},
    {"paste_guide_open", "Ayarlar’ı Aç"},
    {"paste_guide_path", "Ayarlar › velmor"},
    {"paste_guide_row", "Diğer Uygulamalardan Yapıştır"},
    {"paste_guide_title", "Yapıştırma sorusundan bıktın mı?"},
    {"search_empty_subtitle", "Başka bir kelime dene veya yukarıdaki bir #etikete dokun."},
    {"search_empty_title", "Eşleşen not yok"},
    {"search_hint", "Not veya #etiket ara…"},
    {"search_popular_tags", "Etiketler"},
    {"search_results_count", m32},
    {"search_title", "Ara"},
    {"settings_auto_paste", "Panodan otomatik yapıştır"},
    {"settings_auto_paste_desc", "Panodaki yeni metni önerir; tek dokunuşla geri alabilirsin."},
    {"settings_backup_restore", "Yedekleme ve geri yükleme"},
    {"settings_debug_onboarding", "Tanıtımı önizle"},
    {"settings_debug_section", "Hata ayıklama araçları"},
    {"settings_debug_seed", "32 örnek not ekle"},
    {"settings_debug_seed_done", "32 örnek not eklendi"},
    {"settings_feedback", "Geri bildirim gönder"},
    {"settings_former_me", "Former Me kartı"},
    {"settings_former_me_desc", "Geçmiş yıllardan ve aylardan anıları ana ekranda gösterir."},
    {"settings_import_export", "İçe ve dışa aktar"},
    {"settings_local_snapshots", "Yerel anlık görüntüler"},
    {"settings_open_create", "Açılışta düzenleyiciyi aç"},
    {"settings_open_create_desc", "velmor açıldığında doğrudan yazma ekranını açar."},
    {"settings_privacy", "Gizlilik politikası"},
    {"settings_rate", "velmor'u değerlendir"},
    {"settings_section_about", "Hakkında"},
    {"settings_section_capture", "Yazma"},
    {"settings_section_data", "Veri ve güvenlik"},
    {"settings_section_revisit", "Hatırlama"},
    {"settings_terms", "Kullanım koşulları"},
    {"settings_title", "Ayarlar"},
    {"settings_trash", "Çöp kutusu"},
    {"settings_version", "Sürüm"},
    {"share_coming_soon", "Kart şablonları yakında geliyor. Şimdilik bu notu metin olarak paylaşabilirsin."},
    {"share_heatmap_card_subtitle", "26 haftalık nokta ritmi"},
    {"share_heatmap_card_title", m33},
    {"share_open_settings", "Ayarları aç"},
    {"share_option_annotations", "Ek notlar"},
    {"share_option_date", "Tarih"},
    {"share_option_tags", "Etiketler"},
    {"share_option_theme", "Stil"},
    {"share_option_watermark", "Filigran"},
    {"share_permission_body",
     "Paylaşım kartlarını kaydetmek için Fotoğraflar izni gerekiyor. Ayarlar'dan açabilir veya doğrudan Paylaş "
     "kullanabilirsin."},
    {"share_permission_title", "Fotoğraflar'a erişim gerekli"},
    {"share_ratio_label", "Oran"},
    {"share_save_failed", "Görsel kaydedilemedi"},
    {"share_save_gallery", "Görseli kaydet"},
    {"share_saved_to_gallery", "Fotoğraflar'a kaydedildi"},
    {"share_saving", "Dışa aktarılıyor…"},
    {"share_system_share", "Paylaş"},
    {"share_template_blue", "Açık mavi"},
    {"share_template_brand", "Sarı"},
    {"share_template_dark", "Koyu"},
    {"share_template_grey", "Açık gri"},
    {"share_template_white", "Beyaz"},
    {"share_text_now", "Metin olarak paylaş"},
    {"share_theme_dark", "Koyu"},
    {"share_theme_light", "Açık"},
    {"share_title", "Paylaşım kartı"},
    {"share_watermark_text", "made with velmor"},
    {"share_year_busiest_month", "En yoğun ay"},
    {"share_year_card_badge", m34},
    {"share_year_card_title", "Yıl özeti"},
    {"share_year_dots_unit", "nokta"},
    {"share_year_no_data", m35},
    {"share_year_quote_label", "Yılın sözü"},
    {"share_year_top_tags", "Öne çıkanlar"},
    {"snapshots_empty", "Henüz yerel anlık görüntü yok."},
    {"snapshots_kind_corrupt", "Korunan dosya"},
    {"snapshots_kind_daily", "Günlük görüntü"},
    {"snapshots_kind_pre_import", "İçe aktarma öncesi"},
    {"snapshots_kind_pre_migration", "Taşıma öncesi güvenlik"},
    {"snapshots_kind_pre_purge", "Kalıcı silme öncesi"},
    {"snapshots_kind_pre_restore", "Geri yükleme öncesi"},
    {"snapshots_rows", m36},
    {"snapshots_subtitle",
     "velmor önemli işlemlerden önce cihazında otomatik güvenlik görüntüsü alır. Geri yükleme her zaman silmeden "
     "birleştirir."},
    {"snapshots_title", "Yerel anlık görüntüler"},
    {"trash_empty_all", "Çöp kutusunu boşalt"},
    {"trash_empty_subtitle", "Silinen notlar burada güvenle durur; istediğin zaman geri alabilirsin."},
    {"trash_empty_title", "Çöp kutusu boş"},
    {"trash_legacy_notice", "Uyumluluk modunda çöp kutusu kullanılamaz."},
    {"trash_purge_confirm_body",
     "Bu işlem geri alınamaz. Silmeden önce otomatik olarak yerel bir güvenlik görüntüsü alınır."},
    {"trash_purge_confirm_title", "Kalıcı olarak silinsin mi?"},
    {"trash_purge_one", "Kalıcı sil"},
    {"trash_purged", "Kalıcı olarak silindi"},
    {"trash_subtitle", "Silinen notlar kalıcı olarak silinmeden önce 30 gün burada kalır."},
    {"trash_title", "Çöp kutusu"},
};

// The catalogue, a constant in read-only data.
const MessageLookup& messages();

}  // namespace velmor::intl::messages_tr
