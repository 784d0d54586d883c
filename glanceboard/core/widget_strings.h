// The widget program's own string table: the widgets' texts, the names and
// descriptions of the widget kinds, the intents and the control.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "extension_shared/extension_texts.h"

namespace velmor::glanceboard {

// Every language of the table, English first.
std::span<const LanguageTexts> widgetTextTables();

// The keys whose text may read as in English ("lock_widget_title" is the
// app's name everywhere; "de:intent_add_dot_text_title" is "Text" in German).
std::span<const std::string_view> widgetTextsSameAsEnglish();

// The text of `key` in the language the app's rules choose for `locale`
// ("de_DE", "zh_TW", "zh_Hant", "en", …), English for a language the app
// does not have; a key without an entry gives the key itself.
std::string widgetText(std::string_view key, std::string_view locale);

// The parameter summary of "Add Dot" with `parameter` standing for the text.
std::string addDotSummary(std::string_view parameter, std::string_view locale);

}  // namespace velmor::glanceboard
