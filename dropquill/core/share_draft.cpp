#include "dropquill/core/share_draft.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

#include "base/unicode_text.h"

namespace velmor::dropquill {

namespace {

std::string join(const std::vector<std::string>& parts) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += '\n';
    out += parts[i];
  }
  return out;
}

}  // namespace

std::string composeDraft(const std::vector<std::string>& titles, const std::vector<std::string>& texts,
                         const std::vector<std::string>& links) {
  const std::string* title = titles.empty() ? nullptr : &titles.front();
  const std::string* text = texts.empty() ? nullptr : &texts.front();
  const std::string* link = links.empty() ? nullptr : &links.front();

  std::vector<std::string> parts;
  if (title && !title->empty()) {
    if (text && text->find(*title) != std::string::npos) {
      parts.push_back(*text);
    } else {
      parts.push_back(*title);
      if (text && !text->empty() && *text != *title) parts.push_back(*text);
    }
  } else if (text && !text->empty()) {
    parts.push_back(*text);
  }
  if (link && !link->empty() && join(parts).find(*link) == std::string::npos) {
    parts.push_back(*link);
  }
  return join(parts);
}

std::size_t characterCount(std::string_view utf8) {
  const std::string trimmed = trimUnicode(utf8);
  if (trimmed.empty()) return 0;
  const icu::UnicodeString text = icu::UnicodeString::fromUTF8(trimmed);
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status) || !it) return static_cast<std::size_t>(text.countChar32());
  it->setText(text);
  std::size_t count = 0;
  for (int32_t p = it->next(); p != icu::BreakIterator::DONE; p = it->next()) ++count;
  return count;
}

}  // namespace velmor::dropquill
