/*
 * Counts user-perceived characters of UTF-8 text with one ICU character iterator, made once and
 * pointed at each new text by reset.
 */
#include "dropquill/core/character_breaks.h"

#include <unicode/locid.h>

namespace velmor::dropquill {

bool CharacterBreaks::reset(std::string_view utf8) {
  UErrorCode status = U_ZERO_ERROR;
  if (!it_) it_.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  UText* text = utext_openUTF8(text_.get(), utf8.data(), static_cast<int64_t>(utf8.size()), &status);
  // Only a new UText replaces the owned one, since resetting to the same pointer would close the
  // text in use.
  if (text != text_.get()) text_.reset(text);
  if (U_FAILURE(status) || !it_ || !text_) return false;
  it_->setText(text_.get(), status);
  return U_SUCCESS(status);
}

std::size_t CharacterBreaks::count() {
  std::size_t count = 0;
  it_->first();
  // Each boundary after the start ends one character, so "ab" gives boundaries 1 and 2 and a count
  // of 2.
  for (int32_t p = it_->next(); p != icu::BreakIterator::DONE; p = it_->next()) ++count;
  return count;
}

}  // namespace velmor::dropquill
