/*
 * Tests for the share texts across the app's languages. One test checks that every language table
 * and every plural catalogue is complete. Another checks that the refusal of a too-large text
 * states the size bound in each language. The last compares the rest line from shareRestText word
 * for word with expected strings. These cover plural forms, digit grouping, locale names with
 * region, script or encoding parts, and the English fallback.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/inbox_file.h"
#include "dropquill/core/share_texts.h"
#include "l10n/intl/catalogue_check.h"

namespace velmor::dropquill {
namespace {

TEST(ShareTextsTest, EveryLanguageHasEveryKeyTranslated) {
  // The test passes only when the table check reports no problems at all, with
  // shareTextsSameAsEnglish() given as its second argument.
  EXPECT_THAT(extensionTableProblems(shareTextTables(), shareTextsSameAsEnglish()), ::testing::IsEmpty());
  // The catalogues are fetched once, so the loop and front() read the same sequence, and the first
  // catalogue is the reference for all the others.
  const auto catalogues = sharePluralCatalogues();
  // The first catalogue is also checked against itself. An empty sequence checks nothing.
  for (const intl::MessageLookup& catalogue : catalogues)
    EXPECT_THAT(intl::catalogueProblems(catalogue, catalogues.front()), ::testing::IsEmpty());
}

// The refusal of a text too large states the bound of a dot in every
// language.
TEST(ShareTextsTest, TheRefusalNamesTheBound) {
  // Integer division gives whole MiB: a bound of 8 × 1024 × 1024 bytes gives "8", and one of 1.5
  // MiB gives "1".
  const std::string textMiB = std::to_string(kMaxDotTextBytes / (1024 * 1024));
  // The loop covers every table returned, so a language added to the tables is checked without
  // changing this test.
  for (const LanguageTexts& language : shareTextTables()) {
    // Each failure is labelled with the language's locale name.
    SCOPED_TRACE(language.localeName);
    // Only the digits need to appear in the text, so each language may word the unit and the
    // number around them freely.
    EXPECT_THAT(extensionText(shareTextTables(), "share_too_large", language.localeName),
                ::testing::HasSubstr(textMiB));
  }
}

// The line under a long draft's start, whole: its form agrees with the count
// as each language's plural rule has it, and the count is grouped as the
// language writes numbers (a no-break space in Polish and Russian, a narrow
// one in French). A language the app does not have reads English.
TEST(ShareTextsTest, TheRestLineAgreesWithItsCount) {
  // One expected rest line: the locale name as passed in, the count of characters left, and the
  // exact text.
  struct Case {
    const char* locale;
    std::int64_t count;
    const char* says;
  };
  // Plural forms follow each language's rule. In Polish, 1023 ends in 3 and takes "znaki", while
  // 12345 ends in 5 and takes "znaków". In Russian, 21 ends in 1 but not 11, so it takes the
  // singular "символ". Locale names such as "de_DE.UTF-8", "pt-PT" and "zh_Hant" must resolve to
  // their language. "ar" and "ar_EG" must give the English text.
  const Case cases[] = {
      {"en", 1, "The text goes on for 1 more character, which is saved with it unchanged."},
      {"en", 2, "The text goes on for 2 more characters, which are saved with it unchanged."},
      {"en", 5, "The text goes on for 5 more characters, which are saved with it unchanged."},
      {"en", 21, "The text goes on for 21 more characters, which are saved with it unchanged."},
      {"en", 1023, "The text goes on for 1,023 more characters, which are saved with it unchanged."},
      {"en", 12345, "The text goes on for 12,345 more characters, which are saved with it unchanged."},
      {"de", 1, "Der Text geht noch 1 Zeichen weiter; es wird unverändert mitgesichert."},
      {"de", 2, "Der Text geht noch 2 Zeichen weiter; sie werden unverändert mitgesichert."},
      {"de", 5, "Der Text geht noch 5 Zeichen weiter; sie werden unverändert mitgesichert."},
      {"de", 21, "Der Text geht noch 21 Zeichen weiter; sie werden unverändert mitgesichert."},
      {"de_DE.UTF-8", 1023, "Der Text geht noch 1.023 Zeichen weiter; sie werden unverändert mitgesichert."},
      {"de", 12345, "Der Text geht noch 12.345 Zeichen weiter; sie werden unverändert mitgesichert."},
      {"pl", 1, "Tekst ciągnie się dalej o 1 znak; ta część zostanie zapisana razem z nim bez zmian."},
      {"pl", 2, "Tekst ciągnie się dalej o 2 znaki; ta część zostanie zapisana razem z nim bez zmian."},
      {"pl", 5, "Tekst ciągnie się dalej o 5 znaków; ta część zostanie zapisana razem z nim bez zmian."},
      {"pl", 21, "Tekst ciągnie się dalej o 21 znaków; ta część zostanie zapisana razem z nim bez zmian."},
      {"pl", 1023, "Tekst ciągnie się dalej o 1\u00a0023 znaki; ta część zostanie zapisana razem z nim bez zmian."},
      {"pl", 12345, "Tekst ciągnie się dalej o 12\u00a0345 znaków; ta część zostanie zapisana razem z nim bez zmian."},
      {"ru", 1, "Текст продолжается ещё на 1 символ; эта часть будет сохранена вместе с ним без изменений."},
      {"ru", 2, "Текст продолжается ещё на 2 символа; эта часть будет сохранена вместе с ним без изменений."},
      {"ru", 5, "Текст продолжается ещё на 5 символов; эта часть будет сохранена вместе с ним без изменений."},
      {"ru_RU.UTF-8", 21, "Текст продолжается ещё на 21 символ; эта часть будет сохранена вместе с ним без изменений."},
      {"ru", 1023,
       "Текст продолжается ещё на 1\u00a0023 символа; эта часть будет сохранена вместе с ним без изменений."},
      {"ru", 12345,
       "Текст продолжается ещё на 12\u00a0345 символов; эта часть будет сохранена вместе с ним без изменений."},
      {"ar", 1, "The text goes on for 1 more character, which is saved with it unchanged."},
      {"ar_EG", 5, "The text goes on for 5 more characters, which are saved with it unchanged."},
      {"ar", 12345, "The text goes on for 12,345 more characters, which are saved with it unchanged."},
      {"ja", 1, "このあとにさらに 1 文字続きます。この部分はそのまま一緒に保存されます。"},
      {"ja", 21, "このあとにさらに 21 文字続きます。この部分はそのまま一緒に保存されます。"},
      {"ja_JP.UTF-8", 12345, "このあとにさらに 12,345 文字続きます。この部分はそのまま一緒に保存されます。"},
      {"es", 1, "El texto continúa con 1 carácter más, que se guarda con él sin cambios."},
      {"es", 1023, "El texto continúa con 1.023 caracteres más, que se guardan con él sin cambios."},
      {"es", 1000000, "El texto continúa con 1.000.000 caracteres más, que se guardan con él sin cambios."},
      {"fr", 1, "Le texte continue sur 1 caractère de plus, enregistré avec lui sans modification."},
      {"fr", 12345, "Le texte continue sur 12\u202f345 caractères de plus, enregistrés avec lui sans modification."},
      {"it", 1, "Il testo prosegue per 1 altro carattere, che viene salvato con esso senza modifiche."},
      {"it", 12345, "Il testo prosegue per altri 12.345 caratteri, che vengono salvati con esso senza modifiche."},
      {"ko", 12345, "이 뒤로 12,345자가 더 이어져요. 이 부분은 그대로 함께 저장돼요."},
      {"nl", 1, "De tekst gaat nog 1 teken verder; dat wordt ongewijzigd mee bewaard."},
      {"nl", 12345, "De tekst gaat nog 12.345 tekens verder; die worden ongewijzigd mee bewaard."},
      {"pt_BR", 1, "O texto continua por mais 1 caractere, que é salvo com ele sem alterações."},
      {"pt-PT", 12345, "O texto continua por mais 12.345 caracteres, que são salvos com ele sem alterações."},
      {"tr", 1, "Metin 1 karakter daha devam ediyor; bu kısım metinle birlikte değiştirilmeden kaydedilir."},
      {"tr", 12345, "Metin 12.345 karakter daha devam ediyor; bu kısım metinle birlikte değiştirilmeden kaydedilir."},
      {"zh", 12345, "文本后面还有 12,345 个字符，将原样一并保存。"},
      {"zh_TW", 1, "文字後面還有 1 個字元，將原樣一併儲存。"},
      {"zh_Hant", 12345, "文字後面還有 12,345 個字元，將原樣一併儲存。"},
  };
  // Strings are compared exactly, so grouping spaces such as U+00A0 and U+202F must match byte for
  // byte. Each failure reports the locale and the count.
  for (const Case& c : cases) EXPECT_EQ(shareRestText(c.locale, c.count), c.says) << c.locale << " " << c.count;
}

}  // namespace
}  // namespace velmor::dropquill
