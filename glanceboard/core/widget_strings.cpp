/*
 * Holds the widget program's texts as one fixed table per language, all built at compile time, and
 * answers lookups from them. Each table pairs the same keys with that language's text. kTables
 * gathers the fourteen tables through inCatalogueOrder, and both widgetTextTables and widgetText
 * read from that one constant. kSameAsEnglish lists the texts that may equal their English form.
 * addDotSummary looks up the "Add Dot" summary in the chosen language and puts the caller's text
 * where its placeholder stands.
 */
#include "glanceboard/core/widget_strings.h"

#include <array>

namespace velmor::glanceboard {
namespace {

// Every language holds these keys in this order (the table test checks it).
using Table = std::array<KeyedText, 13>;

// English texts, the first table handed to inCatalogueOrder. Its "lock_widget_title" is the app's
// name, which every table below repeats unchanged. Its "intent_add_dot_summary" carries the
// "${text}" placeholder that addDotSummary replaces; every other language keeps that placeholder
// as well, each in its own place in the sentence.
constexpr Table kEn = {{
    {"thoughts_none", "Capture a few more dots and they will come back to you here."},
    {"previous_thoughts", "From your past"},
    {"widget_description", "A random dot from your past, renewed every day."},
    {"lock_widget_title", "velmor"},
    {"lock_widget_desc", "A past dot or a quick new one on your desktop."},
    {"widget_new_button", "New Dot"},
    {"intent_new_dot_title", "New Dot"},
    {"intent_add_dot_title", "Add Dot"},
    {"intent_add_dot_text_title", "Text"},
    {"intent_add_dot_text_description", "The thought or note to save to velmor."},
    {"intent_add_dot_summary", "Add ${text} to velmor"},
    {"control_new_dot_title", "New Dot"},
    {"control_new_dot_description", "Quickly capture a new dot in velmor."},
}};

// German texts. Their "intent_add_dot_text_title" is spelt exactly as in English ("Text"), which
// is why kSameAsEnglish lists that key with a "de:" prefix.
constexpr Table kDe = {{
    {"thoughts_none", "Noch ein paar Notizen mehr, dann tauchen sie hier wieder auf."},
    {"previous_thoughts", "Von früher"},
    {"widget_description", "Eine zufällige Notiz aus deiner Vergangenheit, jeden Tag neu."},
    {"lock_widget_title", "velmor"},
    {"lock_widget_desc", "Eine frühere Notiz oder schnell eine neue auf dem Desktop."},
    {"widget_new_button", "Neue Notiz"},
    {"intent_new_dot_title", "Neue Notiz"},
    {"intent_add_dot_title", "Notiz hinzufügen"},
    {"intent_add_dot_text_title", "Text"},
    {"intent_add_dot_text_description", "Der Gedanke oder die Notiz, die in velmor gesichert wird."},
    {"intent_add_dot_summary", "${text} zu velmor hinzufügen"},
    {"control_new_dot_title", "Neue Notiz"},
    {"control_new_dot_description", "Schnell eine neue Notiz in velmor festhalten."},
}};

// Spanish texts. Here, as in English, the summary puts "${text}" right after the verb, so only the
// words around the placeholder change.
constexpr Table kEs = {{
    {"thoughts_none", "Escribe unas cuantas notas más y volverán a ti aquí."},
    {"previous_thoughts", "De tu pasado"},
    {"widget_description", "Una nota al azar de tu pasado, renovada cada día."},
    {"lock_widget_title", "velmor"},
    {"lock_widget_desc", "Una nota pasada o una nueva al instante en tu escritorio."},
    {"widget_new_button", "Nueva nota"},
    {"intent_new_dot_title", "Nueva nota"},
    {"intent_add_dot_title", "Añadir nota"},
    {"intent_add_dot_text_title", "Texto"},
    {"intent_add_dot_text_description", "La idea o nota que se guardará en velmor."},
    {"intent_add_dot_summary", "Añadir ${text} a velmor"},
    {"control_new_dot_title", "Nueva nota"},
    {"control_new_dot_description", "Crea al instante una nota nueva en velmor."},
}};

// French texts. The summary's placeholder sits between the verb and "à velmor".
constexpr Table kFr = {{
    {"thoughts_none", "Ajoutez encore quelques notes et elles vous reviendront ici."},
    {"previous_thoughts", "De votre passé"},
    {"widget_description", "Une note de votre passé au hasard, renouvelée chaque jour."},
    {"lock_widget_title", "velmor"},
    {"lock_widget_desc", "Une note passée ou une nouvelle en un instant sur votre bureau."},
    {"widget_new_button", "Nouvelle note"},
    {"intent_new_dot_title", "Nouvelle note"},
    {"intent_add_dot_title", "Ajouter une note"},
    {"intent_add_dot_text_title", "Texte"},
    {"intent_add_dot_text_description", "La pensée ou la note à enregistrer dans velmor."},
    {"intent_add_dot_summary", "Ajouter ${text} à velmor"},
    {"control_new_dot_title", "Nouvelle note"},
    {"control_new_dot_description", "Créez rapidement une nouvelle note dans velmor."},
}};

// Italian texts, with the placeholder again following the verb.
constexpr Table kIt = {{
    {"thoughts_none", "Scrivi ancora qualche nota e torneranno da te qui."},
    {"previous_thoughts", "Dal tuo passato"},
    {"widget_description", "Una nota a caso dal tuo passato, nuova ogni giorno."},
    {"lock_widget_title", "velmor"},
    {"lock_widget_desc", "Una nota passata o una nuova al volo sul desktop."},
    {"widget_new_button", "Nuova nota"},
    {"intent_new_dot_title", "Nuova nota"},
    {"intent_add_dot_title", "Aggiungi nota"},
    {"intent_add_dot_text_title", "Testo"},
    {"intent_add_dot_text_description", "Il pensiero o la nota da salvare in velmor."},
    {"intent_add_dot_summary", "Aggiungi ${text} a velmor"},
    {"control_new_dot_title", "Nuova nota"},
    {"control_new_dot_description", "Scrivi al volo una nuova nota in velmor."},
}};

// Japanese texts. The summary begins with "${text}", so the placeholder is found at offset 0;
// addDotSummary handles that like any other position, because it compares against npos rather than
// against zero.
constexpr Table kJa = {{
    {"thoughts_none", "メモが増えると、過去のメモがここに戻ってきます。"},
    {"previous_thoughts", "過去のメモ"},
    {"widget_description", "過去のメモをランダムに表示し、毎日入れ替えます。"},
    {"lock_widget_title", "velmor"},
    {"lock_widget_desc", "デスクトップで過去のメモを見たり、新しいメモをすぐ書いたりできます。"},
    {"widget_new_button", "新規メモ"},
    {"intent_new_dot_title", "新規メモ"},
    {"intent_add_dot_title", "メモを追加"},
    {"intent_add_dot_text_title", "テキスト"},
    {"intent_add_dot_text_description", "velmorに保存する考えやメモ。"},
    {"intent_add_dot_summary", "${text}をvelmorに追加"},
    {"control_new_dot_title", "新規メモ"},
    {"control_new_dot_description", "velmorで新しいメモをすばやく作成します。"},
}};

// Korean texts. The app's name comes before the placeholder, which is why the summary is built by
// substitution and not by appending the parameter to a fixed prefix.
constexpr Table kKo = {{
    {"thoughts_none", "메모를 몇 개 더 남기면 여기에서 다시 만날 수 있어요."},
    {"previous_thoughts", "지난 메모"},
    {"widget_description", "지난 메모 하나를 무작위로 보여 주고 매일 바꿔요."},
    {"lock_widget_title", "velmor"},
    {"lock_widget_desc", "데스크톱에서 지난 메모를 보거나 새 메모를 바로 남겨요."},
    {"widget_new_button", "새 메모"},
    {"intent_new_dot_title", "새 메모"},
    {"intent_add_dot_title", "메모 추가"},
    {"intent_add_dot_text_title", "텍스트"},
    {"intent_add_dot_text_description", "velmor에 저장할 생각이나 메모."},
    {"intent_add_dot_summary", "velmor에 ${text} 추가"},
    {"control_new_dot_title", "새 메모"},
    {"control_new_dot_description", "velmor에서 새 메모를 빠르게 남겨요."},
}};

// Dutch texts. The summary starts with the placeholder, as in Japanese.
constexpr Table kNl = {{
    {"thoughts_none", "Leg nog een paar notities vast, dan komen ze hier bij je terug."},
    {"previous_thoughts", "Uit je verleden"},
    {"widget_description", "Elke dag een willekeurige notitie uit je verleden."},
    {"lock_widget_title", "velmor"},
    {"lock_widget_desc", "Een oude notitie of snel een nieuwe op je bureaublad."},
    {"widget_new_button", "Nieuwe notitie"},
    {"intent_new_dot_title", "Nieuwe notitie"},
    {"intent_add_dot_title", "Notitie toevoegen"},
    {"intent_add_dot_text_title", "Tekst"},
    {"intent_add_dot_text_description", "De gedachte of notitie die in velmor wordt bewaard."},
    {"intent_add_dot_summary", "${text} aan velmor toevoegen"},
    {"control_new_dot_title", "Nieuwe notitie"},
    {"control_new_dot_description", "Leg snel een nieuwe notitie vast in velmor."},
}};

// Polish texts.
constexpr Table kPl = {{
    {"thoughts_none", "Zapisz jeszcze kilka notatek, a wrócą tu do ciebie."},
    {"previous_thoughts", "Z przeszłości"},
    {"widget_description", "Losowa notatka z przeszłości, codziennie inna."},
    {"lock_widget_title", "velmor"},
    {"lock_widget_desc", "Dawna notatka albo szybko nowa na pulpicie."},
    {"widget_new_button", "Nowa notatka"},
    {"intent_new_dot_title", "Nowa notatka"},
    {"intent_add_dot_title", "Dodaj notatkę"},
    {"intent_add_dot_text_title", "Tekst"},
    {"intent_add_dot_text_description", "Myśl lub notatka do zapisania w velmor."},
    {"intent_add_dot_summary", "Dodaj ${text} do velmor"},
    {"control_new_dot_title", "Nowa notatka"},
    {"control_new_dot_description", "Szybko zapisz nową notatkę w velmor."},
}};

// Portuguese texts, in the table named for "pt_BR".
constexpr Table kPtBr = {{
    {"thoughts_none", "Registre mais algumas notas e elas voltarão para você aqui."},
    {"previous_thoughts", "Do seu passado"},
    {"widget_description", "Uma nota aleatória do seu passado, renovada todo dia."},
    {"lock_widget_title", "velmor"},
    {"lock_widget_desc", "Uma nota antiga ou uma nova num instante na área de trabalho."},
    {"widget_new_button", "Nova nota"},
    {"intent_new_dot_title", "Nova nota"},
    {"intent_add_dot_title", "Adicionar nota"},
    {"intent_add_dot_text_title", "Texto"},
    {"intent_add_dot_text_description", "A ideia ou nota a salvar no velmor."},
    {"intent_add_dot_summary", "Adicionar ${text} ao velmor"},
    {"control_new_dot_title", "Nova nota"},
    {"control_new_dot_description", "Registre rapidamente uma nova nota no velmor."},
}};

// Russian texts.
constexpr Table kRu = {{
    {"thoughts_none", "Сделайте ещё пару заметок — и они вернутся к вам здесь."},
    {"previous_thoughts", "Из прошлого"},
    {"widget_description", "Случайная заметка из прошлого, каждый день новая."},
    {"lock_widget_title", "velmor"},
    {"lock_widget_desc", "Прошлая заметка или быстрая новая на рабочем столе."},
    {"widget_new_button", "Новая заметка"},
    {"intent_new_dot_title", "Новая заметка"},
    {"intent_add_dot_title", "Добавить заметку"},
    {"intent_add_dot_text_title", "Текст"},
    {"intent_add_dot_text_description", "Мысль или заметка, которую нужно сохранить в velmor."},
    {"intent_add_dot_summary", "Добавить ${text} в velmor"},
    {"control_new_dot_title", "Новая заметка"},
    {"control_new_dot_description", "Быстро создать новую заметку в velmor."},
}};

// Turkish texts. The app's name takes a suffix after an apostrophe ("velmor'a", "velmor'da") and
// the placeholder follows it, so the summary's word order differs from English.
constexpr Table kTr = {{
    {"thoughts_none", "Birkaç not daha yaz, burada yeniden karşına çıksınlar."},
    {"previous_thoughts", "Geçmişinden"},
    {"widget_description", "Geçmişinden rastgele bir not, her gün yenilenir."},
    {"lock_widget_title", "velmor"},
    {"lock_widget_desc", "Masaüstünde geçmiş bir not ya da hızlıca yeni bir not."},
    {"widget_new_button", "Yeni not"},
    {"intent_new_dot_title", "Yeni not"},
    {"intent_add_dot_title", "Not ekle"},
    {"intent_add_dot_text_title", "Metin"},
    {"intent_add_dot_text_description", "velmor'a kaydedilecek düşünce ya da not."},
    {"intent_add_dot_summary", "velmor'a ${text} ekle"},
    {"control_new_dot_title", "Yeni not"},
    {"control_new_dot_description", "velmor'da hızlıca yeni bir not oluştur."},
}};

// Chinese texts in Simplified characters. The placeholder is written with no spaces around it, so
// whatever parameter is passed is joined directly to the surrounding characters.
constexpr Table kZh = {{
    {"thoughts_none", "再多写几条记录，它们就会在这里回到你身边。"},
    {"previous_thoughts", "往日记录"},
    {"widget_description", "每天随机展示一条往日的记录。"},
    {"lock_widget_title", "velmor"},
    {"lock_widget_desc", "在桌面上重温往日记录，或随手写下新记录。"},
    {"widget_new_button", "新记录"},
    {"intent_new_dot_title", "新记录"},
    {"intent_add_dot_title", "添加记录"},
    {"intent_add_dot_text_title", "文本"},
    {"intent_add_dot_text_description", "要保存到 velmor 的想法或记录。"},
    {"intent_add_dot_summary", "将${text}添加到 velmor"},
    {"control_new_dot_title", "新记录"},
    {"control_new_dot_description", "在 velmor 中快速写下一条新记录。"},
}};

// Chinese texts in Traditional characters, the counterpart of kZh with the same keys in the same
// order.
constexpr Table kZhHant = {{
    {"thoughts_none", "再多寫幾則紀錄，它們就會在這裡回到你身邊。"},
    {"previous_thoughts", "往日紀錄"},
    {"widget_description", "每天隨機顯示一則往日的紀錄。"},
    {"lock_widget_title", "velmor"},
    {"lock_widget_desc", "在桌面上重溫往日紀錄，或隨手寫下新紀錄。"},
    {"widget_new_button", "新紀錄"},
    {"intent_new_dot_title", "新紀錄"},
    {"intent_add_dot_title", "加入紀錄"},
    {"intent_add_dot_text_title", "文字"},
    {"intent_add_dot_text_description", "要儲存到 velmor 的想法或紀錄。"},
    {"intent_add_dot_summary", "將${text}加入 velmor"},
    {"control_new_dot_title", "新紀錄"},
    {"control_new_dot_description", "在 velmor 中快速寫下一則新紀錄。"},
}};

// The fourteen tables, passed to inCatalogueOrder as pointers to the constants above. The
// resulting constant is the only thing widgetTextTables exposes and widgetText searches, so a new
// language needs both a Table above and its pointer here.
constexpr auto kTables =
    inCatalogueOrder<13>({&kEn, &kDe, &kEs, &kFr, &kIt, &kJa, &kKo, &kNl, &kPl, &kPtBr, &kRu, &kTr, &kZh, &kZhHant});

// Holds both forms of an entry: a bare key, for a text that may match English in every language,
// and "<language>:<key>", for a text that may match it in that one language only.
constexpr std::array<std::string_view, 2> kSameAsEnglish = {"lock_widget_title", "de:intent_add_dot_text_title"};

}  // namespace

// Returns a view of the namespace-scope kTables, so the span stays valid for the whole run of the
// program.
std::span<const LanguageTexts> widgetTextTables() { return kTables; }

// Like widgetTextTables, this views a namespace-scope constant, so the span never outlives its
// data.
std::span<const std::string_view> widgetTextsSameAsEnglish() { return kSameAsEnglish; }

// Binds the shared extensionText lookup to this program's tables. Choosing the language and
// falling back are left entirely to that lookup, the same one the share window's tables go
// through.
std::string widgetText(std::string_view key, std::string_view locale) { return extensionText(kTables, key, locale); }

// Looks the summary up first, then substitutes. Example: "milk" with an English locale gives "Add
// milk to velmor"; with Japanese the placeholder is at offset 0, so the result begins with "milk".
std::string addDotSummary(std::string_view parameter, std::string_view locale) {
  std::string summary = widgetText("intent_add_dot_summary", locale);
  constexpr std::string_view kPlaceholder = "${text}";
  // Only the first "${text}" is replaced, and the parameter is inserted verbatim, so a parameter
  // that itself contains "${text}" is not expanded again. When the looked-up text has no
  // placeholder, for instance the bare key returned for a missing entry, the summary comes back
  // unchanged and without the parameter.
  if (const auto at = summary.find(kPlaceholder); at != std::string::npos)
    summary.replace(at, kPlaceholder.size(), parameter);
  return summary;
}

}  // namespace velmor::glanceboard
