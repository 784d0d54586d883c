#include "dropquill/core/share_draft.h"

#include <unicode/unistr.h>

#include <algorithm>

#include "base/unicode_text.h"
#include "dropquill/core/character_breaks.h"

namespace velmor::dropquill {

namespace {

// The parts on lines of their own, copied once (a shared text may be
// megabytes long).
std::string joined(const std::vector<std::string*>& parts) {
  std::size_t size = parts.empty() ? 0 : parts.size() - 1;
  for (const std::string* part : parts) size += part->size();
  std::string out;
  out.reserve(size);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += '\n';
    out += *parts[i];
  }
  return out;
}

// Whether the parts on their lines hold `piece`.
bool hold(const std::vector<std::string*>& parts, const std::string& piece) {
  if (piece.find('\n') != std::string::npos) return joined(parts).find(piece) != std::string::npos;
  return std::any_of(parts.begin(), parts.end(),
                     [&](const std::string* part) { return part->find(piece) != std::string::npos; });
}

// The characters of `utf8` alone.
std::size_t charactersOf(std::string_view utf8, CharacterBreaks& breaks) {
  if (utf8.empty()) return 0;
  if (!breaks.reset(utf8)) return static_cast<std::size_t>(icu::UnicodeString::fromUTF8(utf8).countChar32());
  return breaks.count();
}

bool isAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

}  // namespace

std::string composeDraft(std::vector<std::string> titles, std::vector<std::string> texts,
                         std::vector<std::string> links) {
  std::string* title = titles.empty() ? nullptr : &titles.front();
  std::string* text = texts.empty() ? nullptr : &texts.front();
  std::string* link = links.empty() ? nullptr : &links.front();

  std::vector<std::string*> parts;
  if (title && !title->empty()) {
    if (text && text->find(*title) != std::string::npos) {
      parts.push_back(text);
    } else {
      parts.push_back(title);
      if (text && !text->empty() && *text != *title) parts.push_back(text);
    }
  } else if (text && !text->empty()) {
    parts.push_back(text);
  }
  if (link && !link->empty() && !hold(parts, *link)) parts.push_back(link);
  // A draft of one part is that part, moved.
  return parts.size() == 1 ? std::move(*parts.front()) : joined(parts);
}

std::size_t characterCount(std::string_view utf8) { return graphemeCount(trimUnicode(utf8)); }

std::size_t graphemeCount(std::string_view utf8) {
  // Between two ASCII characters a boundary always stands (but inside a
  // CR LF), and no boundary after it depends on anything before it: inside
  // a long run of ASCII every byte is a character (a CR LF one), and the
  // break iterator, at about 25 ns a character, counts only the stretches
  // between such runs.
  constexpr std::size_t kLongRun = 64;
  CharacterBreaks breaks;
  std::size_t count = 0;
  std::size_t from = 0;  // where the stretch not counted yet begins
  std::size_t i = 0;
  while (i < utf8.size()) {
    if (!isAscii(utf8[i])) {
      ++i;
      continue;
    }
    const std::size_t run = i;
    while (i < utf8.size() && isAscii(utf8[i])) ++i;
    if (i - run < kLongRun) continue;
    // The first and the last boundary inside the run, clear of a CR LF.
    std::size_t first = run + 1;
    std::size_t last = i - 1;
    if (utf8[run] == '\r' && utf8[run + 1] == '\n') ++first;
    if (utf8[i - 2] == '\r' && utf8[i - 1] == '\n') --last;
    count += charactersOf(utf8.substr(from, first - from), breaks);
    for (std::size_t k = first; k < last; ++k) {
      if (utf8[k] != '\n' || k == first || utf8[k - 1] != '\r') ++count;
    }
    from = last;
  }
  return count + charactersOf(utf8.substr(from), breaks);
}

}  // namespace velmor::dropquill
