/*
 * Holds the share window's texts for fourteen languages in two forms: fixed tables of nine keyed
 * strings per language, and one catalogue per language holding the plural message "share_rest".
 * Both sets list the languages in one order, English first, and a static_assert ties the plural
 * catalogues' names and order to kCatalogueLocaleNames at build time. The three accessors hand out
 * spans over this constexpr data, and shareRestText picks a catalogue by locale name and formats
 * the one plural message there.
 */
#include "dropquill/core/share_texts.h"

#include <array>

#include "l10n/intl/number_text.h"

namespace velmor::dropquill {
namespace {

// Every language holds these keys in this order (the table test checks it).
using Table = std::array<KeyedText, 9>;

// Each table lists the same nine keys in the same order, so an index means the same key in every
// language. The placeholders {byte} and {index} appear in every language's invalid-UTF-8 text, but
// Japanese, Korean, Turkish and both Chinese tables put {index} first, so whatever fills them must
// go by name and not by position.
constexpr Table kEn = {{
    {"velmor", "velmor"},
    {"share_cancel", "Cancel"},
    {"share_placeholder", "Write down the thought…"},
    {"share_save_to_velmor", "Save to velmor"},
    {"share_saved_to_velmor", "Saved to velmor"},
    {"%lld", "%lld"},
    {"share_invalid_utf8", "The text is not valid UTF-8: byte {byte} at index {index}."},
    {"share_too_large", "The text is too large to save (at most 16 MiB)."},
    {"share_no_container", "App Group container is unavailable."},
}};

// German table; the key column must stay identical to kEn's, row by row.
constexpr Table kDe = {{
    {"velmor", "velmor"},
    {"share_cancel", "Abbrechen"},
    {"share_placeholder", "Halte den Gedanken fest…"},
    {"share_save_to_velmor", "In velmor sichern"},
    {"share_saved_to_velmor", "In velmor gesichert"},
    {"%lld", "%lld"},
    {"share_invalid_utf8", "Der Text ist kein gültiges UTF-8: Byte {byte} an Index {index}."},
    {"share_too_large", "Der Text ist zu groß zum Sichern (höchstens 16 MiB)."},
    {"share_no_container", "Der App-Group-Container ist nicht verfügbar."},
}};

constexpr Table kEs = {{
    {"velmor", "velmor"},
    {"share_cancel", "Cancelar"},
    {"share_placeholder", "Anota la idea…"},
    {"share_save_to_velmor", "Guardar en velmor"},
    {"share_saved_to_velmor", "Guardado en velmor"},
    {"%lld", "%lld"},
    {"share_invalid_utf8", "El texto no es UTF-8 válido: byte {byte} en el índice {index}."},
    {"share_too_large", "El texto es demasiado grande para guardarlo (máximo 16 MiB)."},
    {"share_no_container", "El contenedor del App Group no está disponible."},
}};

constexpr Table kFr = {{
    {"velmor", "velmor"},
    {"share_cancel", "Annuler"},
    {"share_placeholder", "Notez la pensée…"},
    {"share_save_to_velmor", "Enregistrer dans velmor"},
    {"share_saved_to_velmor", "Enregistré dans velmor"},
    {"%lld", "%lld"},
    {"share_invalid_utf8", "Le texte n’est pas de l’UTF-8 valide : octet {byte} à l’index {index}."},
    {"share_too_large", "Le texte est trop volumineux pour être enregistré (16 Mio au maximum)."},
    {"share_no_container", "Le conteneur App Group n’est pas disponible."},
}};

constexpr Table kIt = {{
    {"velmor", "velmor"},
    {"share_cancel", "Annulla"},
    {"share_placeholder", "Scrivi il pensiero…"},
    {"share_save_to_velmor", "Salva in velmor"},
    {"share_saved_to_velmor", "Salvato in velmor"},
    {"%lld", "%lld"},
    {"share_invalid_utf8", "Il testo non è UTF-8 valido: byte {byte} all’indice {index}."},
    {"share_too_large", "Il testo è troppo grande per essere salvato (al massimo 16 MiB)."},
    {"share_no_container", "Il contenitore App Group non è disponibile."},
}};

// Japanese keeps the app's name in Latin letters and attaches the particle directly to it.
constexpr Table kJa = {{
    {"velmor", "velmor"},
    {"share_cancel", "キャンセル"},
    {"share_placeholder", "考えを書き留めましょう…"},
    {"share_save_to_velmor", "velmorに保存"},
    {"share_saved_to_velmor", "velmorに保存しました"},
    {"%lld", "%lld"},
    {"share_invalid_utf8", "テキストが有効な UTF-8 ではありません：インデックス {index} のバイト {byte}。"},
    {"share_too_large", "テキストが大きすぎて保存できません（最大 16 MiB）。"},
    {"share_no_container", "App Group コンテナを利用できません。"},
}};

constexpr Table kKo = {{
    {"velmor", "velmor"},
    {"share_cancel", "취소"},
    {"share_placeholder", "생각을 적어 보세요…"},
    {"share_save_to_velmor", "velmor에 저장"},
    {"share_saved_to_velmor", "velmor에 저장했어요"},
    {"%lld", "%lld"},
    {"share_invalid_utf8", "텍스트가 올바른 UTF-8이 아니에요: 인덱스 {index}의 바이트 {byte}."},
    {"share_too_large", "텍스트가 너무 커서 저장할 수 없어요(최대 16MiB)."},
    {"share_no_container", "App Group 컨테이너를 사용할 수 없어요."},
}};

constexpr Table kNl = {{
    {"velmor", "velmor"},
    {"share_cancel", "Annuleer"},
    {"share_placeholder", "Noteer de gedachte…"},
    {"share_save_to_velmor", "Bewaar in velmor"},
    {"share_saved_to_velmor", "Bewaard in velmor"},
    {"%lld", "%lld"},
    {"share_invalid_utf8", "De tekst is geen geldige UTF-8: byte {byte} op index {index}."},
    {"share_too_large", "De tekst is te groot om te bewaren (hoogstens 16 MiB)."},
    {"share_no_container", "De App Group-container is niet beschikbaar."},
}};

constexpr Table kPl = {{
    {"velmor", "velmor"},
    {"share_cancel", "Anuluj"},
    {"share_placeholder", "Zapisz myśl…"},
    {"share_save_to_velmor", "Zapisz w velmor"},
    {"share_saved_to_velmor", "Zapisano w velmor"},
    {"%lld", "%lld"},
    {"share_invalid_utf8", "Tekst nie jest poprawnym UTF-8: bajt {byte} pod indeksem {index}."},
    {"share_too_large", "Tekst jest za duży, by go zapisać (maksymalnie 16 MiB)."},
    {"share_no_container", "Kontener App Group jest niedostępny."},
}};

constexpr Table kPtBr = {{
    {"velmor", "velmor"},
    {"share_cancel", "Cancelar"},
    {"share_placeholder", "Anote a ideia…"},
    {"share_save_to_velmor", "Salvar no velmor"},
    {"share_saved_to_velmor", "Salvo no velmor"},
    {"%lld", "%lld"},
    {"share_invalid_utf8", "O texto não é UTF-8 válido: byte {byte} no índice {index}."},
    {"share_too_large", "O texto é grande demais para ser salvo (no máximo 16 MiB)."},
    {"share_no_container", "O contêiner do App Group não está disponível."},
}};

constexpr Table kRu = {{
    {"velmor", "velmor"},
    {"share_cancel", "Отмена"},
    {"share_placeholder", "Запишите мысль…"},
    {"share_save_to_velmor", "Сохранить в velmor"},
    {"share_saved_to_velmor", "Сохранено в velmor"},
    {"%lld", "%lld"},
    {"share_invalid_utf8", "Текст не является корректным UTF-8: байт {byte} по индексу {index}."},
    {"share_too_large", "Текст слишком большой для сохранения (не более 16 МиБ)."},
    {"share_no_container", "Контейнер App Group недоступен."},
}};

// Turkish joins the suffix to the app's name with an apostrophe, so the name stays unchanged
// inside the text.
constexpr Table kTr = {{
    {"velmor", "velmor"},
    {"share_cancel", "Vazgeç"},
    {"share_placeholder", "Düşünceni yaz…"},
    {"share_save_to_velmor", "velmor'a kaydet"},
    {"share_saved_to_velmor", "velmor'a kaydedildi"},
    {"%lld", "%lld"},
    {"share_invalid_utf8", "Metin geçerli UTF-8 değil: {index} dizinindeki {byte} baytı."},
    {"share_too_large", "Metin kaydedilemeyecek kadar büyük (en fazla 16 MiB)."},
    {"share_no_container", "App Group kapsayıcısı kullanılamıyor."},
}};

constexpr Table kZh = {{
    {"velmor", "velmor"},
    {"share_cancel", "取消"},
    {"share_placeholder", "写下这个想法…"},
    {"share_save_to_velmor", "保存到 velmor"},
    {"share_saved_to_velmor", "已保存到 velmor"},
    {"%lld", "%lld"},
    {"share_invalid_utf8", "文本不是有效的 UTF-8：索引 {index} 处的字节 {byte}。"},
    {"share_too_large", "文本太大，无法保存（最多 16 MiB）。"},
    {"share_no_container", "App Group 容器不可用。"},
}};

constexpr Table kZhHant = {{
    {"velmor", "velmor"},
    {"share_cancel", "取消"},
    {"share_placeholder", "寫下這個想法…"},
    {"share_save_to_velmor", "儲存到 velmor"},
    {"share_saved_to_velmor", "已儲存到 velmor"},
    {"%lld", "%lld"},
    {"share_invalid_utf8", "文字不是有效的 UTF-8：索引 {index} 處的位元組 {byte}。"},
    {"share_too_large", "文字太大，無法儲存（最多 16 MiB）。"},
    {"share_no_container", "App Group 容器無法使用。"},
}};

// Fourteen tables, in the same order as the names in kPluralCatalogues, English first as
// shareTextTables promises; the template argument 9 matches Table's size.
constexpr auto kTables =
    inCatalogueOrder<9>({&kEn, &kDe, &kEs, &kFr, &kIt, &kJa, &kKo, &kNl, &kPl, &kPtBr, &kRu, &kTr, &kZh, &kZhHant});

// The two keys whose text is identical to English in all fourteen tables above: the app's name and
// the number format "%lld".
constexpr std::array<std::string_view, 2> kSameAsEnglish = {"velmor", "%lld"};

// The line under the start of a draft longer than the editor holds, by how
// many characters follow: a plural message as the app's catalogues write
// them, in every language.
constexpr std::string_view kRestKey = "share_rest";
using intl::intArg;
using intl::plural;

// English fills only the one and other forms; {count} in the text corresponds to intArg("count"),
// which formatPlural later fills with the grouped number.
constexpr intl::MessageFunction kRestEn =
    plural(0, intArg("count"),
           {.one = "The text goes on for {count} more character, which is saved with it unchanged.",
            .other = "The text goes on for {count} more characters, which are saved with it unchanged."});
// German uses the same noun for both forms; only the pronoun and verb change between singular and
// plural.
constexpr intl::MessageFunction kRestDe =
    plural(0, intArg("count"),
           {.one = "Der Text geht noch {count} Zeichen weiter; es wird unverändert mitgesichert.",
            .other = "Der Text geht noch {count} Zeichen weiter; sie werden unverändert mitgesichert."});
// Spanish, like the other Romance tables, changes the noun and the verb between one and other.
constexpr intl::MessageFunction kRestEs =
    plural(0, intArg("count"),
           {.one = "El texto continúa con {count} carácter más, que se guarda con él sin cambios.",
            .other = "El texto continúa con {count} caracteres más, que se guardan con él sin cambios."});
constexpr intl::MessageFunction kRestFr = plural(
    0, intArg("count"),
    {.one = "Le texte continue sur {count} caractère de plus, enregistré avec lui sans modification.",
     .other = "Le texte continue sur {count} caractères de plus, enregistrés avec lui sans modification."});
// Italian also moves "altri" before the number in the plural form, so the two texts differ beyond
// the noun.
constexpr intl::MessageFunction kRestIt = plural(
    0, intArg("count"),
    {.one = "Il testo prosegue per {count} altro carattere, che viene salvato con esso senza modifiche.",
     .other = "Il testo prosegue per altri {count} caratteri, che vengono salvati con esso senza modifiche."});
// Japanese gives only the other form, so every count, 1 included, reads with this one text.
constexpr intl::MessageFunction kRestJa =
    plural(0, intArg("count"), {.other = "このあとにさらに {count} 文字続きます。この部分はそのまま一緒に保存されます。"});
// Korean, like Japanese and both Chinese variants, has a single form for every count.
constexpr intl::MessageFunction kRestKo =
    plural(0, intArg("count"), {.other = "이 뒤로 {count}자가 더 이어져요. 이 부분은 그대로 함께 저장돼요."});
constexpr intl::MessageFunction kRestNl =
    plural(0, intArg("count"),
           {.one = "De tekst gaat nog {count} teken verder; dat wordt ongewijzigd mee bewaard.",
            .other = "De tekst gaat nog {count} tekens verder; die worden ongewijzigd mee bewaard."});
// Polish needs four forms; the rule chosen for "pl" picks among them by count, and many and other
// read alike here.
constexpr intl::MessageFunction kRestPl =
    plural(0, intArg("count"),
           {.one = "Tekst ciągnie się dalej o {count} znak; ta część zostanie zapisana razem z nim bez zmian.",
            .few = "Tekst ciągnie się dalej o {count} znaki; ta część zostanie zapisana razem z nim bez zmian.",
            .many = "Tekst ciągnie się dalej o {count} znaków; ta część zostanie zapisana razem z nim bez zmian.",
            .other = "Tekst ciągnie się dalej o {count} znaków; ta część zostanie zapisana razem z nim bez zmian."});
constexpr intl::MessageFunction kRestPtBr =
    plural(0, intArg("count"),
           {.one = "O texto continua por mais {count} caractere, que é salvo com ele sem alterações.",
            .other = "O texto continua por mais {count} caracteres, que são salvos com ele sem alterações."});
// Russian also needs one, few, many and other; as in Polish, many and other carry the same text.
constexpr intl::MessageFunction kRestRu = plural(
    0, intArg("count"),
    {.one = "Текст продолжается ещё на {count} символ; эта часть будет сохранена вместе с ним без изменений.",
     .few = "Текст продолжается ещё на {count} символа; эта часть будет сохранена вместе с ним без изменений.",
     .many = "Текст продолжается ещё на {count} символов; эта часть будет сохранена вместе с ним без изменений.",
     .other = "Текст продолжается ещё на {count} символов; эта часть будет сохранена вместе с ним без изменений."});
// Turkish writes a noun after a number alike for every count.
constexpr intl::MessageFunction kRestTr = plural(
    0, intArg("count"),
    {.other = "Metin {count} karakter daha devam ediyor; bu kısım metinle birlikte değiştirilmeden kaydedilir."});
// Simplified and Traditional Chinese differ in wording and script, each with only the other form.
constexpr intl::MessageFunction kRestZh =
    plural(0, intArg("count"), {.other = "文本后面还有 {count} 个字符，将原样一并保存。"});
constexpr intl::MessageFunction kRestZhHant =
    plural(0, intArg("count"), {.other = "文字後面還有 {count} 個字元，將原樣一併儲存。"});

// Each language's catalogue is an array of exactly one message under kRestKey, which is what
// shareRestText looks up.
constexpr intl::Message kPluralEn[] = {{kRestKey, kRestEn}};
constexpr intl::Message kPluralDe[] = {{kRestKey, kRestDe}};
constexpr intl::Message kPluralEs[] = {{kRestKey, kRestEs}};
constexpr intl::Message kPluralFr[] = {{kRestKey, kRestFr}};
constexpr intl::Message kPluralIt[] = {{kRestKey, kRestIt}};
constexpr intl::Message kPluralJa[] = {{kRestKey, kRestJa}};
constexpr intl::Message kPluralKo[] = {{kRestKey, kRestKo}};
constexpr intl::Message kPluralNl[] = {{kRestKey, kRestNl}};
constexpr intl::Message kPluralPl[] = {{kRestKey, kRestPl}};
constexpr intl::Message kPluralPtBr[] = {{kRestKey, kRestPtBr}};
constexpr intl::Message kPluralRu[] = {{kRestKey, kRestRu}};
constexpr intl::Message kPluralTr[] = {{kRestKey, kRestTr}};
constexpr intl::Message kPluralZh[] = {{kRestKey, kRestZh}};
constexpr intl::Message kPluralZhHant[] = {{kRestKey, kRestZhHant}};

// In the order of kCatalogueLocaleNames; each takes its plural rule from its name.
constexpr std::array<intl::MessageLookup, 14> kPluralCatalogues = {{
    {"en", kPluralEn},
    {"de", kPluralDe},
    {"es", kPluralEs},
    {"fr", kPluralFr},
    {"it", kPluralIt},
    {"ja", kPluralJa},
    {"ko", kPluralKo},
    {"nl", kPluralNl},
    {"pl", kPluralPl},
    {"pt_BR", kPluralPtBr},
    {"ru", kPluralRu},
    {"tr", kPluralTr},
    {"zh", kPluralZh},
    {"zh_Hant", kPluralZhHant},
}};

// Compares each plural catalogue's name with kCatalogueLocaleNames at the same index; being
// constexpr, it runs at compile time for the static_assert below.
constexpr bool inCatalogueOrder() {
  for (std::size_t i = 0; i < kPluralCatalogues.size(); ++i)
    if (kPluralCatalogues[i].localeName() != kCatalogueLocaleNames[i]) return false;
  return true;
}
// Adding, removing or reordering a language in kPluralCatalogues without the same change to
// kCatalogueLocaleNames stops the build here.
static_assert(inCatalogueOrder(), "the plural catalogues are named and ordered as the catalogue's locales");

}  // namespace

// The spans point to namespace-scope constexpr arrays with static storage, so they remain valid
// for the life of the program.
std::span<const LanguageTexts> shareTextTables() { return kTables; }

std::span<const std::string_view> shareTextsSameAsEnglish() { return kSameAsEnglish; }

std::span<const intl::MessageLookup> sharePluralCatalogues() { return kPluralCatalogues; }

// Turns `locale` into a catalogue name, selects the catalogue with that name, and formats
// share_rest for `characters` there.
std::string shareRestText(std::string_view locale, std::int64_t characters) {
  const std::string name = catalogueLocaleName(locale);
  // English is the fallback: a name found in no catalogue leaves this first entry chosen.
  const intl::MessageLookup* catalogue = &kPluralCatalogues.front();
  // The loop does not stop at a match, so if two catalogues ever shared a name, the later one
  // would win.
  for (const intl::MessageLookup& language : kPluralCatalogues)
    if (language.localeName() == name) catalogue = &language;
  // The catalogue's locale names are locale codes that ICU formats numbers in.
  return intl::formatPlural(*catalogue->find(kRestKey)->function, characters,
                            intl::groupedInteger(catalogue->localeName(), characters), catalogue->pluralRule());
}

}  // namespace velmor::dropquill
