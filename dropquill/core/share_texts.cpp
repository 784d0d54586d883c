#include "dropquill/core/share_texts.h"

#include <array>

namespace velmor::dropquill {
namespace {

// Every language holds these keys in this order (the table test checks it).
using Table = std::array<KeyedText, 6>;

constexpr Table kEn = {{
    {"velmor", "velmor"},
    {"share_cancel", "Cancel"},
    {"share_placeholder", "Write down the thought…"},
    {"share_save_to_velmor", "Save to velmor"},
    {"share_saved_to_velmor", "Saved to velmor"},
    {"%lld", "%lld"},
}};

constexpr Table kDe = {{
    {"velmor", "velmor"},
    {"share_cancel", "Abbrechen"},
    {"share_placeholder", "Halte den Gedanken fest…"},
    {"share_save_to_velmor", "In velmor sichern"},
    {"share_saved_to_velmor", "In velmor gesichert"},
    {"%lld", "%lld"},
}};

constexpr Table kEs = {{
    {"velmor", "velmor"},
    {"share_cancel", "Cancelar"},
    {"share_placeholder", "Anota la idea…"},
    {"share_save_to_velmor", "Guardar en velmor"},
    {"share_saved_to_velmor", "Guardado en velmor"},
    {"%lld", "%lld"},
}};

constexpr Table kFr = {{
    {"velmor", "velmor"},
    {"share_cancel", "Annuler"},
    {"share_placeholder", "Notez la pensée…"},
    {"share_save_to_velmor", "Enregistrer dans velmor"},
    {"share_saved_to_velmor", "Enregistré dans velmor"},
    {"%lld", "%lld"},
}};

constexpr Table kIt = {{
    {"velmor", "velmor"},
    {"share_cancel", "Annulla"},
    {"share_placeholder", "Scrivi il pensiero…"},
    {"share_save_to_velmor", "Salva in velmor"},
    {"share_saved_to_velmor", "Salvato in velmor"},
    {"%lld", "%lld"},
}};

constexpr Table kJa = {{
    {"velmor", "velmor"},
    {"share_cancel", "キャンセル"},
    {"share_placeholder", "考えを書き留めましょう…"},
    {"share_save_to_velmor", "velmorに保存"},
    {"share_saved_to_velmor", "velmorに保存しました"},
    {"%lld", "%lld"},
}};

constexpr Table kKo = {{
    {"velmor", "velmor"},
    {"share_cancel", "취소"},
    {"share_placeholder", "생각을 적어 보세요…"},
    {"share_save_to_velmor", "velmor에 저장"},
    {"share_saved_to_velmor", "velmor에 저장했어요"},
    {"%lld", "%lld"},
}};

constexpr Table kNl = {{
    {"velmor", "velmor"},
    {"share_cancel", "Annuleer"},
    {"share_placeholder", "Noteer de gedachte…"},
    {"share_save_to_velmor", "Bewaar in velmor"},
    {"share_saved_to_velmor", "Bewaard in velmor"},
    {"%lld", "%lld"},
}};

constexpr Table kPl = {{
    {"velmor", "velmor"},
    {"share_cancel", "Anuluj"},
    {"share_placeholder", "Zapisz myśl…"},
    {"share_save_to_velmor", "Zapisz w velmor"},
    {"share_saved_to_velmor", "Zapisano w velmor"},
    {"%lld", "%lld"},
}};

constexpr Table kPtBr = {{
    {"velmor", "velmor"},
    {"share_cancel", "Cancelar"},
    {"share_placeholder", "Anote a ideia…"},
    {"share_save_to_velmor", "Salvar no velmor"},
    {"share_saved_to_velmor", "Salvo no velmor"},
    {"%lld", "%lld"},
}};

constexpr Table kRu = {{
    {"velmor", "velmor"},
    {"share_cancel", "Отмена"},
    {"share_placeholder", "Запишите мысль…"},
    {"share_save_to_velmor", "Сохранить в velmor"},
    {"share_saved_to_velmor", "Сохранено в velmor"},
    {"%lld", "%lld"},
}};

constexpr Table kTr = {{
    {"velmor", "velmor"},
    {"share_cancel", "Vazgeç"},
    {"share_placeholder", "Düşünceni yaz…"},
    {"share_save_to_velmor", "velmor'a kaydet"},
    {"share_saved_to_velmor", "velmor'a kaydedildi"},
    {"%lld", "%lld"},
}};

constexpr Table kZh = {{
    {"velmor", "velmor"},
    {"share_cancel", "取消"},
    {"share_placeholder", "写下这个想法…"},
    {"share_save_to_velmor", "保存到 velmor"},
    {"share_saved_to_velmor", "已保存到 velmor"},
    {"%lld", "%lld"},
}};

constexpr Table kZhHant = {{
    {"velmor", "velmor"},
    {"share_cancel", "取消"},
    {"share_placeholder", "寫下這個想法…"},
    {"share_save_to_velmor", "儲存到 velmor"},
    {"share_saved_to_velmor", "已儲存到 velmor"},
    {"%lld", "%lld"},
}};

constexpr auto kTables =
    inCatalogueOrder<6>({&kEn, &kDe, &kEs, &kFr, &kIt, &kJa, &kKo, &kNl, &kPl, &kPtBr, &kRu, &kTr, &kZh, &kZhHant});

constexpr std::array<std::string_view, 2> kSameAsEnglish = {"velmor", "%lld"};

}  // namespace

std::span<const LanguageTexts> shareTextTables() { return kTables; }

std::span<const std::string_view> shareTextsSameAsEnglish() { return kSameAsEnglish; }

}  // namespace velmor::dropquill
